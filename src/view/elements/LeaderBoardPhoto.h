#pragma once

#include "platform/display/Image.h"

#include <memory>
#include <string>

namespace view::elements {

// A player's profile photo, the texture named by the user id, or the placeholder while there
// is none; drawn at the placeholder's size scaled to the given height, whatever the picture.
class LeaderBoardPhoto {
public:
    static constexpr const char* PLACEHOLDER = "map-fb_photo";

    static std::unique_ptr<platform::display::Image> make(double height);
    // Shows the user's photo (or the placeholder for none) at the photo's slot size.
    static void show(platform::display::Image& photo, const std::string& userId);
};

} // namespace view::elements
