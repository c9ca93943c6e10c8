/*
 * Looks a picture up by set and name; a missing set and a missing name end in the same logged
 * null, which getOrBlank turns into a blank picture.
 */
#include "view/elements/Textures.h"

#include "lib/AssetsLib.h"
#include "platform/textures/TextureSource.h"
#include "util/TraceUtil.h"

namespace view::elements {

std::shared_ptr<platform::textures::Texture> Textures::get(const std::string& setName, const std::string& name) {
    const auto* set = lib::AssetsLib::getAssetManager(setName);
    auto texture = set ? set->getTexture(name) : nullptr;
    if (!texture) util::TraceUtil::tr("Textures: no texture", name, "in the set", setName);
    return texture;
}

std::shared_ptr<platform::textures::Texture> Textures::getOrBlank(const std::string& setName, const std::string& name) {
    if (auto texture = get(setName, name)) return texture;
    // Made at the first miss and shared by every later one, so a change to it would show wherever
    // it is used.
    static const auto blank = platform::textures::Texture::fromSource(platform::textures::TextureSource::blank(1, 1));
    return blank;
}

} // namespace view::elements
