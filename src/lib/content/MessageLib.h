#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrin::items {
class Item;
}
namespace kestrin::maps {
class Country;
class Expedition;
}
namespace kestrin::players {
class Player;
class Purse;
}

namespace lib::content {

// The HTML texts of every dialog, the difficulty names and the dialog button captions.
// Every text is built afresh from its arguments and the current text sizes of the dialog
// panels. Names are inserted as plain text, escaped; the messages of the error, tutorial
// and achievement texts are HTML already and are inserted unchanged, so a caller that puts
// outside text into one (a server's or a client's words) escapes it with `escapeHTML`.
class MessageLib {
public:
    static constexpr const char* DEFAULT_COLOR = "#630b0b";
    static constexpr const char* TITLE_COLOR = "#4a1111";
    static constexpr const char* POPUP_COLOR = "#000000";
    static constexpr const char* ACADEMY_COLOR = "#FFFFFF";
    static constexpr const char* ACADEMY_INSTRUCTION_COLOR = "#88FF88";
    static constexpr const char* DEFAULT_FONT = "Heuristica Regular";
    static constexpr const char* ITALIC_FONT = "Heuristica Italic";
    // Breaks between a title and its body are set at this fixed size, not scaled.
    static constexpr int SPACER_SIZE = 8;

    // Line spacing of texts in the "Heuristica" fonts: 0.0075 of the stage height, rounded.
    static int LEADING();

    // The opening of a run; a size of -1 leaves the size out, a fractional size is cut.
    static std::string getHTMLString(double fontSize = -1, const std::string& colorString = DEFAULT_COLOR,
                                     const std::string& font = DEFAULT_FONT);
    // A dialog button's caption through the message table, by its English text.
    static std::string getSceneButtonText(const std::string& messageKey);
    // "Normal", "Hard", "Expert" for 1 to 3; no text otherwise.
    static std::string getDifficultyDesc(int diff);
    // Plain text made safe for the dialogs' HTML.
    static std::string escapeHTML(std::string_view text);

    // Texts in the title frame. Amounts are diamond counts of the purses concerned.
    static std::string getConfirmQuitDialog();
    static std::string getConfirmUndoDialog(int undoCostDiamonds, int purseDiamonds, bool canAfford);
    static std::string getConfirmSalvageDialog(int salvageCostDiamonds, int purseDiamonds, bool canAfford);
    static std::string getPurchaseCrateDialog(int costDiamonds, int purseDiamonds);
    static std::string getConfirmUndoDialog(const kestrin::players::Purse& undoCost,
                                            const kestrin::players::Purse& currentPurse, bool canAfford);
    static std::string getConfirmSalvageDialog(const kestrin::players::Purse& salvageCost,
                                               const kestrin::players::Purse& currentPurse, bool canAfford);
    static std::string getPurchaseCrateDialog(const kestrin::players::Purse& cost,
                                              const kestrin::players::Purse& currentPurse);
    static std::string getPurchaseMapDialog(const std::string& countryName, int costDiamonds, int purseDiamonds);
    static std::string getPurchaseMapDialog(const kestrin::maps::Country& map,
                                            const kestrin::players::Purse& currentPurse);
    static std::string getFacebookSignInSuccess(bool firstTime);
    static std::string getNewFacebookIDDialog();
    static std::string getConfirmRateThisAppAlertDialog();
    static std::string getConfirmGetSlotsAlertDialog();
    static std::string getConfirmFacebookSigninAlertDialog();
    static std::string getConfirmFacebookInviteFriendsAlertDialog();
    static std::string getMenuDialog();
    static std::string getSettingsDialog();
    static std::string getFacebookDialog(bool onMapScreen);
    // The debug build's admin menu.
    static std::string getAdminDialog();
    // `levelIndex` counts from 0; `difficulty` is 1 to 3.
    static std::string getGameInProgressDialog(const std::string& expeditionName, const std::string& countryName,
                                               int levelIndex, int numLevels, int difficulty);
    static std::string getGameInProgressDialog(const kestrin::maps::Expedition& expedition);

    // Texts in other forms.
    static std::string getPlayConfirmDialog(const std::string& expeditionName);
    static std::string getPlayConfirmDialog(const kestrin::maps::Expedition& expedition);
    static std::string cashierDialog(int level, int experience, int experienceGoal);
    static std::string cashierDialog(const kestrin::players::Player& player);
    static std::string convertDiamondsDialog(int goldPerDiamond);
    // `priceText` is the item's price in the purse text form.
    static std::string getShoppingDialog(const std::string& displayName, bool lightweight, int weight,
                                         const std::string& priceText, int owned, int equipped, bool durable,
                                         const std::string& description);
    // `owned` copies at home, `equipped` copies packed.
    static std::string getShoppingDialog(const kestrin::items::Item& item, int owned, int equipped);
    // The item count and the bonus are the panel's; they do not change the text.
    static std::string getExpeditionLevelCompleteDialog(int levelIndex, int numLevels, int remainingItemsCount,
                                                        int streakBonus);
    static std::string getExpeditionLevelCompleteDialog(const kestrin::maps::Expedition& expedition,
                                                        int remainingItemsCount, int streakBonus);
    static std::string getExpeditionCompleteDialog(int streakBonus);
    static std::string getExpeditionCompleteDialog(const kestrin::maps::Expedition& expedition, int streakBonus);
    static std::string getLevelUpDialog(int prestige, std::size_t itemsUnlocked, bool newCrate, int diamonds);
    static std::string getAcademyWelcomeDialog();
    static std::string getAcademyHalfWayDialog();
    static std::string getAcademyCompleteDialog();
    static std::string getTutorialDialog(const std::string& message);
    static std::string getAchievementDialog(const std::string& message);
    static std::string getErrorDialog(const std::string& errorMessage);
    static std::string getSimpleTextErrorDialog(const std::string& errorMessage);

    // The academy guide's hint for a step; the frame alone for a step without one.
    static std::string getAcademyDialog(int step);
    // The body size of the academy hints: 1.2 times the dialog body size, cut.
    static int academyHintSize();
};

} // namespace lib::content
