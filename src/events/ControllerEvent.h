/*
 * Names the messages that controllers exchange and carries each with an optional payload. A sender
 * builds the event from one of these texts, the hub hands it to the subscribers of that text, and
 * a listener reads the payload through the base class's typed accessor. Matching goes by the text
 * alone, so sender and listener should both use the constants.
 */
#pragma once

#include "events/DataEvent.h"

#include <any>

namespace events {

// Controller to controller: requests and their answers. One answer, "loading music
// complete", goes to the sound player.
class ControllerEvent : public DataEvent {
public:
    static constexpr const char* LOAD_BASE_SETTINGS = "load base settings";
    static constexpr const char* LOAD_BASE_SETTINGS_COMPLETE = "loading base settings complete";
    static constexpr const char* LOAD_LOCALE_AND_PARTNER_SETTINGS = "load locale and partner settings";
    static constexpr const char* LOAD_LOCALE_AND_PARTNER_SETTINGS_COMPLETE =
        "loading locale and partner settings complete";
    static constexpr const char* LOAD_EXTERNAL_PERMANENT_ASSETS = "load external permanent assets";
    static constexpr const char* LOAD_EXTERNAL_PERMANENT_ASSETS_COMPLETE =
        "loading external permanent assets complete";
    static constexpr const char* LOAD_EXTERNAL_COUNTRY_ASSETS = "load external country assets";
    static constexpr const char* LOAD_EXTERNAL_COUNTRY_ASSETS_COMPLETE =
        "loading external country assets complete";
    static constexpr const char* LOAD_SCORES_THUMBNAILS = "load scores thumbnails";
    // Begins with "load" where the other completion answers begin with "loading", so an answer's
    // text cannot be worked out from its request's.
    static constexpr const char* LOAD_SCORES_THUMBNAILS_COMPLETE = "load scores thumbnails complete";
    static constexpr const char* LOAD_SCORES_THUMBNAILS_FAIL = "load scores thumbnails fail";
    static constexpr const char* LOAD_MUSIC_COMPLETE = "loading music complete";
    static constexpr const char* LOAD_AND_POPULATE_DATA = "load and populate data";
    static constexpr const char* SAVE_DATA = "save data";
    static constexpr const char* CLEAR_DATA = "clear data";
    static constexpr const char* CREDIT_SPECIAL_BUNDLE = "credit special bundle";
    static constexpr const char* INITIALISE_FACEBOOK = "initialise facebook";
    static constexpr const char* HMN_LOGIN = "hmn login";
    static constexpr const char* SUBMIT_SCORES = "submit scores";
    static constexpr const char* CLEAR_SERVICE = "clear service";

    // Left out, the payload is an empty `any` and `dataAs` returns null. A bare string literal is
    // stored as `const char*`, so `dataAs<std::string>` returns null for it too.
    explicit ControllerEvent(std::string type, std::any data = {}) : DataEvent(std::move(type), std::move(data)) {}
};

} // namespace events
