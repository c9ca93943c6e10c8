#pragma once

#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "lib/Settings.h"
#include "platform/display/Image.h"
#include "view/sceneAlert/AlertFixture.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace alerttest {

// One dialog panel of a quest game on the stage, its sizes measured, with the dialog's
// buttons found by caption and checked against their places.
template <class Panel>
class DialogPanelFixture : public AlertFixture {
public:
    void SetUp() override {
        AlertFixture::SetUp();
        kestrin::GameState::instance().init(lib::Settings::PARTNER_KEY);
        panel = stage->addChild(std::make_unique<Panel>(*model, *hub));
        hub->dispatchEvent(events::GameEvent(events::GameEvent::INITIALISE_SCENE_VIEW));
    }
    void TearDown() override {
        lib::Settings::restoreDefaults();
        stage.reset();
        AlertFixture::TearDown();
    }

    // The captions of the dialog's buttons, in the order they were taken.
    std::vector<std::string> captions() const {
        std::vector<std::string> all;
        for (const auto* b : panel->buttons()) all.push_back(b->topText()->text());
        return all;
    }
    view::sceneAlert::SceneButton* button(const std::string& caption) const {
        for (auto* b : panel->buttons())
            if (b->topText()->text() == caption) return b;
        return nullptr;
    }
    // x at a share of the free width, y at a share of the box height, both rounded; the
    // width in default button widths when given.
    void expectPlace(const view::sceneAlert::SceneButton* b, double place, double yShare,
                     std::optional<double> widthShare = std::nullopt) const {
        ASSERT_NE(b, nullptr);
        const std::string caption = b->topText()->text();
        if (widthShare) {
            EXPECT_NEAR(b->width(), *widthShare * view::sceneAlert::SceneBaseAlertPanel::BUTTON_DEFAULT_WIDTH, 1)
                << caption;
        }
        EXPECT_EQ(b->x(), std::floor(place * (panel->alertBoxWidth() - b->width()) + 0.5)) << caption;
        EXPECT_EQ(b->y(), std::floor(yShare * panel->alertBoxHeight() + 0.5)) << caption;
    }
    // A tap on the button's picture (a switch takes touches there only), and its action run.
    void press(view::sceneAlert::SceneButton* b) {
        ASSERT_NE(b, nullptr);
        tapOn(*b->background());
        advance(0.5);
    }

    Panel* panel = nullptr;
};

} // namespace alerttest
