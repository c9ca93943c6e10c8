#pragma once

namespace view::sceneAlert {

// The base of the dialog panels. These are the text sizes that the dialog texts read; the
// panels set them once, on "initialise scene view", from the height of their shared
// message box. The panel itself (paper, dimmer, button pool, click protocol) builds on this.
class SceneBaseAlertPanel {
public:
    static inline int TEXT_HEADER_HEIGHT = 0;
    static inline int TEXT_SUB_HEADER_HEIGHT = 0;
    static inline int TEXT_HEIGHT = 0;

    // 0.08, 0.06 and 0.045 of the message box height, cut to whole pixels.
    static void setTextSizes(double messageBoxHeight) {
        TEXT_HEADER_HEIGHT = static_cast<int>(messageBoxHeight * HEADER_SHARE);
        TEXT_SUB_HEADER_HEIGHT = static_cast<int>(messageBoxHeight * SUB_HEADER_SHARE);
        TEXT_HEIGHT = static_cast<int>(messageBoxHeight * BODY_SHARE);
    }

private:
    static constexpr double HEADER_SHARE = 0.08;
    static constexpr double SUB_HEADER_SHARE = 0.06;
    static constexpr double BODY_SHARE = 0.045;
};

} // namespace view::sceneAlert
