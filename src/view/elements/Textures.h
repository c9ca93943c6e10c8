#pragma once

#include "platform/textures/Texture.h"

#include <memory>
#include <string>

namespace view::elements {

// Pictures by texture name from the loaded texture sets.
class Textures {
public:
    // None when the set is not loaded or lacks the name; a miss is logged.
    static std::shared_ptr<platform::textures::Texture> get(const std::string& setName, const std::string& name);
    // The same, or a transparent picture of one pixel, so that a layout never fails on art.
    static std::shared_ptr<platform::textures::Texture> getOrBlank(const std::string& setName, const std::string& name);
};

} // namespace view::elements
