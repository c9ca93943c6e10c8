#pragma once

#include "controller/SetupController.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/textures/Texture.h"
#include "platform/tween/Clock.h"

#include <memory>
#include <string>

namespace view::sceneScreens::level::effects {

// What the level's particle effects are made of: the two particle files that start-up keeps
// in the loader, and the particle picture of the permanent set.
class EffectParticles {
public:
    // The loader items of the trail ("particle.pex") and burst ("pop.pex") files.
    static constexpr const char* TRAIL = controller::SetupController::PARTICLE_ITEM;
    static constexpr const char* BURST = controller::SetupController::POP_ITEM;
    // The particle picture.
    static constexpr const char* PICTURE = "texture";

    // The settings of a particle file as start-up loaded it. Start-up stops on a missing or
    // broken file, so the fallback (plain added light, logged) only serves runs that skip it.
    static platform::particles::ParticleConfig config(const std::string& item);
    static std::shared_ptr<platform::textures::Texture> picture();

    // Keeps a trail's emitter on a moving object every frame while the owner lives. Both are
    // read through the owner's members at each frame, since a clear-up may have let either go;
    // `centred` aims at the object's middle rather than its position.
    template <class Target>
    static std::shared_ptr<platform::tween::Ticker> follow(std::weak_ptr<void> owner,
                                                           platform::particles::ParticleSystem* const& trail,
                                                           Target* const& target, bool centred = false) {
        return platform::tween::Clock::main().addTicker(std::move(owner), [&trail, &target, centred](double) {
            if (!trail || !target) return;
            trail->setEmitterX(target->x() + (centred ? target->width() / 2 : 0));
            trail->setEmitterY(target->y() + (centred ? target->height() / 2 : 0));
        });
    }
};

} // namespace view::sceneScreens::level::effects
