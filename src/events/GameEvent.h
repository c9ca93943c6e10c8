/*
 * Defines the requests that controllers send to have views open, close or redraw something, from
 * start-up through the map and level screens to the academy. The constants are grouped by the part
 * of the game they concern; the constructor passes the chosen text and payload to the base, which
 * stores them unchecked. On the hub these texts share one space with those of the other event
 * classes, since delivery depends on the text and not on the C++ type. A new text here therefore
 * has to differ from theirs, or listeners for one would also receive the other.
 */
#pragma once

#include "events/DataEvent.h"

#include <any>

namespace events {

// Controllers to views: screens, dialogs, refreshes, transitions and the academy.
class GameEvent : public DataEvent {
public:
    // Start-up.
    static constexpr const char* INITIALISE_MAIN_VIEW = "initialise main view";
    static constexpr const char* INITIALISE_SCENE_VIEW = "initialise scene view";
    static constexpr const char* SHOW_PARTNER_CONTENT = "show partner content";
    // Screens, transitions, input and overlays.
    static constexpr const char* SHOW_CURRENT_SCREEN = "show current screen";
    static constexpr const char* TRANSITION_OFF = "transition off";
    static constexpr const char* TRANSITION_ON = "transition on";
    static constexpr const char* REFRESH_CONTROLS = "refresh controls";
    static constexpr const char* SHOW_PURSE_TAB = "show purse tab";
    static constexpr const char* HIDE_PURSE_TAB = "hide purse tab";
    static constexpr const char* SHOW_PURCHASE_MENU = "show purchase menu";
    static constexpr const char* CLEAR_PURCHASE_MENU = "clear purchase menu";
    // Menus.
    static constexpr const char* SHOW_MAIN_MENU = "show main menu";
    static constexpr const char* SHOW_SETTINGS_MENU = "show settings menu";
    static constexpr const char* SHOW_FACEBOOK_MENU = "show facebook menu";
    static constexpr const char* SHOW_ADMIN_MENU = "show admin menu";
    // Map, shop and stage dialogs.
    static constexpr const char* SHOW_COUNTRY = "show country";
    static constexpr const char* SHOW_PURCHASE_COUNTRY = "show purchase country";
    static constexpr const char* CONFIRM_PLAY = "confirm play";
    static constexpr const char* SHOW_SHOPPING_ALERT = "show shopping alert";
    static constexpr const char* SHOW_PURCHASE_CRATE = "show purchase crate";
    static constexpr const char* SHOW_ITEM_INFO = "show item info";
    static constexpr const char* CONFIRM_QUIT = "confirm quit";
    static constexpr const char* CONFIRM_UNDO = "confirm undo";
    static constexpr const char* CONFIRM_SALVAGE = "confirm salvage";
    static constexpr const char* EXPEDITION_LEVEL_COMPLETE = "expedition level complete";
    static constexpr const char* EXPEDITION_COMPLETE = "expedition complete";
    static constexpr const char* SHOW_LEVEL_UP = "show level up";
    // Level screen.
    static constexpr const char* REQUEST_EFFECT_TARGET = "request effect target";
    static constexpr const char* SHOW_EFFECT_PANEL = "show effect panel";
    static constexpr const char* REFRESH_TABLEAU = "refresh tableau";
    // The text writes "clearup" as one word although the constant splits it, so a listener that
    // types the text by hand can miss the event.
    static constexpr const char* REFRESH_CARDS_AND_CLEAR_UP_EFFECTS_LAYER =
        "refresh cards and clearup effects layer";
    static constexpr const char* REFRESH_EFFECTS_ICONS = "refresh effects icons";
    static constexpr const char* REFRESH_STOCK_POS = "refresh stock pos";
    // Balance, items and scores.
    static constexpr const char* REFRESH_BALANCE = "refresh balance";
    static constexpr const char* REFRESH_ITEMS = "refresh items";
    static constexpr const char* REFRESH_SCORES_BOXES = "refresh scores boxes";
    // Academy.
    static constexpr const char* SHOW_ACADEMY_WELCOME_ALERT = "show academy welcome alert";
    static constexpr const char* SHOW_ACADEMY_HALFWAY_ALERT = "show academy halfway alert";
    static constexpr const char* ACADEMY_COMPLETE = "academy complete";
    static constexpr const char* SHOW_INVENTORY_ACADEMY_ALERT = "show inventory academy alert";
    static constexpr const char* SHOW_LEVEL_ACADEMY_ALERT = "show level academy alert";
    static constexpr const char* UPDATE_ACADEMY_STEP = "update academy step";
    // Separate from "hide alerts" and "hide tutorial alerts" of `CoreEvent`: a subscription to
    // this text receives neither of those.
    static constexpr const char* HIDE_ACADEMY_ALERT = "hide academy alert";
    static constexpr const char* SHOW_ACADEMY_OVERLAY = "show academy overlay";
    static constexpr const char* HIDE_ACADEMY_OVERLAY = "hide academy overlay";

    // The payload is held by value and has to be copyable, so a `unique_ptr` cannot travel in it,
    // and a raw pointer sent this way does not keep its object alive. Reading needs the exact
    // type: a payload sent as the `int` 3 gives null from `dataAs<double>`.
    explicit GameEvent(std::string type, std::any data = {}) : DataEvent(std::move(type), std::move(data)) {}
};

} // namespace events
