#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextFormat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::display {
class Image;
class TextField;
} // namespace platform::display
namespace platform::tween {
class Tween;
}
namespace view::sceneScreens::level::effects {
class MagicText;
}

namespace view::sceneAlert {

// A label-and-value row of a dialog: a left label, a right value that can count up with a
// tick and launch a floating "Level Up!" mark, an optional icon right of the value, and an
// optional background strip. It takes no touches.
class AlertBoxRow : public platform::display::Sprite {
public:
    static constexpr std::uint32_t TEXT_COLOUR = 0x4A1111;
    static constexpr const char* TEXT_FONT = "Heuristica Italic";
    static constexpr const char* BACKGROUND_TEXTURE = "paper-sep";
    static constexpr const char* LEVEL_UP_TEXT = "Level Up!";
    static constexpr const char* HIGH_SCORE_TEXT = "High Score!";
    static constexpr double MARK_SECONDS = 5;

    AlertBoxRow(controller::ControllerHub& cHub, double width, double height, bool showBg,
                const std::string& iconTextureName = {});
    ~AlertBoxRow() override;

    void updateLeftText(const std::string& text);
    void updateRightText(const std::string& text);
    // The count-up from start to end after the delay, linear; the caller puts it on its own
    // timeline. The value reaching the threshold launches the "Level Up!" mark once.
    std::shared_ptr<platform::tween::Tween> tweenRightText(int start, int end, double delay, double duration,
                                                           int threshold);
    void newHighScore();
    // Ends the count-up, clears the floating marks and releases every part. Safe twice.
    virtual void clearUp();

    int rightTextFieldValue() const { return _rightTextFieldValue; }
    void setRightTextFieldValue(double value) { _rightTextFieldValue = static_cast<std::int32_t>(value); }
    int tickCount() const { return _tickCount; }
    bool haveLevelledUp() const { return _haveLevelledUp; }
    const std::string& leftText() const;
    const std::string& rightText() const;
    bool showsBackground() const { return _showBG; }
    platform::display::Image* icon() const { return _icon; }
    const std::vector<sceneScreens::level::effects::MagicText*>& magicTexts() const { return _magicTexts; }
    int bgWidth() const { return _bgWidth; }
    int bgHeight() const { return _bgHeight; }

protected:
    platform::display::TextField* addRowText(double width, platform::text::HAlign align, double x);

    controller::ControllerHub& _cHub;
    int _bgWidth;
    int _bgHeight;

private:
    void updateRightTextTween();
    void addMagicText(const std::string& html);

    platform::display::TextField* _leftTextBox = nullptr;
    platform::display::TextField* _rightTextBox = nullptr;
    platform::display::Image* _icon = nullptr;
    std::int32_t _rightTextFieldValue = 0;
    std::int32_t _pointsUntilNextPrestige = 0;
    std::int32_t _tickCount = 0;
    bool _haveLevelledUp = false;
    bool _showBG;
    std::string _iconTextureName;
    std::vector<sceneScreens::level::effects::MagicText*> _magicTexts;
    std::shared_ptr<platform::tween::Tween> _countUp;
};

} // namespace view::sceneAlert
