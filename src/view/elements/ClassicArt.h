#pragma once

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <functional>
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
    // The atlas, relative to the app's folder, at the resolution chosen for the stage.
    static std::string atlasPath();

    // Starts reading the atlas on a worker thread, so that it is ready when the loading screen
    // draws, and hands the loading background's mean colour to `onBackgroundColour` on the
    // main thread: the window shows that colour while the app waits to build. Without the
    // atlas no colour comes.
    static void preload(std::function<void(std::uint32_t rgb)> onBackgroundColour);

    // Lets go of the atlas once the loading screen has gone: pictures still shown keep theirs,
    // and a later alert reads it again.
    static void release();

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
