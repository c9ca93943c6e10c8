#pragma once

#include "events/DataEvent.h"

#include <any>
#include <string>

namespace events {

// Controllers to the dialog panels: waiting, errors, offers and hiding dialogs.
class CoreEvent : public DataEvent {
public:
    static constexpr const char* PLEASE_WAIT = "please wait";
    static constexpr const char* LOAD_FAIL = "load fail";
    static constexpr const char* GAME_IN_PROGRESS = "game in progress";
    static constexpr const char* SHOW_CASHIER = "show cashier";
    static constexpr const char* SHOW_CONVERT_DIAMONDS_ALERT = "show convert diamonds alert";
    static constexpr const char* SHOW_RATE_THIS_APP_ALERT = "show rate this app alert";
    static constexpr const char* SHOW_GET_SLOTS_ALERT = "show get slots alert";
    static constexpr const char* SHOW_FACEBOOK_SIGN_IN_ALERT = "show facebook sign in alert";
    static constexpr const char* SHOW_INVITE_FRIENDS_ALERT = "show invite friends alert";
    static constexpr const char* SHOW_FACEBOOK_NEW_ID_ALERT = "show facebook new id alert";
    static constexpr const char* SHOW_SERVICE_SUCCESS_ALERT = "show service success alert";
    static constexpr const char* SHOW_SERVICE_FAIL_ALERT = "show service fail alert";
    static constexpr const char* GENERAL_ERROR = "general error";
    static constexpr const char* HIDE_ALERTS = "hide alerts";
    static constexpr const char* HIDE_TUTORIAL_ALERTS = "hide tutorial alerts";
    // A message dialog with OK about the stores: a save that failed, or a saved game that could
    // not be read and where it was kept. `errorMessage` holds the text in the dialogs' HTML form.
    // Its OK only closes it and leaves the lock as it was.
    static constexpr const char* SHOW_STORAGE_ALERT = "show storage alert";

    explicit CoreEvent(std::string type, std::string errorMessage = {}, std::any data = {})
        : DataEvent(std::move(type), std::move(data)), _errorMessage(std::move(errorMessage)) {}

    const std::string& errorMessage() const { return _errorMessage; }

private:
    std::string _errorMessage;
};

} // namespace events
