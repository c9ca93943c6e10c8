#pragma once

#include "platform/textures/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace view::sceneScreens::level::effects {

// The pictures of a frame-animated strip from the permanent set.
class Strip {
public:
    // Every picture whose name begins with the prefix, in name order; one blank picture when
    // the set has none, so that a clip can always be made.
    static std::vector<std::shared_ptr<platform::textures::Texture>> frames(const std::string& prefix);
};

} // namespace view::sceneScreens::level::effects
