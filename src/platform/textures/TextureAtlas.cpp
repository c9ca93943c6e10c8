/*
 * Turns an XML description into named sub-textures of one picture. The constructor does all the
 * parsing and fills the map; later look-ups only read it through the TextureMap helpers. One bad
 * region makes the constructor throw, so a partly filled atlas is never handed out.
 */
#include "platform/textures/TextureAtlas.h"

#include <pugixml.hpp>

namespace platform::textures {

namespace {

pugi::xml_node atlasRoot(const pugi::xml_document& doc) {
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) throw TextureError("Atlas description has no TextureAtlas element");
    return root;
}

} // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xml) : _atlas(std::move(texture)) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) throw TextureError(std::string("Atlas description is not XML: ") + parsed.description());
    const pugi::xml_node root = atlasRoot(doc);
    const double scale = root.attribute("scale").as_double(1);
    // Checked before the loop because the frames are divided by it, and because subTexture's own
    // complaint about a scale would be reported below as a region outside the picture.
    if (!(scale > 0)) throw TextureError("Atlas description has a scale that is not positive");
    for (pugi::xml_node sub : root.children("SubTexture")) {
        const std::string name = sub.attribute("name").as_string();
        if (name.empty()) throw TextureError("Atlas region without a name");
        const geom::Rectangle region{sub.attribute("x").as_double(), sub.attribute("y").as_double(),
                                     sub.attribute("width").as_double(), sub.attribute("height").as_double()};
        std::optional<geom::Rectangle> frame;
        if (sub.attribute("frameWidth") && sub.attribute("frameHeight")) {
            // The frame is converted to layout units here, while the region stays in pixels for
            // Texture to divide: at scale 0.5 a frameWidth of 62 becomes 124.
            frame = geom::Rectangle{sub.attribute("frameX").as_double() / scale,
                                    sub.attribute("frameY").as_double() / scale,
                                    sub.attribute("frameWidth").as_double() / scale,
                                    sub.attribute("frameHeight").as_double() / scale};
            // An empty frame would give the texture no size, so the region's own size is used.
            if (frame->width <= 0 || frame->height <= 0) frame.reset();
        }
        const bool rotated = sub.attribute("rotated").as_bool(false);
        try {
            // When a name occurs twice, the later region replaces the earlier one.
            _textures[name] = Texture::subTexture(_atlas, region, frame, rotated, scale);
        } catch (const TextureError&) {
            throw TextureError("Atlas region \"" + name + "\" lies outside its picture");
        }
    }
}

std::string TextureAtlas::imagePathOf(const std::string& xml) {
    pugi::xml_document doc;
    // Unlike the constructor, this does not throw on broken XML; a missing element or attribute
    // also ends up as an empty string.
    if (!doc.load_buffer(xml.data(), xml.size())) return {};
    return doc.child("TextureAtlas").attribute("imagePath").as_string();
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    return findTexture(_textures, name);
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    return namesWithPrefix(_textures, prefix);
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    return texturesWithPrefix(_textures, prefix);
}

} // namespace platform::textures
