#pragma once

#include "controller/SetupController.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/textures/Texture.h"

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
};

} // namespace view::sceneScreens::level::effects
