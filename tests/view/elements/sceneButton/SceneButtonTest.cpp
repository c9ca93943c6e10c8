/*
 * Puts scene buttons of several kinds on a test stage over blank textures of known size, then
 * checks their layout, the texture they show and the touches they pass on. Each test adds a button
 * through add(), which leaves it in the stage's ownership, runs its setup and then touches the
 * stage or calls the button's setters. Because the texture sizes are fixed, the expected numbers
 * follow from the width given to the setup and the texture's aspect. Which texture is showing is
 * decided by comparing the pointers from shown() and texture().
 */
#include "view/elements/sceneButton/SceneButton.h"

#include "kestrin/items/Item.h"

#include <nlohmann/json.hpp>
#include "platform/display/TextField.h"
#include "view/ViewFixture.h"
#include "view/elements/sceneButton/SceneCheckBoxButton.h"
#include "view/elements/sceneButton/SceneCircleButton.h"
#include "view/elements/sceneButton/SceneInventoryButton.h"
#include "view/elements/sceneButton/SceneToggleButton.h"

#include <vector>

namespace {

using platform::display::TouchEvent;
using namespace view::elements::sceneButton;

class SceneButtonTest : public viewtest::ViewFixture {
protected:
    // The sizes matter more than the names: a 100 by 40 texture stretched to a width of 200 must
    // come out 80 high, and the expected values in the tests are worked out from such ratios.
    // Changing a size here changes those values.
    void SetUp() override {
        ViewFixture::SetUp();
        for (const char* name : {"up", "down", "btn-cicle", "btn-circle-pressed", "btn-circle-disable"})
            addTexture(name, 100, 40);
        addTexture("icon", 50, 50);
        addTexture("btn-rect-on", 96, 96);
        addTexture("btn-rect", 96, 96);
        addTexture("btn-switch-on", 256, 112);
        addTexture("btn-switch-off", 256, 112);
        for (const char* name : {"item_btn-buy", "item_btn-buy-down", "sword", "item_base-color", "item_base-color2",
                                 "item_base-new", "item-buy-base", "item-buy-base-diamond"})
            addTexture(name, 192, 208);
    }

    // Returns the raw pointer the stage hands back after taking ownership, so a test must not
    // delete it or use it once the stage is gone.
    template <class T>
    T* add(std::unique_ptr<T> button) {
        return stage->addChild(std::move(button));
    }

    static const platform::textures::Texture* shown(const SceneButton& button) {
        return button.background()->texture().get();
    }
    // Comparing with shown() works only while the asset manager gives the same texture object each
    // time it is asked for a name.
    static const platform::textures::Texture* texture(const std::string& name) {
        return lib::AssetsLib::getAssetManager()->getTexture(name).get();
    }
};

TEST_F(SceneButtonTest, TheLayoutFollowsTheWidthAskedFor) {
    struct Case {
        double modifier;
        double labelY;
    };
    // The label box is 0.8 of the background, 160 by 64, so it starts at (200 - 160) / 2 = 20. The
    // modifier moves the label by a share of the height: -0.05 of 80 is -4, which takes the usual
    // y of 4 to 0.
    for (const Case& c : {Case{0, 4}, Case{-0.05, 0}}) {
        auto* button = add(std::make_unique<SceneButton>());
        button->buttonSetup("up", "down", "b", 10, 20, "Go", 200, "Heuristica Regular", 20, 0xFFFFFF, {}, {}, true,
                            c.modifier);
        EXPECT_DOUBLE_EQ(button->background()->width(), 200);
        EXPECT_DOUBLE_EQ(button->background()->height(), 80);
        const auto* label = button->topText();
        EXPECT_DOUBLE_EQ(label->boxWidth(), 160);
        EXPECT_DOUBLE_EQ(label->boxHeight(), 64);
        EXPECT_DOUBLE_EQ(label->x(), 20);
        EXPECT_DOUBLE_EQ(label->y(), c.labelY);
        EXPECT_DOUBLE_EQ(button->x(), 10);
        EXPECT_DOUBLE_EQ(button->y(), 20);
    }
}

TEST_F(SceneButtonTest, SettingTheHeightKeepsTheAspect) {
    auto* button = add(std::make_unique<SceneButton>());
    button->buttonSetup("up", "down", "b", 0, 0, "Go", 100);
    // The setup's width of 100 gave a height of 40. Halving that to 20 halves the width to 50, and
    // the label follows at 0.8 of it, 40.
    button->setHeight(20);
    EXPECT_DOUBLE_EQ(button->background()->width(), 50);
    EXPECT_DOUBLE_EQ(button->topText()->boxWidth(), 40);
}

TEST_F(SceneButtonTest, ThePressedLookLastsAsLongAsTheTouch) {
    auto* button = add(std::make_unique<SceneButton>());
    button->buttonSetup("up", "down", "b", 0, 0, "Go", 200);
    // The point is the middle of the 200 by 80 button. Pressed, the label moves by 0.02 of 80,
    // which is 1.6, and 4 + 1.6 = 5.6 rounds up to 6.
    stage->touchBegan(100, 40);
    EXPECT_EQ(shown(*button), texture("down"));
    EXPECT_DOUBLE_EQ(button->topText()->y(), 6) << "4 plus 0.02 of the height, rounded up";
    // The touch ends far outside the button, which must still go back to its up look.
    stage->touchEnded(500, 500);
    EXPECT_EQ(shown(*button), texture("up"));
    EXPECT_DOUBLE_EQ(button->topText()->y(), 4);
}

TEST_F(SceneButtonTest, SwitchingOffDimsTheLabelAndKeepsNewText) {
    auto* button = add(std::make_unique<SceneButton>());
    button->buttonSetup("up", "down", "b", 0, 0, "Go", 200);
    button->switchOff();
    EXPECT_FALSE(button->touchable());
    // Text set while the button is off must replace the old text without bringing back the full
    // alpha.
    button->showText("Stop");
    EXPECT_EQ(button->topText()->text(), "Stop");
    EXPECT_DOUBLE_EQ(button->topText()->alpha(), SceneButton::SWITCHED_OFF_ALPHA);
    button->switchOn();
    EXPECT_DOUBLE_EQ(button->topText()->alpha(), 1);
}

TEST_F(SceneButtonTest, ACircleButtonShowsItsOffTextureAndComesBackUp) {
    auto* button = add(std::make_unique<SceneCircleButton>(SceneButton::BUTTON_TYPE_CIRCLE));
    button->altButtonSetup("btn-cicle", "btn-circle-pressed", "btn-circle-disable", "c", 0, 0, 100, {}, {}, true,
                           "icon");
    ASSERT_NE(button->image(), nullptr);
    EXPECT_DOUBLE_EQ(button->image()->width(), 60) << "0.6 of the background's width";
    EXPECT_DOUBLE_EQ(button->image()->x(), 50);
    stage->touchBegan(50, 20);
    stage->touchEnded(50, 20);
    // A full press comes first, so switching off and on is tried on a button that has already
    // changed its texture, and it must still come back to the up one.
    button->switchOff();
    EXPECT_EQ(shown(*button), texture("btn-circle-disable"));
    EXPECT_DOUBLE_EQ(button->image()->alpha(), SceneButton::SWITCHED_OFF_ALPHA);
    button->switchOn();
    EXPECT_EQ(shown(*button), texture("btn-cicle"));
    EXPECT_DOUBLE_EQ(button->image()->alpha(), 1);
}

TEST_F(SceneButtonTest, ACheckBoxShowsItsStateAndTakesTouchesOnItsText) {
    auto* box = add(std::make_unique<SceneCheckBoxButton>());
    box->buttonSetup("btn-rect-on", "btn-rect", "check", 0, 0, "Don't ask again", 400);
    box->setIsOn(false);
    EXPECT_EQ(shown(*box), texture("btn-rect"));
    box->setIsOn(true);
    EXPECT_EQ(shown(*box), texture("btn-rect-on"));
    EXPECT_DOUBLE_EQ(box->background()->width(), 60) << "0.15 of the width";
    EXPECT_DOUBLE_EQ(box->topText()->x(), 60);

    int touches = 0;
    box->addTouchListener([&](TouchEvent&) { ++touches; });
    // x = 300 is well to the right of the 60 wide box, so only the text can take this touch. The
    // listener runs once for the beginning and once for the end, hence 2.
    stage->touchBegan(300, 30);
    stage->touchEnded(300, 30);
    EXPECT_EQ(touches, 2) << "the text is part of the check box";
}

TEST_F(SceneButtonTest, AToggleTakesTouchesOnItsSwitchOnly) {
    auto* toggle = add(std::make_unique<SceneToggleButton>());
    toggle->buttonSetup("btn-switch-on", "btn-switch-off", "music", 0, 0, "Music", 400);
    // The switch takes 0.4 of the width, 160 of 400, and stands at the right end, from 240 to 400.
    // A touch at 100 therefore falls on the caption and must reach no listener, while one at 300
    // falls on the switch.
    EXPECT_DOUBLE_EQ(toggle->background()->x(), 240);
    EXPECT_DOUBLE_EQ(toggle->background()->width(), 160);
    int touches = 0;
    toggle->addTouchListener([&](TouchEvent&) { ++touches; });
    stage->touchBegan(100, 30);
    stage->touchEnded(100, 30);
    EXPECT_EQ(touches, 0);
    stage->touchBegan(300, 30);
    stage->touchEnded(300, 30);
    EXPECT_EQ(touches, 2);
    toggle->setIsOn(false);
    EXPECT_EQ(shown(*toggle), texture("btn-switch-off"));
}

TEST_F(SceneButtonTest, AnInventoryButtonShowsPriceKindAffordabilityAndGrade) {
    auto* buy = add(std::make_unique<SceneInventoryButton>());
    buy->altButtonSetup("item_btn-buy", "item_btn-buy-down", "sword", "buy", 0, 0, "5d", 192);
    EXPECT_FALSE(buy->tint()->visible());
    EXPECT_FALSE(buy->badge()->visible());
    // The label lies above the item picture, the badge and the plate.
    EXPECT_EQ(buy->getChildIndex(buy->topText()), buy->numChildren() - 1);

    kestrin::items::Item durable;
    durable.initFromJSON(nlohmann::json::parse(R"({"name":"Lantern","durable":true,"requirement":[1],"weight":[1],
                                                   "cost":["5d"],"strength":[1],"effect":["EG"]})"),
                         1);
    // std::any keeps the exact type put into it, and Item* and const Item* are different types to
    // std::any_cast, so the const is added by hand.
    buy->updateItem(std::any(static_cast<const kestrin::items::Item*>(&durable)), "sword", false, true);
    EXPECT_EQ(buy->plateTexture(), "item-buy-base-diamond");
    EXPECT_EQ(buy->topText()->format().colour, SceneInventoryButton::UNAFFORDABLE_COLOUR);
    EXPECT_TRUE(buy->tint()->visible());
    EXPECT_EQ(buy->tintTexture(), "item_base-color2");
    EXPECT_TRUE(buy->badge()->visible());
}

} // namespace
