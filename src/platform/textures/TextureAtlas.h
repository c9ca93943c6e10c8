#pragma once

#include "platform/textures/Texture.h"
#include "platform/textures/TextureMap.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::textures {

// Named regions of one picture, described by XML of the form
//   <TextureAtlas imagePath="perm_0.png">
//     <SubTexture name="btn-orange" x="0" y="0" width="120" height="40"
//                 frameX="-2" frameY="-1" frameWidth="124" frameHeight="42" rotated="false"/>
//   </TextureAtlas>
// where the frame fields are optional (a trimmed picture) and `rotated` marks a region stored
// a quarter turn anticlockwise. An optional `scale` on the root says how many of the
// picture's pixels make one layout unit (art stored at another resolution); every number of
// a SubTexture is in the picture's pixels and is divided by it.
class TextureAtlas {
public:
    // Raises TextureError on XML that is not an atlas or a region outside the picture.
    TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xml);

    // The image file the XML names (its imagePath), or empty.
    static std::string imagePathOf(const std::string& xml);

    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Every name beginning with `prefix`, in name order.
    std::vector<std::string> getNames(const std::string& prefix = {}) const;
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = {}) const;
    const TextureMap& textures() const { return _textures; }

private:
    std::shared_ptr<Texture> _atlas;
    TextureMap _textures;
};

} // namespace platform::textures
