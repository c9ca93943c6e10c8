/*
 * Sets up the common ground for dialog tests: blank art in fixed sizes, a list of the sounds asked
 * for and a list of debug lines. Both lists fill through callbacks while a test runs; tapOn()
 * drives the dialogs, and count() and logged() read the lists back afterwards.
 */
#pragma once

#include "controller/ControllerHub.h"
#include "events/SoundEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "util/TraceUtil.h"
#include "view/ViewFixture.h"
#include "view/sceneAlert/SceneBaseAlertPanel.h"

#include <string>
#include <vector>

namespace alerttest {

// The view fixture with the dialog art at the sizes the art generator draws it, the sounds
// and the debug log recorded.
class AlertFixture : public viewtest::ViewFixture {
public:
    void SetUp() override {
        ViewFixture::SetUp();
        addDialogArt();
        // A sound event without a sound name is kept as an empty string, so it still takes a place
        // in the list.
        soundListener = hub->addEventListener(events::SoundEvent::PLAY_SOUND, [this](const events::Event& e) {
            if (const auto* sound = dynamic_cast<const events::SoundEvent*>(&e))
                sounds.push_back(sound->soundEffect().value_or(""));
        });
        util::TraceUtil::setSink([this](const std::string& line) { log.push_back(line); });
    }

    // Both callbacks hold a pointer to this fixture, so the sink and the listener are taken away
    // before the base class tears down and the fixture dies.
    void TearDown() override {
        util::TraceUtil::setSink({});
        hub->removeEventListener(soundListener);
        ViewFixture::TearDown();
    }

    static void addDialogArt() {
        addTexture("paper", 1536, 960);
        addTexture("paper-sep", 512, 48);
        for (const char* name : {"btn-orange", "btn-orange-pressed", "btn-grey", "btn-grey-pressed", "btn-blue",
                                 "btn-blue-pressed", "invisible"})
            addTexture(name, 384, 128);
        for (const char* name : {"btn-switch-on", "btn-switch-off", "btn-rect-on", "btn-rect"})
            addTexture(name, 128, 64);
        addTexture("coin2", 96, 96);
        addTexture("diamond", 96, 96);
    }

    // The centre of an object on the stage.
    static std::pair<double, double> centreOf(const platform::display::DisplayObject& object) {
        const auto b = object.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    void tapOn(const platform::display::DisplayObject& object) {
        const auto [x, y] = centreOf(object);
        tap(x, y);
    }

    // Counts whole names only, while logged() is content with a part of a line.
    int count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds) n += s == sound;
        return n;
    }

    bool logged(const std::string& part) const {
        for (const auto& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> sounds;
    std::vector<std::string> log;
    controller::ControllerHub::ListenerId soundListener = 0;
};

} // namespace alerttest
