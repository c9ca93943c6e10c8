#include "view/sceneOverlay/AcademyOverlay.h"

#include "controller/BatchLoader.h"
#include "controller/SetupController.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "lib/Settings.h"
#include "platform/display/Image.h"
#include "view/ViewFixture.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace {

using events::CoreEvent;
using events::GameEvent;
using view::sceneOverlay::AcademyOverlay;

// Serves the shipped pointer file as the start-up loader holds it.
class PointerFileLoader : public controller::BatchLoader {
public:
    // Takes whatever text the test wants served; the overlay tests pass the short list below, not
    // the full file.
    explicit PointerFileLoader(std::string text) : _text(std::move(text)) {}
    void start(const std::string&, std::vector<Item>, Handlers) override {}
    std::optional<std::string> getText(const std::string& loaderName, const std::string& itemId, bool) override {
        // Only this pair of loader and item has an answer. A request under any other name gets
        // nothing, so the overlay must ask for exactly this one.
        if (loaderName == controller::SetupController::LOCALE_AND_PARTNER_LOADER &&
            itemId == controller::SetupController::ARROW_ITEM)
            return _text;
        return std::nullopt;
    }
    std::any getContent(const std::string&, const std::string&, bool) override { return {}; }
    std::vector<std::string> itemIds(const std::string&) const override { return {}; }
    bool hasLoader(const std::string&) const override { return true; }
    void release(const std::string&) override {}

private:
    std::string _text;
};

// A file that cannot be opened gives an empty string and no exception, so it shows up as a wrong
// number of places.
std::string shippedPointerFile() {
    std::ifstream in(std::string(VELLORAN_ASSETS) + "/arrow01.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A pointer file of a few places, as the shipped one writes them.
constexpr const char* POINTER_FILE = R"({
  "2": { "x": 57, "y": 37, "rotation": 28 },
  "3": { "x": 31, "y": 38, "rotation": -31 },
  "5": { "x": 19, "y": 47, "rotation": -90 },

  "6": { "x": 55, "y": 64, "rotation": 20 },
  "114": { "x": 6, "y": 62, "rotation": -23 },
  "114b": { "x": 14, "y": 54, "rotation": 26 },
  "114c": { "x": 53, "y": 38, "rotation": 90 },
  "116": { "x": 52, "y": 64, "rotation": 0 },
  "116b": { "x": 31, "y": 40, "rotation": -60 }
})";

class AcademyOverlayTest : public viewtest::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        addTexture("tut-arrow", 160, 200);
        addTexture("tut-arrow_shadow", 160, 200);
        // The loader is shared through a static instance, so it has to be in place before an
        // overlay asks for its text, and TearDown has to take it out again.
        controller::BatchLoader::setInstance(std::make_unique<PointerFileLoader>(POINTER_FILE));
        game().init(lib::Settings::PARTNER_KEY);
        game().startAcademy();
    }
    void TearDown() override {
        // The overlay goes with the stage while the loader is still installed.
        stage.reset();
        controller::BatchLoader::setInstance(nullptr);
        ViewFixture::TearDown();
    }

    static kestrin::GameState& game() { return kestrin::GameState::instance(); }
    // The stage owns the overlay, so the pointer is good only until the stage is reset.
    AcademyOverlay* show() { return stage->addChild(std::make_unique<AcademyOverlay>(*model, *hub)); }
    // Steps the academy to `step` by its own counter.
    static void stepTo(int step) {
        while (game().academyStep() < step) game().incAcademy();
    }
};

TEST_F(AcademyOverlayTest, TheShippedFileHoldsFortyPlaces) {
    const auto places = AcademyOverlay::parsePlaces(shippedPointerFile());
    EXPECT_EQ(places.size(), 40u);
    // A step may have several places, told apart by a letter, which is why keys are strings and
    // not numbers.
    for (const char* key : {"0", "13", "101", "101b", "114b", "114c", "116b", "122"})
        EXPECT_EQ(places.count(key), 1u) << key;
    std::string error;
    // Valid JSON of the wrong shape: the top level must be an object. The result is empty and the
    // reason comes back through the second argument.
    EXPECT_TRUE(AcademyOverlay::parsePlaces("[1, 2]", &error).empty());
    EXPECT_FALSE(error.empty());
    // A member that is not a place is skipped; other members of a place are ignored.
    const auto mixed = AcademyOverlay::parsePlaces(R"({"a": 3, "b": {"x": 1, "y": 2, "rotation": 3, "note": "n"}})");
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_DOUBLE_EQ(mixed.at("b").rotation, 3);
}

TEST_F(AcademyOverlayTest, ItStartsAtPlaceTwoUntouchableAndPulses) {
    auto* overlay = show();
    EXPECT_FALSE(overlay->touchable());
    EXPECT_EQ(overlay->currentKey(), std::optional<std::string>("2"));
    // 57 % and 37 % of 1280 × 800; 1280 / 800 is 1.6, so no stretch.
    EXPECT_DOUBLE_EQ(overlay->arrow()->x(), 0.57 * 1280);
    EXPECT_DOUBLE_EQ(overlay->arrow()->y(), 0.37 * 800);
    // The file gives degrees and the arrow turns in radians: 28 degrees are about 0.489.
    EXPECT_NEAR(overlay->arrow()->rotation(), 28 * std::numbers::pi / 180, 1e-9);
    // The shadow stands 1 % of the stage's width to the right of the arrow.
    EXPECT_DOUBLE_EQ(overlay->shadow()->x(), overlay->arrow()->x() + 12.8);
    const double scale = overlay->shadow()->scaleX();
    // The pulse swells both pieces to 1.3 times their size in 0.3 s and takes as long to shrink
    // back.
    advance(0.3);
    EXPECT_NEAR(overlay->arrow()->scaleX(), 1.3 * scale, 1e-6);
    EXPECT_NEAR(overlay->shadow()->scaleX(), 1.3 * scale, 1e-6);
    advance(0.3);
    EXPECT_NEAR(overlay->arrow()->scaleX(), scale, 1e-6);
}

TEST_F(AcademyOverlayTest, EachStepMovesTheArrowOnceByTheDistance) {
    auto* overlay = show();
    // The counter passes 3 and 4 without an event, so the overlay goes straight from "2" to the
    // step it finds when the event comes.
    stepTo(5);
    hub->dispatchEvent(GameEvent(GameEvent::UPDATE_ACADEMY_STEP));
    // "2" to "5" is 38 across and 10 down, about 39.3 units. At the pace given below that takes
    // some 0.302 s after the delay, and 0.5 s covers it.
    advance(0.15 + 0.3 + 0.05);
    EXPECT_NEAR(overlay->arrow()->x(), 0.19 * 1280, 1e-6);
    stepTo(6);
    hub->dispatchEvent(GameEvent(GameEvent::UPDATE_ACADEMY_STEP));
    // "5" to "6" is 39.81 percent units: 0.306 s after the 0.15 s delay.
    advance(0.15 + 0.25);
    EXPECT_GT(std::abs(overlay->arrow()->x() - 0.55 * 1280), 1);
    advance(0.1);
    EXPECT_NEAR(overlay->arrow()->x(), 0.55 * 1280, 1e-6);
    EXPECT_NEAR(overlay->shadow()->x(), overlay->arrow()->x() + 12.8, 1e-6);
    // The same step again does not move it, nor does a step without a place.
    overlay->arrow()->setX(10);
    hub->dispatchEvent(GameEvent(GameEvent::UPDATE_ACADEMY_STEP));
    // There is no "14" in the list, so the overlay keeps both its place and its key.
    stepTo(14);
    hub->dispatchEvent(GameEvent(GameEvent::UPDATE_ACADEMY_STEP));
    advance(1);
    EXPECT_DOUBLE_EQ(overlay->arrow()->x(), 10);
    EXPECT_EQ(overlay->currentKey(), std::optional<std::string>("6"));
}

TEST_F(AcademyOverlayTest, TheStockOnTheRightAndASquareStageShiftThePlaces) {
    model->setStockLeft(false);
    auto* overlay = show();
    stepTo(6);
    // With both times at zero the arrow is in place at once, without moving the clock.
    overlay->moveTo("6", 0, 0);
    // Place "6" lies at 55 %; with the stock on the right it shifts by ten points to 65 %.
    EXPECT_DOUBLE_EQ(overlay->arrow()->x(), 0.65 * 1280);
    // The first overlay dies with its stage. The new sizes are set before the next one is built,
    // so that it works from them.
    stage.reset();
    lib::UIConfig::init(1024, 768, 160);
    stage = std::make_unique<platform::display::Stage>(1024, 768);
    auto* square = show();
    square->moveTo("3", 0, 0);
    // 1024 / 768 is about 1.33, narrower than the 1.6 of the usual stage, so heights are stretched
    // by 1.1: 0.38 * 768 is 291.84 and becomes about 321. The stock is still on the right, which
    // affects only x.
    EXPECT_DOUBLE_EQ(square->arrow()->y(), 0.38 * 768 * 1.1);
}

TEST_F(AcademyOverlayTest, DialogsAndPanelsWithinAStepMoveItToTheirPlaces) {
    auto* overlay = show();
    stepTo(114);
    overlay->moveTo("114", 0, 0);
    // The same event opens and closes the panel, so the arrow goes to "114b" and back to "114".
    // The key changes at once, before the arrow has travelled, so no time needs to pass here.
    hub->dispatchEvent(GameEvent(GameEvent::SHOW_EFFECT_PANEL));
    EXPECT_EQ(overlay->currentKey(), std::optional<std::string>("114b"));
    hub->dispatchEvent(GameEvent(GameEvent::SHOW_EFFECT_PANEL));
    EXPECT_EQ(overlay->currentKey(), std::optional<std::string>("114"));
    hub->dispatchEvent(GameEvent(GameEvent::REQUEST_EFFECT_TARGET));
    EXPECT_EQ(overlay->currentKey(), std::optional<std::string>("114c"));
    // At another step these events leave it.
    hub->dispatchEvent(GameEvent(GameEvent::CONFIRM_SALVAGE));
    EXPECT_EQ(overlay->currentKey(), std::optional<std::string>("114c"));
    // Only the counter moves; without a step event the key stays at "114c" until the next event
    // that counts at step 116.
    stepTo(116);
    hub->dispatchEvent(GameEvent(GameEvent::CONFIRM_SALVAGE));
    EXPECT_EQ(overlay->currentKey(), std::optional<std::string>("116b"));
    // Hiding the alerts brings the arrow back from the dialog's place to the step's own.
    hub->dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    EXPECT_EQ(overlay->currentKey(), std::optional<std::string>("116"));
}

TEST_F(AcademyOverlayTest, ClearingUpTwiceIsHarmlessAndStopsEverything) {
    auto* overlay = show();
    overlay->clearUp();
    overlay->clearUp();
    EXPECT_EQ(overlay->arrow(), nullptr);
    // A cleared overlay must neither react to a step nor leave a pulse or move running for the
    // clock to find.
    hub->dispatchEvent(GameEvent(GameEvent::UPDATE_ACADEMY_STEP));
    advance(1);
}

} // namespace
