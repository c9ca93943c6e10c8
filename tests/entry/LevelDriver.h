#pragma once

#include "entry/AppRun.h"

#include "SceneFramework.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "platform/display/DisplayObject.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptPlayer.h"
#include "view/SceneView.h"
#include "view/sceneAlert/SceneBaseAlertPanel.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/LevelScreen.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace entrytest {

// Plays the level screen of an app run through the headless driver: scripts of taps on the
// places the screen's own layout gives, on the fixed clock.
class LevelDriver {
public:
    LevelDriver(AppRun& app, std::filesystem::path screenshots) : _app(app), _screenshots(std::move(screenshots)) {}

    view::sceneScreens::level::LevelScreen* screen() const {
        return dynamic_cast<view::sceneScreens::level::LevelScreen*>(_app.main->scene()->root()->screenView());
    }

    // Runs a script to its end (a last tap is released too).
    void play(const std::string& script) {
        platform::headless::ScriptPlayer player(*_app.runtime, platform::headless::Script::parse(script + "wait 2f\n"),
                                                _screenshots);
        while (!player.isFinished()) _app.frame();
    }

    // The script line that taps the centre of a display object.
    static std::string tapOn(const platform::display::DisplayObject& object) {
        const auto bounds = object.getBounds(nullptr);
        return "tap " + std::to_string(std::lround(bounds.x + bounds.width / 2)) + " " +
               std::to_string(std::lround(bounds.y + bounds.height / 2)) + "\n";
    }

    // Reads what stands over the board first: a tutorial or achievement message, or a notice
    // with one OK (a resumed stage's), each answered by a tap on its button.
    void answerMessages() {
        auto& root = *_app.main->scene()->root();
        for (const char* name : {view::SceneView::ACHIEVEMENT_ALERT_PANEL, view::SceneView::ALERT_PANEL}) {
            auto* panel = dynamic_cast<view::sceneAlert::SceneBaseAlertPanel*>(root.getChildByName(name));
            if (!panel || panel->buttons().size() != 1 || panel->hasPendingClick()) continue;
            // Tapped once it has dropped in.
            play("wait 0.4\n");
            if (panel->buttons().size() != 1) continue;
            play(tapOn(*panel->buttons().front()) + "wait 0.4\n");
        }
    }

    // Taps a board card, then lets its move play out: `settle` seconds, and then until its
    // last animation has ended.
    bool tapCard(const kestrin::cards::CardPtr& card, double settle = 0.8) {
        answerMessages();
        auto* sprite = screen() ? screen()->getCardSprite(card.get()) : nullptr;
        if (!sprite) return false;
        play(tapOn(*sprite) + "wait " + std::to_string(settle) + "\n");
        untilAnimationsEnd();
        return true;
    }

    void tapStock(double settle = 0.8) {
        answerMessages();
        play(tapOn(*screen()->stockPileSprite()) + "wait " + std::to_string(settle) + "\n");
        untilAnimationsEnd();
    }

    // A move's animations last a few seconds at most (a crate opening and what it sets off).
    void untilAnimationsEnd(double limit = 10) {
        _app.until([&] { return _app.model().animations() == 0; }, limit);
    }

    // The first open card that fits the active card, none when none does.
    static kestrin::cards::CardPtr firstLegal() {
        const auto legals = kestrin::GameState::instance().layout().tableau().collectLegals();
        return legals.empty() ? nullptr : legals.front();
    }

private:
    AppRun& _app;
    std::filesystem::path _screenshots;
};

} // namespace entrytest
