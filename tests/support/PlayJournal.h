/*
 * Turns the play loop's hub events into lines of text, so that a test can compare a whole sequence
 * at once. The constructor registers one listener per event type and the destructor removes them;
 * the hub and the model must both outlive the journal, because the listeners read the model as
 * events arrive.
 */
#pragma once

#include "controller/ControllerHub.h"
#include "events/CardAnimEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "model/Model.h"

#include <string>
#include <vector>

namespace testsupport {

// The play loop's hub events in order: a lock change written with its level, a sound with its
// name, and with `withCount` the animation count after the event's handlers ran.
class PlayJournal {
public:
    PlayJournal(controller::ControllerHub& hub, model::Model& model, bool withCount = false) : _hub(hub) {
        using events::CardAnimEvent;
        using events::GameEvent;
        using events::SoundEvent;
        // Only the types in this list are journalled; an event of another type leaves no trace, so
        // a test that expects one needs it added here.
        for (const char* type :
             {GameEvent::REFRESH_CONTROLS, SoundEvent::PLAY_SOUND, SoundEvent::FADE_OUT_MUSIC,
              CardAnimEvent::ANIMATE_TABLEAU_TO_PLAYER, CardAnimEvent::ANIMATE_STOCK_TO_PLAYER,
              CardAnimEvent::ANIMATE_SPELL, CardAnimEvent::ANIMATE_SALVAGE, CardAnimEvent::SHOW_UNDO,
              GameEvent::REFRESH_TABLEAU, GameEvent::REFRESH_CARDS_AND_CLEAR_UP_EFFECTS_LAYER,
              GameEvent::REFRESH_BALANCE, GameEvent::REFRESH_EFFECTS_ICONS, GameEvent::REQUEST_EFFECT_TARGET,
              GameEvent::CONFIRM_SALVAGE, GameEvent::CONFIRM_UNDO, GameEvent::EXPEDITION_LEVEL_COMPLETE,
              GameEvent::EXPEDITION_COMPLETE, GameEvent::SHOW_ACADEMY_HALFWAY_ALERT, GameEvent::ACADEMY_COMPLETE,
              GameEvent::HIDE_ACADEMY_OVERLAY, GameEvent::HIDE_ACADEMY_ALERT, GameEvent::HIDE_PURSE_TAB,
              GameEvent::UPDATE_ACADEMY_STEP, events::CoreEvent::HIDE_ALERTS})
            _ids.push_back(hub.addEventListener(type, [this, &model, withCount](const events::Event& e) {
                // The event type is the default line; lock changes and sounds that name an effect
                // replace it.
                std::string line = e.type();
                if (e.type() == GameEvent::REFRESH_CONTROLS)
                    line = "lock " + std::to_string(model.lockDown());
                else if (const auto* sound = dynamic_cast<const SoundEvent*>(&e); sound && sound->soundEffect())
                    line = "sound " + *sound->soundEffect();
                // With a lock level of 1 and two animations running, a controls refresh reads
                // "lock 1 @2".
                if (withCount) line += " @" + std::to_string(model.animations());
                seen.push_back(line);
            }));
    }
    ~PlayJournal() {
        for (const auto id : _ids) _hub.removeEventListener(id);
    }
    PlayJournal(const PlayJournal&) = delete;
    PlayJournal& operator=(const PlayJournal&) = delete;

    // Compares whole lines, so with counts switched on the "@" part must be given too.
    bool saw(const std::string& line) const { return std::find(seen.begin(), seen.end(), line) != seen.end(); }

    std::vector<std::string> seen;

private:
    controller::ControllerHub& _hub;
    std::vector<controller::ControllerHub::ListenerId> _ids;
};

} // namespace testsupport
