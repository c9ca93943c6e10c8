#pragma once

#include "platform/display/Filter.h"
#include "platform/display/Sprite.h"

#include <memory>

namespace platform::display {
class Image;
}
namespace kestrin::items {
class Item;
}

namespace view::sceneScreens::level {

// One item icon of the item panel: a background that tells whether the item is still packed
// in an unopened crate, ready, switched on or spent, and the item's small picture. Packed and
// spent items are drawn in grey through one filter that all icons share.
class ItemPanelSprite : public platform::display::Sprite {
public:
    static constexpr const char* BACKGROUND_INACTIVE = "btn-item-inactive";
    static constexpr const char* BACKGROUND_GLOW = "btn-item-glow";
    static constexpr const char* BACKGROUND_ACTIVE = "btn-item-active";
    static constexpr const char* PLACEHOLDER = "placeholder";
    static constexpr const char* SMALL_SUFFIX = "_small";
    static constexpr double PICTURE_SIZE = 0.9;
    static constexpr double PICTURE_LEFT = 0.075;
    static constexpr double PICTURE_TOP = 0.05;
    static constexpr double SPENT_ALPHA = 0.5;

    explicit ItemPanelSprite(int iconWidth);
    ~ItemPanelSprite() override;

    // Redraws the icon for an item (none hides it) and the counts of its effects that are
    // available, switched on and used.
    void update(const kestrin::items::Item* item, int available, int active, int used);
    const kestrin::items::Item* item() const { return _item; }
    // Drops its hold on the shared grey filter and releases its pictures.
    void clearUp();

    // The grey filter all icons share while any of them holds it; none when none does.
    static std::shared_ptr<platform::display::DesaturateFilter> sharedGreyFilter();

    platform::display::Image* background() const { return _bg; }
    platform::display::Image* picture() const { return _picture; }
    bool isGrey() const { return filter() != nullptr; }

private:
    void setGrey(bool grey);
    void fitPicture();

    int _iconWidth;
    platform::display::Image* _bg = nullptr;
    platform::display::Image* _picture = nullptr;
    const kestrin::items::Item* _item = nullptr;
    // The icon's hold on the shared filter, kept while it lives, whether or not it shows grey.
    std::shared_ptr<platform::display::DesaturateFilter> _greyFilter;
};

} // namespace view::sceneScreens::level
