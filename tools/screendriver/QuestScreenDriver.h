#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

class Velloran;

#include "platform/geom/Point.h"

namespace platform::display {
class DisplayObject;
class Sprite;
}
namespace platform::runtime {
class Runtime;
}
namespace view {
class SceneView;
}
namespace view::sceneAlert {
class SceneBaseAlertPanel;
}
namespace view::elements::sceneButton {
class SceneButton;
}
namespace view::sceneScreens::inventory {
class InventoryScreen;
class ItemWideSprite;
}
namespace view::sceneScreens::level {
class LevelScreen;
}
namespace view::sceneScreens::map {
class MapScreen;
}

namespace screendriver {

// What the screens did not do as the driver expected, with what was on screen instead.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays the real app, running in this process, through its screens as a player would: taps of
// the headless driver on the places that the screens' own layout gives, on the fixed clock.
// It decides as the quest driver's greedy player does (the same choices of expedition, items
// and moves) and makes each choice by taps: the start screen's Play, the academy by its
// pointer, the map's pins and the expedition postcard, the shop's rows, item dialog, crates
// and GO, the cards and the stock of each stage, the end-of-stage panels, and a lost stage's
// restart by the menu tab, the main menu and its confirmation. Every message that comes over
// a screen is read and closed by its OK.
class QuestScreenDriver {
public:
    // Runs one frame of the app on the fixed clock.
    using Frame = std::function<void()>;

    struct Counts {
        std::int64_t frames = 0;
        int taps = 0;
        int stagesWon = 0;
        int stagesLost = 0;
        int expeditionsCompleted = 0;
    };

    // Time given to a screen to answer a tap before the driver reports it.
    static constexpr double ANSWER_SECONDS = 10;
    // A start for the game core's clock that runs use (2027-01-04 09:00 UTC).
    static constexpr std::int64_t CLOCK_START = 1799053200000;

    // The game core's clock starts at `clockStart` (milliseconds since the Unix epoch) and moves
    // by a fixed step per deal, not per frame, so that every deal of a run can be repeated.
    QuestScreenDriver(platform::runtime::Runtime& runtime, Velloran& main, Frame frame, std::int64_t clockStart);
    ~QuestScreenDriver();
    QuestScreenDriver(const QuestScreenDriver&) = delete;
    QuestScreenDriver& operator=(const QuestScreenDriver&) = delete;

    // The start screen's Play, once the start screen stands.
    void tapPlay();
    // A new player's academy, from the welcome postcard to the graduation postcard's OK; ends
    // on the quest's map.
    void playAcademy();
    // From the map: the expedition's country pin (bought through its confirmation first when
    // it is not yet the player's), its pin at the difficulty, and the postcard's "Yes"; ends in
    // the shop.
    void chooseExpedition(const std::string& expedition, int difficulty);
    // The greedy player's next expedition, chosen on the map.
    void chooseNextExpedition();

    // The shop and packing screen. Each waits for the screen's answer and raises DriverError
    // when it does not come.
    void buyItem(const std::string& name);
    void sellItem(const std::string& name);
    void packItem(const std::string& name);
    void unpackItem(const std::string& name);
    // Taps the first slot for sale and the confirmation's "Unlock Crate"; false when no slot
    // is for sale or the player cannot pay.
    bool buyCrateSlot();
    // Taps GO; true when the stage follows.
    bool tapGo();
    // The greedy player's shopping and packing, then what it unpacks of an overweight load.
    void shopGreedily();

    // Plays the stage on screen by taps to its end: true when won and answered through the
    // end-of-stage panels; false when stuck, and then restarted.
    bool playStage();
    // From the shop to the map: every stage of the current expedition, lost ones again.
    void playExpedition();
    // From a stage: the menu tab's circle, the main menu's "Quit/Restart Expedition" and its
    // confirmation's "Restart Expedition"; ends in the shop before the expedition's first stage.
    void restartStage();

    // Waits on the fixed clock.
    void seconds(double s);
    // Runs frames until `done`, at most `limit` seconds; tells whether it came.
    bool until(const std::function<bool()>& done, double limit = ANSWER_SECONDS);
    // Reads and closes every message with a single OK that stands over the screen.
    void answerMessages();

    view::SceneView& root() const;
    view::sceneScreens::map::MapScreen* map() const;
    view::sceneScreens::inventory::InventoryScreen* inventory() const;
    view::sceneScreens::level::LevelScreen* level() const;
    const Counts& counts() const { return _counts; }
    // Told of each step the run takes (a stage begun, won or lost, an expedition chosen).
    void setProgress(std::function<void(const std::string&)> progress) { _progress = std::move(progress); }
    // Where the screenshots of `screenshot` go; none are taken while it is empty.
    void setScreenshotDirectory(const std::string& dir) { _screenshots = dir; }
    void screenshot(const std::string& name) const;

private:
    void frame();
    void report(const std::string& step) const;
    void play(const std::string& script);
    void tapAt(const platform::display::DisplayObject& object, double settle);
    // Whether a tap on the object's centre reaches it, nothing standing over it.
    bool reachable(const platform::display::Sprite& object) const;
    // Reads the messages over the screen first, then taps.
    void tapOn(const platform::display::DisplayObject& object, double settle = 0.3);
    // Taps until the answer comes, reading a message that came meanwhile; false when it never does.
    bool tapUntil(const std::function<platform::display::DisplayObject*()>& object,
                  const std::function<bool()>& answered);
    void waitFor(const std::function<bool()>& done, const std::string& what, double limit = ANSWER_SECONDS);
    void waitForPhase(const char* phase);
    void waitUntilUnlocked(const std::string& what);
    view::sceneAlert::SceneBaseAlertPanel& panel(const char* name) const;
    // The dialog button of a panel whose caption begins with `caption` (an English text).
    view::elements::sceneButton::SceneButton* captioned(const char* panelName, const std::string& caption) const;
    void pressCaptioned(const char* panelName, const std::string& caption);
    // Drags the item list until the row of the item stands whole in view.
    view::sceneScreens::inventory::ItemWideSprite& rowOf(const std::string& name);
    void tapItemDialogButton(const std::string& name, const char* button);
    // Where the academy pointer's point is: below its centre when it is not turned.
    platform::geom::Point pointerTip() const;
    void tapPointer();
    void answerEndOfStage();

    platform::runtime::Runtime& _runtime;
    Velloran& _main;
    Frame _frame;
    Counts _counts;
    std::int64_t _clockReads = 0;
    std::string _screenshots;
    std::function<void(const std::string&)> _progress;
};

} // namespace screendriver
