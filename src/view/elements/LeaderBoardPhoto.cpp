/*
 * Sizes a photo once from the placeholder's proportions and then swaps its texture inside that
 * fixed size, so a picture of another shape is stretched to the slot.
 */
#include "view/elements/LeaderBoardPhoto.h"

#include "lib/AssetsLib.h"
#include "view/elements/Textures.h"

namespace view::elements {

std::unique_ptr<platform::display::Image> LeaderBoardPhoto::make(double height) {
    auto photo =
        std::make_unique<platform::display::Image>(Textures::getOrBlank(lib::AssetsLib::PERMANENT, PLACEHOLDER));
    // A placeholder of height zero counts as square.
    const double aspect = photo->height() > 0 ? photo->width() / photo->height() : 1;
    photo->setHeight(height);
    photo->setWidth(height * aspect);
    photo->setTouchable(false);
    return photo;
}

void LeaderBoardPhoto::show(platform::display::Image& photo, const std::string& userId) {
    // Read before the texture changes, so that the slot's size can be set again afterwards.
    const double width = photo.width();
    const double height = photo.height();
    auto picture = userId.empty() ? nullptr : Textures::get(lib::AssetsLib::PERMANENT, userId);
    photo.setTexture(picture ? picture : Textures::getOrBlank(lib::AssetsLib::PERMANENT, PLACEHOLDER));
    photo.setWidth(width);
    photo.setHeight(height);
}

} // namespace view::elements
