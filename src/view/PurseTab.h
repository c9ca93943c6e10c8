#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace model {
class Model;
}
namespace platform::display {
class Image;
class TextField;
class TouchEvent;
}
namespace platform::tween {
class Tween;
}

namespace view {

// The balance bar across the top of the map, inventory and level screens: gold, streak, the
// stage's streak bonus (counting up to a new value), diamonds, the player level and a dial of
// the experience toward the next level. A tap opens the purse.
class PurseTab : public platform::display::Sprite {
public:
    static constexpr const char* BAR_TEXTURE = "topNav";
    static constexpr const char* NEEDLE_TEXTURE = "indicatorxp";
    static constexpr const char* FONT = "Kepler Std Semibold";
    static constexpr std::uint32_t TEXT_COLOUR = 0xEDD6A0;
    static constexpr double TEXT_SIZE_OF_HEIGHT = 0.4;
    static constexpr double TEXT_RAISE_OF_HEIGHT = 0.13;
    static constexpr double SLIDE_SECONDS = 0.2;
    // The bonus counts by one every this many seconds, the whole count at most this long.
    static constexpr double COUNT_SECONDS_PER_UNIT = 0.02;
    static constexpr double COUNT_MAX_SECONDS = 5;
    // The needle: -80 degrees at the start of a level, +80 at its goal.
    static constexpr double NEEDLE_START_DEGREES = -80;
    static constexpr double NEEDLE_DEGREES_PER_PERCENT = 1.6;
    static constexpr double NEEDLE_SECONDS = 0.7;
    static constexpr double NEEDLE_AMPLITUDE = 4;
    static constexpr double NEEDLE_PERIOD = 0.3;

    enum Field { GOLD, STREAK, BONUS, DIAMONDS, LEVEL, FIELD_COUNT };

    PurseTab(model::Model& model, controller::ControllerHub& cHub);
    ~PurseTab() override;

    // The shown bonus, which trails the player's while it counts.
    int bonusValue() const { return _bonusValue; }
    void setBonusValue(int value);

    // Unsubscribes, stops every tween and releases the pictures. Safe to call twice.
    void clearUp();

    platform::display::Image* bar() const { return _bar; }
    platform::display::Image* needle() const { return _needle; }
    platform::display::TextField* field(Field f) const { return _fields[f]; }
    // The angle the needle turns to for the player's experience, in whole degrees.
    static int needleDegrees(int experience, int goal);

private:
    void build();
    void balanceUpdate();
    void bonusUpdate(int bonus);
    void stopCount();
    void touchUpdate();
    void onTouch(platform::display::TouchEvent& event);
    void show(Field f, const std::string& text);

    model::Model& _model;
    controller::ControllerHub& _cHub;
    platform::display::Image* _bar = nullptr;
    platform::display::Image* _needle = nullptr;
    std::array<platform::display::TextField*, FIELD_COUNT> _fields{};
    int _bonusValue = 0;
    bool _built = false;
    bool _clearedUp = false;
    std::shared_ptr<platform::tween::Tween> _count;
    std::shared_ptr<platform::tween::Tween> _turn;
    std::shared_ptr<platform::tween::Tween> _slide;
    std::array<controller::ControllerHub::ListenerId, 2> _listeners{};
};

} // namespace view
