#pragma once

#include "controller/ControllerHub.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Velloran;

namespace model {
class Model;
}
namespace events {
class Event;
}
namespace kestrin::maps {
class Country;
}
namespace kestrin::items {
class Item;
}
namespace kestrin::bundles {
class Bundle;
}
namespace view::sceneScreens::map {
class MapButtonData;
}
namespace kestrin::quests {
class QuestEvent;
}
namespace kestrin::cards {
class Card;
}
namespace kestrin::effects {
class Effect;
}

namespace controller {

class ControllerHub;

// Turns taps into game-core calls and hub events, and owns the screen phase and the input
// lock. This holds the lock setter and the option and generic dialog answers; the start-up
// chain, screen switching and play handlers join it in their own files.
class MainController {
public:
    MainController(model::Model& model, ControllerHub& cHub);
    ~MainController();

    // Starts the start-up chain with the main class, which lends its frame rate, its GPU
    // display framework and its uncaught-error hook. Called once.
    void begin(Velloran& main);

    // Called by the current screen when its out- or in-animation has ended.
    void transitionOffComplete();
    void transitionOnComplete();
    // "Play" once the academy is done, and after the academy ends or is left: the saved game
    // decides the first screen.
    void startGameQuest();
    // "Play" before that, and the academy restart.
    void startGameTutorial();
    // The academy's second half.
    void continueTutorial();
    // Sends "play sound" with a sound name.
    void playSound(const std::string& soundName);
    // The map's corner banner once the free get-slots offer is taken.
    void showSlotsApp();
    // Opens a web address in a browser window; the app stays where it is.
    void openAppStore(const std::string& url);

    // The app's background and foreground, subscribed at the end of the chain.
    void applicationDeactivate();
    void applicationActivate();
    void onInvoke(const std::vector<std::string>& arguments);
    // Every error that no code catches: one debug-log line, and the app goes on.
    void errorHandler(const std::string& error);
    // Credits the diamonds of a free offer ("credit special bundle").
    void creditSpecialBundle(const events::Event& event);

    // Stores the lock level and tells every view to re-read it.
    void setLockdown(int lockType);

    // A settings switch or the undo dialog's "Don't Ask Me Again" box.
    void optionsToggle(int optionID);
    // Every "OK", "Close" or "Cancel" that only closes its dialog.
    void alertGenericOK();
    // "Cancel" of the undo confirmation.
    void alertCancelUndo();

    // --- Play loop: the level screen's taps and its animation reports ---
    // A tableau card was tapped: it is taken, or it is the target of the waiting effect.
    void tableauCardClick(const std::shared_ptr<kestrin::cards::Card>& card);
    void stockPileClick();
    // An effect icon was tapped: used at once, or made to wait for a target card.
    void effectClicked(const std::shared_ptr<kestrin::effects::Effect>& effect);
    // A tap beside the cards while an effect waited for its target.
    void cancelEffectClicked();
    // A crate opening ended on an item whose effect fires by itself.
    void effectInstantActivate(const std::shared_ptr<kestrin::effects::Effect>& effect);
    void itemIconClicked(const kestrin::items::Item* item);
    void effectPanelHelpClicked(const kestrin::items::Item* item);
    void undoClicked();
    void salvageClicked();
    // One level animation started, one ended.
    void animStarted();
    void animComplete();

    // --- The map, shop, packing, conversion and free-offer handlers ----------------------
    // Payloads they send: "show purchase country" a `kestrin::maps::Country*`, "confirm play"
    // a `kestrin::maps::Expedition*`, "show shopping alert" a `kestrin::items::ItemPtr`, the
    // four offer confirmations a `const kestrin::bundles::Bundle*`. A refused purchase
    // changes nothing, unlocks input and says why in a message dialog.

    // A country or expedition pin of the map.
    void mapButtonClicked(const view::sceneScreens::map::MapButtonData& mapButtonData);
    // The expedition postcard's "Yes" and "No".
    void alertConfirmPlayYes();
    void alertConfirmPlayNo();
    // "Purchase" of the country confirmation.
    void alertPurchaseMapYes(kestrin::maps::Country* country);
    // The grid-reward diamonds under expedition column 0 to 3 and beside difficulty row 0 to 2.
    void horizontalGridRewardButtonClicked(int column);
    void verticalGridRewardButtonClicked(int row);

    // An item row's buy and equip buttons, the item dialog's answers, and the crate slots.
    void itemPushAndHold(const std::shared_ptr<kestrin::items::Item>& item);
    void alertInventoryBuyItemYes(const std::shared_ptr<kestrin::items::Item>& item);
    void alertInventorySellItem(const std::shared_ptr<kestrin::items::Item>& item);
    void alertInventoryBuyItemNo(const std::shared_ptr<kestrin::items::Item>& item);
    void itemTap(const std::shared_ptr<kestrin::items::Item>& item);
    void itemPickedUpFromBackpack(const std::shared_ptr<kestrin::items::Item>& item);
    void lockedCrateTap();
    void alertPurchaseCrateYes();
    // The inventory's "GO!" and "Exit Shop", and its back key at the first stage of a run.
    void startLevel();
    void exitDirectShop();
    void quit();

    // The player panel's conversion: the dialog, then its "Convert" with the diamonds chosen.
    void alertShowConvertDiamondsAlert();
    void alertConvertDiamonds(int amount);

    // The offers menu: every "Get Diamonds" button opens it, its close cross closes it.
    void offersMenuClicked();
    void menuCloseClicked();

    // The free offers: each first shows its confirmation, whose "OK" calls the second.
    void alertIAPRateThisAppClicked(const kestrin::bundles::Bundle* bundle);
    void alertIAPGetSlotsClicked(const kestrin::bundles::Bundle* bundle);
    void alertIAPFacebookSignInClicked(const kestrin::bundles::Bundle* bundle);
    void alertIAPInviteFriendsClicked(const kestrin::bundles::Bundle* bundle);
    void alertSendToRateThisAppClicked(const kestrin::bundles::Bundle* bundle);
    void alertSendToGetSlotsClicked(const kestrin::bundles::Bundle* bundle);
    void alertSendToFacebookSignInClicked(const kestrin::bundles::Bundle* bundle);
    void alertSendToInviteFriendsClicked(const kestrin::bundles::Bundle* bundle);

    static constexpr const char* THANK_YOU_MESSAGE = "Thank you!<br><br>Your balance has been updated.";
    static constexpr const char* CHALLENGE_COMPLETED = "<br><br>This challenge has been completed!";
    // An academy purchase moves the guide on this long after it was made.
    static constexpr double ACADEMY_PURCHASE_STEP_DELAY = 0.4;

    // --- The menu, option, dialog and academy handlers ------------------------------------
    // Each closes its dialogs first, then calls the game core, and leaves a fixed lock.
    void menuTabClicked();
    void purseTabClicked();
    // The menu tab's social-network button: the sign-in offer until the first sign-in, then
    // the social menu.
    void facebookTabClicked();
    void cashierClicked();
    void settingsMenuClicked();
    void alertQuitGameClicked();
    void alertGameInProgressOK();
    // The tutorial and achievement pop-up's "...OK", with the quest event it showed.
    void alertTutorialOK(const kestrin::quests::QuestEvent& event);
    // The end-of-stage dialog's and the level-up dialog's ways on; each books the won stage
    // only while the game core still holds it.
    void alertOKLevelUp();
    void alertOKExpeditionFinished();
    void alertExpeditionReSupply();
    void alertConfirmRestartYes();
    // "Quit", "Undo Last Move" and "Add 5 Extra Stock Cards"; the dialogs offer the last two
    // only to a player who can pay.
    void alertConfirmQuitYes();
    void alertConfirmUndoYes();
    void alertConfirmSalvageYes();
    // The academy's postcards and its menu entries.
    void alertAcademyWelcomeOK();
    void alertAcademyHalfWayOK();
    void alertOKAcademyFinished();
    void alertQuitTutorialClicked();
    void replayTutorialClicked();

    // --- Debug builds only (Settings::DEBUG_MODE not 0): the admin menu and its resets ---
    // In a release build both do nothing at all.
    void adminClicked();
    // Erases the saved game and the preferences, then starts afresh: RESET_QUEST the quest,
    // RESET_DEMO the demonstration quest at DEMO_LEVEL, RESET_ACADEMY the academy.
    void resetProgress(int mode);
    static constexpr int RESET_QUEST = 0;
    static constexpr int RESET_DEMO = 1;
    static constexpr int RESET_ACADEMY = 2;
    static constexpr std::int32_t DEMO_LEVEL = 30;

    // The hint that fires as the map comes in after two hours with fewer diamonds than this.
    static constexpr std::int64_t NEED_DIAMONDS_AFTER_MS = 7200000;
    static constexpr int NEED_DIAMONDS_BELOW = 10;
    // Tutorial and achievement messages reach their pop-up this long after the core raised them.
    static constexpr double QUEST_FORWARD_DELAY = 1;
    static constexpr const char* AMBERTOFT = "ambertoft";
    static constexpr const char* GREECE = "Greece";
    static constexpr const char* EGYPT = "Egypt";

private:
    // Start-up chain: each answer is subscribed just before its request and unsubscribed as
    // it arrives.
    void loadBaseSettingsComplete();
    void loadLocaleComplete();
    void loadAssetsComplete();
    ControllerHub::ListenerId once(const char* type, void (MainController::*handler)());

    void setScreen(const std::string& newScreenName, int lockType, bool transitionOldScreenOff = true);
    void showCurrentScreen();
    void loadCountryAssets(const kestrin::maps::Country& country);
    void loadCountryAssetsComplete();
    // Begins or resumes the current stage; false, reporting nothing, when the core refuses.
    bool clientBeginLevel();
    void initialiseFacebookController();
    void runMapArrivalHints();
    void tutorialListener(const kestrin::quests::QuestEvent& event);
    void achievementListener(const kestrin::quests::QuestEvent& event);
    void forwardEvent(const kestrin::quests::QuestEvent& event);
    // The pop-up forwarders of the current game core, detached before it is rebuilt; the
    // forwards of its messages still waiting to be shown are dropped with them.
    void attachQuestListeners();
    void detachQuestListeners();
    // The admin menu's demonstration quest, on a core rebuilt from an empty slot.
    void startQuestDemo();

    // Play loop: the move paths, each run to its end before the next tap.
    void takeFromTableau(const std::shared_ptr<kestrin::cards::Card>& card);
    void takeFromStock();
    void useSpell(const std::shared_ptr<kestrin::effects::Effect>& effect,
                  const std::shared_ptr<kestrin::cards::Card>& optionalTarget);
    void undo();
    void takeSalvage();
    void tutorialContainerTest(const kestrin::cards::Card& card);
    void testNextStep();
    void winStage();
    void quitGame();
    // The lock of a stage that goes on: an effect still waiting for its target keeps only
    // the cards open.
    void unlockPlay(int lockType);
    // The tests of the play loop reach the paths that only dialogs call.
    friend struct MainControllerPlayAccess;

    // The map and shop handlers' shared steps.
    void refuse(const std::string& reason);
    // Takes a free offer once: marks it taken, saves the preferences and credits it, or says
    // that it was taken before; the thank-you or that message follows.
    void takeLinkOffer(const kestrin::bundles::Bundle* bundle, bool alreadyTaken,
                       void (model::Model::*markTaken)(bool));
    void showFacebookMenuFromOffer();

    model::Model& _model;
    ControllerHub& _cHub;
    Velloran* _main = nullptr;
    ControllerHub::ListenerId _chainListener = 0;
    ControllerHub::ListenerId _countryAssetsListener = 0;
    int _tutorialListenerToken = 0;
    int _achievementListenerToken = 0;
    // Set from a switch with transition until the old screen has reported its exit, so that a
    // late in-transition report of that old screen is not taken for the new screen's.
    bool _awaitingTransitionOff = false;
    // Set once a won stage has been shown, so that animations ending after it leave it alone;
    // every accepted move clears it.
    bool _stageWinShown = false;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
    // Lives as long as the current game core: delayed calls about that core's game are bound
    // to it, so that none reaches the core built after it.
    std::shared_ptr<char> _coreLife = std::make_shared<char>(0);
};

} // namespace controller
