// The main controller's map, shop, packing, conversion and free-offer handlers.

#include "controller/MainController.h"

#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/Bundle.h"
#include "kestrin/items/Item.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "kestrin/players/Shop.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "lib/SoundEffectsLib.h"
#include "lib/content/MessageLib.h"
#include "model/Model.h"
#include "platform/tween/Clock.h"
#include "util/WebAnalyticsTracker.h"
#include "view/sceneScreens/map/MapButtonData.h"

#include <array>
#include <string>

namespace controller {

using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using events::SoundEvent;
using kestrin::items::ItemPtr;
using lib::GamePhase;
using lib::LockLib;
using lib::SoundEffectsLib;
using lib::content::MessageLib;
using util::WebAnalyticsTracker;

namespace {

kestrin::GameState& game() { return kestrin::GameState::instance(); }

// Sends one user-action event to the analytics. Label and value are optional: the link offers send
// the action alone, a crate purchase sends all three.
void track(const std::string& action, const std::optional<std::string>& label = std::nullopt,
           const std::optional<double>& value = std::nullopt) {
    WebAnalyticsTracker::getWebAnalyticsTracker().sendEventTracking(WebAnalyticsTracker::CATEGORY_USER_ACTION, action,
                                                                    label, value);
}

// Only exactly 1 takes the singular: 1 gives "1 diamond", while 0 gives "0 diamonds" and 5 gives
// "5 diamonds".
std::string plural(int n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Why the core refused to sell a country. Names go into the message's HTML escaped.
std::string countryRefusal(const kestrin::maps::Country& country) {
    // The callers build this text before they try to buy, and drop it if the purchase succeeds.
    // The reasons are tested in order, and the last one is not tested at all: a country that is
    // neither owned nor locked is taken to be too expensive.
    const std::string name = MessageLib::escapeHTML(country.name());
    if (country.purchased()) return name + " is already yours.";
    if (!country.isUnlocked()) return name + " is not open yet: complete the country before it first.";
    return "You need " + plural(country.cost().diamonds(), "diamond", "diamonds") + " to buy " + name +
           ", and you have " + std::to_string(game().player().purse().diamonds()) + ".";
}

std::string itemRefusal(const kestrin::items::Item& item) {
    const std::string name = MessageLib::escapeHTML(item.displayName());
    // The level is tested before the price. An item with requirement 5 gives "can be bought from
    // level 5" at prestige 4; at prestige 5 the test fails and the price is named instead.
    if (item.requirement() > game().player().prestige())
        return name + " can be bought from level " + std::to_string(item.requirement()) + ".";
    return "You cannot afford " + name + ": it costs " + item.cost().toString() + ".";
}

// The caller passes the price in, so the message names the same price that the purchase was tried
// at. A full depot is reported first, since no number of diamonds would help there.
std::string crateRefusal(const kestrin::players::Purse& price) {
    const auto& depot = game().player().depot();
    if (depot.numCrates() >= depot.maxCrates()) return "No further crate can be bought at your level.";
    return "You need " + plural(price.diamonds(), "diamond", "diamonds") + " to unlock a crate, and you have " +
           std::to_string(game().player().purse().diamonds()) + ".";
}

} // namespace

// The common end of a failed purchase. Input is unlocked before the message is sent, so a caller
// must not rely on its own lock after this, and should return at once.
void MainController::refuse(const std::string& reason) {
    setLockdown(LockLib::UNLOCKED);
    _cHub.dispatchEvent(CoreEvent(CoreEvent::GENERAL_ERROR, reason));
}

// --- The world map -----------------------------------------------------------------------

void MainController::mapButtonClicked(const view::sceneScreens::map::MapButtonData& mapButtonData) {
    auto& core = game();
    // The button carries a map of either kind, and the cast decides which: a country is bought or
    // opened, an expedition is offered for play. A null map, or one of another kind, fails both
    // casts and leaves even the input lock alone.
    if (auto* country = dynamic_cast<kestrin::maps::Country*>(mapButtonData.map())) {
        setLockdown(LockLib::LOCKED);
        if (!country->purchased()) {
            // The lock stays on while the purchase question is open; alertPurchaseMapYes lifts it
            // if the answer is yes but the purchase fails.
            _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_PURCHASE_COUNTRY, country));
            return;
        }
        // Pins of locked countries are off; a stale tap on one changes nothing.
        if (!core.selectCountry(country)) {
            setLockdown(LockLib::UNLOCKED);
            return;
        }
        // Input stays locked when the loading starts. The country is already the selected one by
        // then.
        loadCountryAssets(*country);
    } else if (auto* expedition = dynamic_cast<kestrin::maps::Expedition*>(mapButtonData.map())) {
        setLockdown(LockLib::LOCKED);
        // The expedition is selected at its difficulty before the player confirms. That is why
        // alertConfirmPlayYes has only to change the screen.
        if (!core.selectExpedition(expedition, mapButtonData.diff())) {
            setLockdown(LockLib::UNLOCKED);
            return;
        }
        _cHub.dispatchEvent(GameEvent(GameEvent::CONFIRM_PLAY, expedition));
    }
}

void MainController::alertConfirmPlayYes() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    setScreen(GamePhase::INVENTORY_SCREEN, LockLib::UNLOCKED);
}

// Gives input back but does not undo the selection made in mapButtonClicked; the next tap on a pin
// replaces it.
void MainController::alertConfirmPlayNo() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    setLockdown(LockLib::UNLOCKED);
}

void MainController::alertPurchaseMapYes(kestrin::maps::Country* country) {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    if (!country) {
        setLockdown(LockLib::UNLOCKED);
        return;
    }
    // Composed before buyOnce(), so it describes the state in which the purchase was tried.
    const std::string refusal = countryRefusal(*country);
    if (!country->buyOnce()) {
        refuse(refusal);
        return;
    }
    track("Map Purchased", country->name());
    playSound(SoundEffectsLib::PURCHASE_ITEM);
    // Input is open only for the balance refresh and is locked again below, before the country's
    // assets load.
    setLockdown(LockLib::UNLOCKED);
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    game().selectCountry(country);
    setLockdown(LockLib::LOCKED);
    loadCountryAssets(*game().currentCountry());
}

// The column is the index of an expedition in the current country. With no country, or a column
// outside the list, the tap is ignored.
void MainController::horizontalGridRewardButtonClicked(int column) {
    const auto* country = game().currentCountry();
    if (!country || column < 0 || column >= static_cast<int>(country->expeditions().size())) return;
    const auto& expedition = *country->expeditions()[static_cast<std::size_t>(column)];
    std::string message = "Complete '" + MessageLib::escapeHTML(expedition.name()) +
                          "' on all 3 difficulty levels to earn this diamond.";
    // Completion at expert stands for all three difficulty levels here, so only then is the
    // completed note added.
    if (expedition.completedDifficulty() == kestrin::maps::Map::DIFF_EXPERT) message += CHALLENGE_COMPLETED;
    _cHub.dispatchEvent(CoreEvent(CoreEvent::GENERAL_ERROR, message));
}

void MainController::verticalGridRewardButtonClicked(int row) {
    static constexpr std::array<const char*, 3> ROW_PLACE = {"top", "middle", "bottom"};
    const auto* country = game().currentCountry();
    // Rows count from 0 at the top. Both the place name and the difficulty come from the row, so
    // anything outside 0 to 2 must be turned away before the array is read.
    if (!country || row < 0 || row >= static_cast<int>(ROW_PLACE.size())) return;
    // Difficulties count from 1, hence row + 1: row 2 asks for the name of difficulty 3 and calls
    // it the "bottom" row.
    std::string message = "Complete all 4 expeditions on '" + MessageLib::getDifficultyDesc(row + 1) +
                          "' difficulty (the " + ROW_PLACE[static_cast<std::size_t>(row)] +
                          " row) to earn this diamond.";
    // The same shift by one: row 1 stands for difficulty 2, so it is complete once the country's
    // completed difficulty is 2 or higher.
    if (country->completedDifficulty() > row) message += CHALLENGE_COMPLETED;
    _cHub.dispatchEvent(CoreEvent(CoreEvent::GENERAL_ERROR, message));
}

// --- Shop and packing --------------------------------------------------------------------

void MainController::itemPushAndHold(const ItemPtr& item) {
    // The lock holds while the shopping alert is open. The buy, sell and decline handlers below
    // each lift it.
    setLockdown(LockLib::LOCKED);
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_SHOPPING_ALERT, item));
}

void MainController::alertInventoryBuyItemYes(const ItemPtr& item) {
    if (!item) {
        alertGenericOK();
        return;
    }
    // Taken before the purchase, while the player's level and purse are still those the shop will
    // judge.
    const std::string refusal = itemRefusal(*item);
    const bool bought = game().shop().purchaseItem(item->name());
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    if (!bought) {
        refuse(refusal);
        return;
    }
    track("Item Purchased", item->name());
    playSound(SoundEffectsLib::PURCHASE_ITEM);
    setLockdown(LockLib::UNLOCKED);
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_ITEMS));
    // In the academy a purchase completes a step, which is announced after a delay. Passing
    // _coreLife ties the call to the present core: detachQuestListeners replaces that pointer, and
    // a step still waiting for the old core is then dropped instead of reaching the new one.
    if (game().isAcademy())
        platform::tween::Clock::main().delayedCall(
            ACADEMY_PURCHASE_STEP_DELAY, [this] { _cHub.dispatchEvent(GameEvent(GameEvent::UPDATE_ACADEMY_STEP)); },
            _coreLife);
}

void MainController::alertInventorySellItem(const ItemPtr& item) {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    // Selling with no copy on a shelf changes nothing, as the shop says.
    if (item) {
        game().shop().sellItem(item->name());
        track("Item Sold", item->name());
    }
    setLockdown(LockLib::UNLOCKED);
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_ITEMS));
}

// Nothing was bought, so the item list is redrawn but the balance is not.
void MainController::alertInventoryBuyItemNo(const ItemPtr&) {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    setLockdown(LockLib::UNLOCKED);
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_ITEMS));
}

void MainController::itemTap(const ItemPtr& item) {
    auto& player = game().player();
    // The item goes into the first free slot. NO_SLOT means the depot is full, and it must never
    // reach packItem as if it were a slot number.
    const std::int32_t slot = player.depot().getFirstEmptySlot();
    // With every slot full nothing is packed, but the list is redrawn and the sound plays.
    if (item && slot != kestrin::players::Depot::NO_SLOT) player.packItem(item->name(), slot);
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_ITEMS));
    playSound(SoundEffectsLib::PACK_ITEM);
    // Sent at once, unlike the delayed step after a purchase, and also when nothing could be
    // packed.
    if (game().isAcademy()) _cHub.dispatchEvent(GameEvent(GameEvent::UPDATE_ACADEMY_STEP));
}

void MainController::itemPickedUpFromBackpack(const ItemPtr& item) {
    // Unpacked by unique ID, not by name as in packing: several copies of one item can share a
    // name, and the one picked up is the one to remove.
    if (item) game().player().unpackItem(item->uniqueID());
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_ITEMS));
    playSound(SoundEffectsLib::UNPACK_ITEM);
}

void MainController::lockedCrateTap() { _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_PURCHASE_CRATE)); }

void MainController::alertPurchaseCrateYes() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    // The price of the crate being bought, read before the purchase makes the next one dearer.
    const auto price = game().shop().getPurchaseCrateCost();
    // Uses the price read above, so the refusal and the tracking below agree on one figure.
    const std::string refusal = crateRefusal(price);
    if (!game().shop().purchaseCrate()) {
        refuse(refusal);
        return;
    }
    track("Crate Purchased", std::to_string(price.diamonds()), price.diamonds());
    playSound(SoundEffectsLib::PURCHASE_ITEM);
    // lockedCrateTap takes no lock, so success has none to lift; only the refusal path unlocks.
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_ITEMS));
}

void MainController::startLevel() {
    // The inventory offers its start only within the weight limit; a stage the core still
    // refuses leaves the player where they are, with input back.
    if (!clientBeginLevel()) {
        setLockdown(LockLib::UNLOCKED);
        return;
    }
    // The level screen comes only after the core has begun the stage, since it has to show that
    // stage.
    setScreen(GamePhase::LEVEL_SCREEN, LockLib::UNLOCKED);
    if (game().isAcademy()) {
        // The inventory's academy alert is removed before the level's own is shown, and the step
        // update comes last so that it applies to the new alert.
        _cHub.dispatchEvent(GameEvent(GameEvent::HIDE_ACADEMY_ALERT));
        _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_LEVEL_ACADEMY_ALERT));
        _cHub.dispatchEvent(GameEvent(GameEvent::UPDATE_ACADEMY_STEP));
    }
}

void MainController::exitDirectShop() { setScreen(GamePhase::MAP_SCREEN, LockLib::UNLOCKED); }

void MainController::quit() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    quitGame();
}

// --- Diamond conversion ------------------------------------------------------------------

void MainController::alertShowConvertDiamondsAlert() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _cHub.dispatchEvent(CoreEvent(CoreEvent::SHOW_CONVERT_DIAMONDS_ALERT));
}

void MainController::alertConvertDiamonds(int amount) {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    // The shop refuses an amount beyond the diamonds held, changing nothing.
    game().shop().purchaseGold(amount);
    // Reached after a refused amount too: the refreshes then show the unchanged figures, and no
    // message is given.
    setLockdown(LockLib::UNLOCKED);
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_ITEMS));
}

// --- Offers menu and free offers ---------------------------------------------------------

void MainController::offersMenuClicked() {
    setLockdown(LockLib::LOCKED);
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_PURCHASE_MENU));
}

// Counterpart of offersMenuClicked: clears the menu and lifts the lock taken there.
void MainController::menuCloseClicked() {
    _cHub.dispatchEvent(GameEvent(GameEvent::CLEAR_PURCHASE_MENU));
    setLockdown(LockLib::UNLOCKED);
}

// This and the next three handlers only open an offer's dialog, with the bundle attached to the
// event. Nothing is marked or credited until the player accepts.
void MainController::alertIAPRateThisAppClicked(const kestrin::bundles::Bundle* bundle) {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::SHOW_RATE_THIS_APP_ALERT, {}, bundle));
}

void MainController::alertIAPGetSlotsClicked(const kestrin::bundles::Bundle* bundle) {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::SHOW_GET_SLOTS_ALERT, {}, bundle));
}

void MainController::alertIAPFacebookSignInClicked(const kestrin::bundles::Bundle* bundle) {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::SHOW_FACEBOOK_SIGN_IN_ALERT, {}, bundle));
}

void MainController::alertIAPInviteFriendsClicked(const kestrin::bundles::Bundle* bundle) {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::SHOW_INVITE_FRIENDS_ALERT, {}, bundle));
}

// Pays a link offer at most once. The caller supplies the current flag and the setter for that
// same flag; the two must match, or the offer could be paid again. Only a null bundle unlocks
// input here; the other two paths end with a message and leave the lock as it was.
void MainController::takeLinkOffer(const kestrin::bundles::Bundle* bundle, bool alreadyTaken,
                                   void (model::Model::*markTaken)(bool)) {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _cHub.dispatchEvent(GameEvent(GameEvent::CLEAR_PURCHASE_MENU));
    if (!bundle) {
        setLockdown(LockLib::UNLOCKED);
        return;
    }
    if (alreadyTaken) {
        // A confirmation left open twice, or a second tap, must not pay the offer again.
        _cHub.dispatchEvent(CoreEvent(CoreEvent::GENERAL_ERROR, "You have taken this offer already."));
        return;
    }
    (_model.*markTaken)(true);
    // The flag is saved before the credit. If the program stops between the two, the offer is lost
    // and not paid a second time.
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::SAVE_DATA));
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::CREDIT_SPECIAL_BUNDLE, bundle));
    _cHub.dispatchEvent(CoreEvent(CoreEvent::GENERAL_ERROR, THANK_YOU_MESSAGE));
}

void MainController::alertSendToRateThisAppClicked(const kestrin::bundles::Bundle* bundle) {
    // The flag is read as an argument, before takeLinkOffer sets it, so the first tap passes false
    // and is paid and a later one passes true. The store page opens and the click is tracked in
    // either case.
    takeLinkOffer(bundle, _model.hasRatedApp(), &model::Model::setHasRatedApp);
    openAppStore(lib::Settings::RATE_THIS_APP_URL);
    track("Rate This App Click");
}

void MainController::alertSendToGetSlotsClicked(const kestrin::bundles::Bundle* bundle) {
    takeLinkOffer(bundle, _model.hasGotSlots(), &model::Model::setHasGotSlots);
    openAppStore(lib::Settings::SLOTS_LINK_URL);
    track("Slots Link Click");
}

// Shared by the sign-in and invitation offers. Neither uses its bundle, because accepting only
// leads to the Facebook menu and earns nothing yet.
void MainController::showFacebookMenuFromOffer() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _cHub.dispatchEvent(GameEvent(GameEvent::CLEAR_PURCHASE_MENU));
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_FACEBOOK_MENU));
}

// Their offers are credited by the first sign-in and the first completed invite.
void MainController::alertSendToFacebookSignInClicked(const kestrin::bundles::Bundle*) { showFacebookMenuFromOffer(); }

void MainController::alertSendToInviteFriendsClicked(const kestrin::bundles::Bundle*) { showFacebookMenuFromOffer(); }

} // namespace controller
