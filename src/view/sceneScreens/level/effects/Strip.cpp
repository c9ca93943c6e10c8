/*
 * Collects the permanent set's pictures for a prefix and never returns an empty list: with no set
 * or no match, it logs the prefix and looks that up as a full picture name, with a blank as the
 * last resort.
 */
#include "view/sceneScreens/level/effects/Strip.h"

#include "lib/AssetManager.h"
#include "lib/AssetsLib.h"
#include "util/TraceUtil.h"
#include "view/elements/Textures.h"

namespace view::sceneScreens::level::effects {

std::vector<std::shared_ptr<platform::textures::Texture>> Strip::frames(const std::string& prefix) {
    std::vector<std::shared_ptr<platform::textures::Texture>> found;
    if (const lib::AssetManager* set = lib::AssetsLib::getAssetManager(lib::AssetsLib::PERMANENT))
        found = set->getTextures(prefix);
    if (found.empty()) {
        util::TraceUtil::tr("no pictures for the strip", prefix);
        found.push_back(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, prefix));
    }
    return found;
}

} // namespace view::sceneScreens::level::effects
