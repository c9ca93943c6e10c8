#pragma once

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <string>

namespace view::elements {

// The pictures and clips of the classic display layer, which shows before any texture set
// has loaded: the loading screen's background, partner art and loading bar, and the alert
// box with its dimmer. Their pictures come from the classic atlas beside the app, read once
// on first use; the clips carry the names, children, origins and frame counts that the
// loading screen and the alert look for.
class ClassicArt {
public:
    static constexpr const char* BG = "BG";
    static constexpr const char* AIRSHIP = "Airship";
    static constexpr const char* PARTNER_LOGO = "PartnerLogo";
    static constexpr const char* AMBERTOFT_DISCLAIMER = "AmbertoftDisclaimer";
    static constexpr const char* LOAD_BAR_CONTAINER = "LoadBarContainer";
    static constexpr const char* LOAD_BAR = "loadBar";
    static constexpr const char* MOBILE_ALERT = "MobileAlert";
    static constexpr const char* MESSAGE_TEXT = "messageText";
    static constexpr const char* MOUSE_BLOCKER = "MouseBlocker";
    static constexpr int LOAD_BAR_FRAMES = 100;
    // The atlas, relative to the app's folder.
    static constexpr const char* ATLAS_XML = "textures/classic/classic.xml";

    // A picture, origin at the top left.
    static std::unique_ptr<platform::display::Image> background();
    // Pictures with their origin at their centre.
    static std::unique_ptr<platform::display::Image> airship();
    static std::unique_ptr<platform::display::Image> partnerLogo();
    static std::unique_ptr<platform::display::Image> ambertoftDisclaimer();
    // Origin at its centre; its child "loadBar" is a `LoadBarClip` of 100 frames, frame 1
    // empty and frame 100 full.
    static std::unique_ptr<platform::display::Sprite> loadBarContainer();
    // Origin at its top left; its child "messageText" is a text field for HTML.
    static std::unique_ptr<platform::display::Sprite> mobileAlert();
    // Origin at its centre.
    static std::unique_ptr<platform::display::Image> mouseBlocker();
};

} // namespace view::elements
