#pragma once

#include "controller/SetupController.h"
#include "events/SoundEvent.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Clock.h"
#include "support/FakeFiles.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/LevelFixture.h"
#include "view/sceneScreens/level/effects/EffectEndEvent.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"

#include <memory>
#include <string>
#include <vector>

namespace viewtest {

// The level's art and game core, the particle files loaded as start-up loads them, and an
// effects layer on a stand-in screen whose end reports (with their time and stay flag) and
// the hub's sounds are written down.
class EffectFixture : public LevelFixture {
public:
    using EffectsLayer = view::sceneScreens::level::effects::EffectsLayer;
    using ISolEffect = view::sceneScreens::level::effects::ISolEffect;

    struct End {
        double at;
        std::string kind;
        bool stay;
    };

    void SetUp() override {
        LevelFixture::SetUp();
        auto files = std::make_unique<testsupport::FakeLoader>(std::string(VELLORAN_FIXTURES) + "/view/particles");
        loader = files.get();
        controller::BatchLoader::setInstance(std::move(files));
        using controller::SetupController;
        loader->start(SetupController::LOCALE_AND_PARTNER_LOADER,
                      {{SetupController::PARTICLE_ITEM, "particle.pex", controller::BatchLoader::Kind::XML},
                       {SetupController::POP_ITEM, "pop.pex", controller::BatchLoader::Kind::XML}},
                      {[] {}, [](const std::string& error, bool) { FAIL() << error; }});
        loader->finishAll();
        stand = stage->addChild(std::make_unique<platform::display::Sprite>());
        layer = stand->addChild(std::make_unique<EffectsLayer>());
        layer->setListeners([this] { ++starts; }, [this](ISolEffect& effect) { ends.push_back({now(), effect.effectName(), lastStay}); });
        hub->addEventListener(events::SoundEvent::PLAY_SOUND, [this](const events::Event& e) {
            sounds.push_back({now(), dynamic_cast<const events::SoundEvent&>(e).soundEffect().value_or("")});
        });
    }

    void TearDown() override {
        if (layer) layer->clearUp();
        controller::BatchLoader::setInstance(nullptr);
        LevelFixture::TearDown();
    }

    static double now() { return platform::tween::Clock::main().elapsed(); }

    // Adds an effect to the layer; its end reports are written down with their stay flag.
    template <class Effect>
    Effect* add(std::unique_ptr<Effect> effect) {
        Effect* raw = effect.get();
        // Heard before the layer's own listener: the stay flag of the report.
        raw->addEventListener(platform::display::Event::COMPLETE, [this](platform::display::Event& e) {
            const auto* end = dynamic_cast<const view::sceneScreens::level::effects::EffectEndEvent*>(&e);
            lastStay = end && end->stay();
        });
        return layer->addEffects(std::move(effect));
    }

    // A card sprite of the card width at a place, not on the screen.
    std::unique_ptr<view::sceneScreens::level::CardSprite> sprite(kestrin::cards::CardPtr card, double x, double y,
                                                                  const std::string& texture = "Card__back") {
        auto s = std::make_unique<view::sceneScreens::level::CardSprite>(texture, std::move(card),
                                                                         static_cast<int>(W * 0.09));
        s->alignPivotToCenter();
        s->setPosition(x, y);
        return s;
    }

    testsupport::FakeLoader* loader = nullptr;
    platform::display::Sprite* stand = nullptr;
    EffectsLayer* layer = nullptr;
    int starts = 0;
    bool lastStay = false;
    std::vector<End> ends;
    std::vector<std::pair<double, std::string>> sounds;
};

} // namespace viewtest
