// The animation of every effect code on the level screen: its steps at their times, the gate
// held until the last of them, and nothing left running when the board is rebuilt or the
// screen cleared up in the middle.
#include "events/CardAnimEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/MoveResult.h"
#include "kestrin/effects/EffectFactory.h"
#include "view/sceneScreens/level/LevelFixture.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"
#include "view/sceneScreens/level/effects/ISolEffect.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using events::CardAnimEvent;
using events::SoundEvent;
using kestrin::cards::CardPtr;
using kestrin::effects::Effect;
using kestrin::effects::EffectFactory;
using view::sceneScreens::level::effects::EffectsLayer;
using view::sceneScreens::level::effects::ISolEffect;

// Step times of the animations, in seconds from the use.
constexpr double STEP = 0.4, GAP = 0.2, STRIKE = 1.0, PAUSE = 0.5;
constexpr double TOLERANCE = 1.5 * viewtest::FRAME;

struct Happening {
    double at;
    std::string what; // "sound <key>" or an effect kind
    bool operator<(const Happening& o) const { return at < o.at || (at == o.at && what < o.what); }
};

std::string describe(const std::vector<Happening>& list) {
    std::string text;
    for (const auto& h : list) text += "  " + std::to_string(h.at) + " " + h.what + "\n";
    return text;
}

// What the Part's timing table says an effect use shows, given what the core did.
std::vector<Happening> expectedFor(const std::string& code, const kestrin::MoveResult& result, int strength) {
    // The wait that holds the gate, added at once (the controller's "magic" comes before).
    std::vector<Happening> e = {{0, EffectsLayer::EMPTY_EFFECT}};
    const auto cards = result.effectCards();
    const double n = static_cast<double>(cards.size());
    auto each = [&](double first, double gap, const char* what) {
        for (double k = 0; k < n; ++k) e.push_back({first + gap * k, what});
    };
    if (code == "RK") {
        each(STEP, 0, EffectsLayer::LIGHTNING_STRIKE);
        e.push_back({STEP, "sound lightning"});
        each(STEP + STRIKE, 0, EffectsLayer::POP); // a pop follows each strike
    } else if (code == "TN") {
        e.push_back({STEP, EffectsLayer::TORNADO_SWEEP});
        e.push_back({STEP, "sound tornado"});
    } else if (code == "EG") {
        e.push_back({STEP, EffectsLayer::EMPTY_EFFECT});
        e.push_back({STEP, "sound eyeglass"});
        e.push_back({STEP + strength, "gate"});
    } else if (code == "HS") {
        e.push_back({STEP, "sound magic"});
        each(STEP, GAP, EffectsLayer::POP);
    } else if (code == "SJ" || code == "PC" || code == "EC") {
        e.push_back({STEP, EffectsLayer::POP});
        e.push_back({STEP, "sound magic"});
    } else if (code == "RR" || code == "TR") {
        e.push_back({STEP, "sound reveal"});
        each(STEP + GAP, GAP, EffectsLayer::POP);
    } else if (code == "RC") {
        e.push_back({STEP, "sound reveal"});
        each(STEP, GAP, EffectsLayer::POP);
    } else if (code == "TK") {
        each(STEP, GAP, EffectsLayer::POP);
        each(STEP, GAP, "sound shot");
    }
    return e;
}

class LevelEffectAnimationsTest : public viewtest::LevelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        beginStage();
        hub->addEventListener(SoundEvent::PLAY_SOUND, [this](const events::Event& e) {
            const auto* sound = dynamic_cast<const SoundEvent*>(&e);
            record("sound " + sound->soundEffect().value_or(""));
        });
        hub->addEventListener(CardAnimEvent::ANIMATE_SPELL, [this](const events::Event& e) {
            result = dynamic_cast<const CardAnimEvent&>(e).moveResult();
            useStarted = platform::tween::Clock::main().elapsed();
        });
    }

    // The effect, available to the player, used at once or on the first target the core takes.
    bool use(const std::string& code) {
        auto effect = EffectFactory::create(code, nullptr);
        effect->setStrength(code == "EG" ? 2 : 3);
        effect->setStatus(Effect::AVAILABLE);
        game().player().effectList().push_back(effect);
        auto& screen = showLevelScreen();
        strength = effect->strength();
        hub->mainController().effectClicked(effect);
        if (effect->needsTarget() != Effect::TARGET_NONE) {
            for (const auto* sprite : screen.cardImages()) {
                if (result) break;
                const CardPtr card = sprite->card();
                if (!card || !card->open()) continue;
                if (!model->targetWantedEffect()) hub->mainController().effectClicked(effect);
                hub->mainController().tableauCardClick(card);
            }
        }
        return result != nullptr;
    }

    void record(const std::string& what) {
        if (useStarted >= 0) seen.push_back({platform::tween::Clock::main().elapsed() - useStarted, what});
    }

    // Marks every effect on the layer not seen before as seen and records its kind.
    void recordNewEffects() {
        if (!screen || !screen->effectsLayer()) return;
        for (ISolEffect* effect : screen->effectsLayer()->effects()) {
            auto* object = dynamic_cast<platform::display::DisplayObject*>(effect);
            if (!object || object->name().ends_with("#seen")) continue;
            object->setName(object->name() + "#seen");
            record(effect->effectName());
        }
    }

    // Frames until `seconds` after the use, recording, and the count after each.
    void runFor(double seconds) {
        while (platform::tween::Clock::main().elapsed() - useStarted < seconds - 1e-9) {
            viewtest::ViewFixture::frames(1);
            recordNewEffects();
            counts.push_back({platform::tween::Clock::main().elapsed() - useStarted, model->animations()});
        }
    }

    std::shared_ptr<const kestrin::MoveResult> result;
    double useStarted = -1;
    int strength = 0;
    std::vector<Happening> seen;
    std::vector<std::pair<double, int>> counts;
};

const char* const CODES[] = {"RK", "EG", "TN", "HS", "SL", "EC", "RR", "TR", "TK", "PC", "NU", "ND", "SJ", "RC"};

} // namespace

TEST_P(LevelEffectAnimationsTest, StepsComeAtTheirTimesAndTheGateHoldsUntilTheLast) {
    const std::string code = GetParam();
    ASSERT_TRUE(use(code)) << "the core took no use of " << code;
    recordNewEffects(); // what the handler added at once
    runFor(6);
    std::vector<Happening> expected = expectedFor(code, *result, strength);
    double lastStep = PAUSE;
    for (const auto& h : expected) lastStep = std::max(lastStep, h.at);
    std::erase_if(expected, [](const Happening& h) { return h.what == "gate"; });

    // Every expected happening, at its time; pops of the board's own redraws do not occur.
    std::vector<Happening> unmatched = seen;
    for (const auto& want : expected) {
        auto match = std::find_if(unmatched.begin(), unmatched.end(), [&](const Happening& h) {
            return h.what == want.what && std::abs(h.at - want.at) <= TOLERANCE;
        });
        EXPECT_NE(match, unmatched.end()) << code << " lacks " << want.what << " at " << want.at << "; saw:\n"
                                          << describe(seen);
        if (match != unmatched.end()) unmatched.erase(match);
    }
    // Nothing else, apart from what the effects themselves bring along (a tornado's sweep ends
    // on its own, and so on).
    EXPECT_TRUE(unmatched.empty()) << code << " showed more than its table:\n" << describe(unmatched);

    // The count stays above zero until the last step has run, and then comes back to zero.
    for (const auto& [at, count] : counts) {
        if (at < lastStep - TOLERANCE) {
            EXPECT_GT(count, 0) << code << " let the gate open at " << at;
        }
    }
    EXPECT_EQ(model->animations(), 0) << code;
    EXPECT_EQ(model->lockDown(), lib::LockLib::UNLOCKED) << code;
    EXPECT_TRUE(screen->effectsLayer()->effects().empty()) << code;
}

TEST_P(LevelEffectAnimationsTest, ARebuiltBoardInTheMiddleRunsNoFurtherStep) {
    const std::string code = GetParam();
    ASSERT_TRUE(use(code));
    runFor(STEP + GAP / 2);
    // The board is built again under the animation, as an undo does.
    const std::size_t before = seen.size();
    hub->dispatchEvent(CardAnimEvent(CardAnimEvent::SHOW_UNDO, result));
    runFor(6);
    for (std::size_t i = before; i < seen.size(); ++i) {
        const auto& h = seen[i];
        // The flash of the rebuild, and the pops that follow strikes already under way.
        const bool allowed = h.what == EffectsLayer::FLASH || (code == "RK" && h.what == EffectsLayer::POP);
        EXPECT_TRUE(allowed) << code << ": " << h.what << " at " << h.at << " after the rebuild";
    }
    EXPECT_EQ(model->animations(), 0) << code;
}

TEST_P(LevelEffectAnimationsTest, AScreenClearedUpInTheMiddleLeavesNothingRunning) {
    const std::string code = GetParam();
    ASSERT_TRUE(use(code));
    runFor(STEP + GAP / 2);
    const std::size_t before = seen.size();
    screen->clearUp();
    stage->removeChild(screen);
    screen = nullptr;
    runFor(6);
    EXPECT_EQ(seen.size(), before) << code << ": something ran after the clear-up:\n" << describe(seen);
}

INSTANTIATE_TEST_SUITE_P(EveryCode, LevelEffectAnimationsTest, ::testing::ValuesIn(CODES),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
