/*
 * Answers look-ups in a name-ordered map, where names that share a prefix lie side by side.
 */
#include "platform/textures/TextureMap.h"

namespace platform::textures {

std::shared_ptr<Texture> findTexture(const TextureMap& textures, const std::string& name) {
    const auto it = textures.find(name);
    return it == textures.end() ? nullptr : it->second;
}

std::vector<std::string> namesWithPrefix(const TextureMap& textures, const std::string& prefix) {
    std::vector<std::string> names;
    // Starts at the first name not before the prefix and stops at the first mismatch: "b" among
    // a1, b1, b2, c1 yields b1 and b2.
    for (auto it = textures.lower_bound(prefix); it != textures.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        names.push_back(it->first);
    }
    return names;
}

std::vector<std::shared_ptr<Texture>> texturesWithPrefix(const TextureMap& textures, const std::string& prefix) {
    std::vector<std::shared_ptr<Texture>> result;
    for (const std::string& name : namesWithPrefix(textures, prefix)) result.push_back(textures.at(name));
    return result;
}

} // namespace platform::textures
