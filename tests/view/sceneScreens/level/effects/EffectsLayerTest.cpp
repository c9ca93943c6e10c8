/*
 * Checks how the effects layer starts effects, passes on their end reports and clears them. A
 * probe effect ends on command and counts its clear-ups, and the layer's two listeners write
 * starts and ends to a log, so a test can compare the exact order of events. An effect starts as
 * soon as it is added, reports its end on a later frame, and is then cleared unless it asks to
 * stay. Clearing an effect or the layer ends it without a report.
 */
#include "view/sceneScreens/level/effects/EffectsLayer.h"

#include "platform/display/Sprite.h"
#include "platform/tween/Clock.h"
#include "view/ViewFixture.h"
#include "view/sceneScreens/level/effects/EmptyEffect.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::tween::Clock;
using view::sceneScreens::level::effects::EffectsLayer;
using view::sceneScreens::level::effects::EmptyEffect;
using view::sceneScreens::level::effects::ISolEffect;

// An effect that ends when the test says so, on the next frame, and counts its clear-ups.
class ProbeEffect : public platform::display::Sprite, public ISolEffect {
public:
    explicit ProbeEffect(bool stay = false) : _stay(stay) {
        addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) { ++starts; });
    }
    void endNextFrame() {
        // A delay of zero still waits for the next frame, so the report does not arise inside the
        // test's own call. The life token ties the call to the probe, so it does not run for one
        // that has been destroyed.
        Clock::main().delayedCall(0, [this] { reportEnd(*this, _stay); }, lifeToken());
    }
    // This only counts and does not cancel a pending end. When a cleared probe stays silent, that
    // is therefore not the probe's doing.
    void clearUp() override { ++clearUps; }
    std::string effectName() const override { return EffectsLayer::POP; }

    int starts = 0;
    int clearUps = 0;

private:
    bool _stay;
};

// The layer on a stand-in screen, with its reports written down.
class EffectsLayerTest : public viewtest::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // The layer needs a parent that is already on the stage, because an effect starts on
        // entering the stage.
        screen = stage->addChild(std::make_unique<platform::display::Sprite>());
        layer = screen->addChild(std::make_unique<EffectsLayer>());
        layer->setListeners([this] { log.push_back("start"); }, [this](ISolEffect& effect) {
            log.push_back("end " + effect.effectName());
            // The hook is empty unless a test sets it. It runs inside the layer's end listener, so
            // whatever it does happens while the layer is still handling the report.
            if (onEnd) onEnd(effect);
        });
    }

    platform::display::Sprite* screen = nullptr;
    EffectsLayer* layer = nullptr;
    std::vector<std::string> log;
    std::function<void(ISolEffect&)> onEnd;
};

TEST_F(EffectsLayerTest, AnEffectStartsAndIsCountedInsideTheCallThatAddsIt) {
    // A sibling is put above the layer first. Without it the layer would already be the topmost
    // child, and the check that it is raised would prove nothing.
    screen->addChild(std::make_unique<platform::display::Sprite>());
    auto* probe = layer->addEffects(std::make_unique<ProbeEffect>());
    EXPECT_EQ(probe->starts, 1) << "built and started as it entered the stage";
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_EQ(screen->getChildIndex(layer), screen->numChildren() - 1) << "the layer was raised to the top";
    EXPECT_EQ(EffectsLayer::getEffectsLayer(), layer);
}

TEST_F(EffectsLayerTest, AnEndIsReportedOnceAndTheEffectIsClearedUnlessItStays) {
    struct Case {
        bool stay;
        bool listedAfterEnd;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.stay);
        // Both cases share one layer, so the log of the first must not run into the second.
        log.clear();
        auto* probe = layer->addEffects(std::make_unique<ProbeEffect>(c.stay));
        probe->endNextFrame();
        // A second report of an effect that stays is heard by nobody.
        probe->endNextFrame();
        frames(2);
        // The end reads "pop" because the probe gives that as its effect name.
        EXPECT_EQ(log, (std::vector<std::string>{"start", "end pop"}));
        EXPECT_EQ(layer->isListed(*probe), c.listedAfterEnd);
        if (c.stay) {
            EXPECT_EQ(probe->clearUps, 0);
            EXPECT_TRUE(probe->visible()) << "kept drawn until the next clear-all";
            // An effect that stays is still listed and not yet cleared, so it needs this call to
            // leave the layer.
            layer->clearAll();
            EXPECT_EQ(probe->clearUps, 1);
        }
        EXPECT_TRUE(layer->effects().empty());
    }
}

TEST_F(EffectsLayerTest, AClearAllInsideAnEffectsOwnEndReportClearsItOnce) {
    auto* first = layer->addEffects(std::make_unique<ProbeEffect>());
    auto* second = layer->addEffects(std::make_unique<ProbeEffect>());
    // As at count zero: the end handler clears the whole layer before it returns.
    onEnd = [this](ISolEffect&) { layer->clearAll(); };
    // Both ends fall due on the same frame. The first report clears the layer, so the second probe
    // is already gone from the list when its turn comes.
    first->endNextFrame();
    second->endNextFrame();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "start", "end pop"})) << "the second is cleared without a report";
    // The layer would clear the first effect itself once the listener returns. As the listener has
    // already done so, the layer has to notice this and not clear it again.
    EXPECT_EQ(first->clearUps, 1);
    EXPECT_EQ(second->clearUps, 1);
    EXPECT_TRUE(layer->effects().empty());
    EXPECT_EQ(layer->numChildren(), 0);
    frames(3);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(EffectsLayerTest, ClearUpEndsEverythingWithoutReportsAndForgetsTheLayer) {
    auto* probe = layer->addEffects(std::make_unique<ProbeEffect>());
    probe->endNextFrame();
    // The end is already scheduled when the layer is cleared up, and it must not reach the log two
    // frames later. The repeated call has to change nothing.
    layer->clearUp();
    layer->clearUp();
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_EQ(EffectsLayer::getEffectsLayer(), nullptr);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(EffectsLayerTest, AnEmptyEffectEndsAfterItsDurationFromTheFrameClock) {
    layer->addEffects(std::make_unique<EmptyEffect>(0.5));
    // The effect is checked just before its half second, at 0.45 s, and just after it, at 0.55 s,
    // so the end can come neither early nor much too late.
    advance(0.45);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end empty effect"}));
    EXPECT_TRUE(layer->effects().empty());
}

TEST_F(EffectsLayerTest, AnEmptyEffectClearedBeforeItsEndNeverReports) {
    auto* wait = layer->addEffects(std::make_unique<EmptyEffect>(0.2));
    // Here the effect is cleared directly and not through the layer, and twice over. Its end never
    // arrives, so code that clears a wait like this must not count on hearing from it.
    wait->clearUp();
    wait->clearUp();
    advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
}

} // namespace
