/*
 * Draws one item slot as a background and a picture, both swapped in place whenever update is
 * called with an item and its effect counts. The counts alone choose the look, with the first
 * matching case winning. A shared weak pointer finds the grey filter for a new icon, while each
 * icon's own strong pointer keeps it alive until clearUp or destruction.
 */
#include "view/sceneScreens/level/ItemPanelSprite.h"

#include "kestrin/items/Item.h"
#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "view/elements/Textures.h"

namespace view::sceneScreens::level {

using platform::display::DesaturateFilter;
using platform::display::Image;

namespace {

// Held in a function so the pointer exists before the first icon needs it; being weak, it does not
// keep the filter alive by itself.
std::weak_ptr<DesaturateFilter>& greyFilter() {
    static std::weak_ptr<DesaturateFilter> filter;
    return filter;
}

std::shared_ptr<platform::textures::Texture> texture(const std::string& name) {
    return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name);
}

} // namespace

std::shared_ptr<DesaturateFilter> ItemPanelSprite::sharedGreyFilter() { return greyFilter().lock(); }

ItemPanelSprite::ItemPanelSprite(int iconWidth) : _iconWidth(iconWidth) {
    setName("ItemPanelSprite");
    // The filter lives as long as any icon holds it: the icons of one panel share it, and the
    // first of a new panel makes a new one once every older icon has gone.
    _greyFilter = greyFilter().lock();
    if (!_greyFilter) {
        _greyFilter = DesaturateFilter::create();
        greyFilter() = _greyFilter;
    }
    _bg = addChild(std::make_unique<Image>(texture(BACKGROUND_INACTIVE)));
    if (_bg->texture()->width() > 0) _bg->setScale(iconWidth / _bg->texture()->width());
    _picture = addChild(std::make_unique<Image>(texture(PLACEHOLDER)));
    fitPicture();
    _picture->setPosition(PICTURE_LEFT * iconWidth, PICTURE_TOP * iconWidth);
}

ItemPanelSprite::~ItemPanelSprite() = default;

void ItemPanelSprite::fitPicture() {
    // Width and height are scaled apart, so a picture of any proportions fills the square.
    const double side = PICTURE_SIZE * _iconWidth;
    const auto& t = _picture->texture();
    if (t->width() > 0 && t->height() > 0) {
        _picture->setScaleX(side / t->width());
        _picture->setScaleY(side / t->height());
    }
}

void ItemPanelSprite::setGrey(bool grey) { setFilter(grey ? _greyFilter : nullptr); }

void ItemPanelSprite::update(const kestrin::items::Item* item, int available, int active, int used) {
    if (!_bg) return;
    _item = item;
    setVisible(item != nullptr);
    if (item) {
        _picture->setTexture(texture(item->imageTexture() + SMALL_SUFFIX));
        fitPicture();
        const int n = static_cast<int>(item->effects().size());
        // Undoes the paleness a spent item may have left on this slot.
        _picture->setAlpha(1);
        // With three effects: one active, one used and none available leaves one unaccounted for,
        // so packed; one active and one available glows; three used is spent; one available and
        // two used is ready.
        if (available == 0 && active + used < n) {
            // Still packed in a crate that has not been opened.
            _bg->setVisible(true);
            _bg->setTexture(texture(BACKGROUND_INACTIVE));
            setGrey(true);
        } else if (active > 0) {
            _bg->setVisible(true);
            _bg->setTexture(texture(BACKGROUND_GLOW));
            setGrey(false);
        } else if (used == n) {
            _bg->setVisible(false);
            setGrey(true);
            _picture->setAlpha(SPENT_ALPHA);
        } else {
            _bg->setVisible(true);
            _bg->setTexture(texture(BACKGROUND_ACTIVE));
            setGrey(false);
        }
    }
    flatten();
}

void ItemPanelSprite::clearUp() {
    setFilter(nullptr);
    _greyFilter.reset();
    removeChildren();
    _bg = nullptr;
    _picture = nullptr;
    _item = nullptr;
}

} // namespace view::sceneScreens::level
