/*
 * Builds a landscape in layers: the base picture, the scenery in table order, then the top layer
 * if there is one. The lower-cased country name selects the texture set, and BackdropTable says
 * which pictures to use and where. Layers are placed in the base picture's own pixels, because the
 * scale to stage width sits on the container. Flattening comes last, once the children are in
 * place.
 */
#include "view/sceneScreens/level/BGCreator.h"

#include "lib/AssetManager.h"
#include "lib/AssetsLib.h"
#include "lib/UIConfig.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "util/TraceUtil.h"
#include "view/sceneScreens/level/BackdropTable.h"

#include <cstdint>

namespace view::sceneScreens::level {

using platform::display::Image;
using lib::UIConfig;

namespace {

// A missing set and a missing picture end alike, in a trace line and null, so callers need only
// one test.
std::shared_ptr<platform::textures::Texture> picture(const lib::AssetManager* set, const std::string& name,
                                                     const std::string& setName) {
    auto texture = set ? set->getTexture(name) : nullptr;
    if (!texture) util::TraceUtil::tr("BGCreator: no picture", name, "in the set", setName);
    return texture;
}

} // namespace

BGCreator& BGCreator::getInstance() {
    static BGCreator creator;
    return creator;
}

std::unique_ptr<platform::display::Sprite> BGCreator::getBackground(const std::string& backgroundId,
                                                                    const std::string& expeditionBackgroundId,
                                                                    const std::string& countryName) const {
    auto container = std::make_unique<platform::display::Sprite>();
    container->setName("background");
    container->setTouchable(false);
    const std::string setName = lib::AssetsLib::toLower(countryName);
    const lib::AssetManager* set = lib::AssetsLib::getAssetManager(setName);
    const BackdropTable::Base base = BackdropTable::baseOf(backgroundId);

    auto baseTexture = picture(set, base.picture, setName);
    // The fallback is sought in the same country's set, and not a second time if it was the base
    // already. The conversion to a string makes this compare text, not pointers.
    if (!baseTexture && std::string(base.picture) != BackdropTable::FALLBACK_BASE)
        baseTexture = picture(set, BackdropTable::FALLBACK_BASE, setName);
    if (!baseTexture) {
        // Nothing of the country to show: a plain backdrop of the stage's size.
        container->addChild(std::make_unique<platform::display::Quad>(UIConfig::STAGE_WIDTH, UIConfig::STAGE_HEIGHT,
                                                                      MISSING_COLOUR));
        container->flatten();
        return container;
    }
    container->addChild(std::make_unique<Image>(baseTexture));
    const int baseWidth = static_cast<int>(baseTexture->width());
    const int baseHeight = static_cast<int>(baseTexture->height());
    // Scales everything added to the container, so a base half as wide as the stage is doubled
    // together with its scenery.
    if (baseWidth > 0) container->setScale(double(UIConfig::STAGE_WIDTH) / baseWidth);

    for (const BackdropTable::Placement& placement : BackdropTable::placementsOf(backgroundId, expeditionBackgroundId)) {
        auto texture = picture(set, placement.picture, setName);
        if (!texture) continue;
        auto* image = container->addChild(std::make_unique<Image>(texture));
        image->setScale(placement.scale);
        // Percentages of the unscaled base: 71 across on a base 1000 wide is x 710.
        image->setPosition(baseWidth * placement.xPercent / 100, baseHeight * placement.yPercent / 100);
    }
    if (base.top)
        if (auto texture = picture(set, base.top, setName)) container->addChild(std::make_unique<Image>(texture));

    // Standing on the stage's bottom edge: a picture taller than the stage loses its top.
    const auto bounds = container->bounds();
    // Measures all layers together, so scenery hanging below the base counts too. With a bottom at
    // 900 and a stage 768 high, the container moves to y -132.
    container->setY(UIConfig::STAGE_HEIGHT - (bounds.y + bounds.height));
    container->flatten();
    return container;
}

} // namespace view::sceneScreens::level
