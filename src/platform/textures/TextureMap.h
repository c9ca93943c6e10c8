#pragma once

#include "platform/textures/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::textures {

// Textures by name, kept in name order so that a prefix picks out a run of them (the frames
// of an animation, say). Atlases and asset managers answer their look-ups from one.
using TextureMap = std::map<std::string, std::shared_ptr<Texture>>;

// The texture of that name, or none.
std::shared_ptr<Texture> findTexture(const TextureMap& textures, const std::string& name);
// Every name beginning with `prefix`, in name order.
std::vector<std::string> namesWithPrefix(const TextureMap& textures, const std::string& prefix);
// The textures of those names, in the same order.
std::vector<std::shared_ptr<Texture>> texturesWithPrefix(const TextureMap& textures, const std::string& prefix);

} // namespace platform::textures
