/*
 * Builds the HTML strings shown in dialogs by joining small fragments: a run opening from
 * getHTMLString, a paragraph alignment, coloured text and line breaks. Most dialogs go through
 * titleFrame or postcard, while the rest lay out their runs themselves. Overloads taking game
 * objects only read the needed values and pass them to the overload taking plain values, where the
 * wording and the escaping of names live. Academy hints come from a constant table keyed by step.
 * No text is cached, but sizes and line spacing depend on SceneBaseAlertPanel and UIConfig, so
 * those must be set up before a text is requested.
 */
#include "lib/content/MessageLib.h"

#include "kestrin/items/Item.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "lib/UIConfig.h"
#include "utils/Locale.h"
#include "view/sceneAlert/SceneBaseAlertPanel.h"

#include <cmath>
#include <map>
#include <vector>

namespace lib::content {

using view::sceneAlert::SceneBaseAlertPanel;

namespace {

constexpr double LEADING_SHARE = 0.0075;
constexpr double ACADEMY_HINT_SCALE = 1.2;
constexpr const char* BREAK = "<br/>";
constexpr const char* CENTRED = "<p align='center'>";
constexpr const char* RIGHT_ALIGNED = "<p align='right'>";

// These three are functions and not constants, so each text picks up the panel sizes in force at
// the moment it is built.
int headerSize() { return SceneBaseAlertPanel::TEXT_HEADER_HEIGHT; }
int subHeaderSize() { return SceneBaseAlertPanel::TEXT_SUB_HEADER_HEIGHT; }
int bodySize() { return SceneBaseAlertPanel::TEXT_HEIGHT; }

// A count of zero or less gives an empty string.
std::string breaks(int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += BREAK;
    return out;
}

// The html argument goes in as it is, which lets callers pass nested markup. Plain names must
// therefore be escaped before they get here.
std::string inColor(const char* color, const std::string& html) {
    return std::string("<font color='") + color + "'>" + html + "</font>";
}

// The small font element is closed again at once, so text that follows returns to the size of the
// enclosing run.
std::string spacer(int count) {
    return "<font size='" + std::to_string(MessageLib::SPACER_SIZE) + "'>" + breaks(count) + "</font>";
}

// The frame most dialogs share: a centred title over a sub-header body.
std::string titleFrame(const std::string& title, int spacerBreaks, const std::string& body) {
    // The closing font tag ends the header run, so the body does not inherit its size or colour.
    // The text format and the centred paragraph stay open, as does the sub-header run in which the
    // body stands. Title and body are both inserted as HTML, so names in them must already be
    // escaped.
    return MessageLib::getHTMLString(headerSize()) + CENTRED + inColor(MessageLib::TITLE_COLOR, title) +
           spacer(spacerBreaks) + "</font>" + MessageLib::getHTMLString(subHeaderSize()) + body;
}

// The full stop is part of the result, so this fits only at the end of a sentence: a count of 5
// gives "5 diamond(s)."
std::string diamonds(int count) { return std::to_string(count) + " diamond(s)."; }

// The cost sentence must bring its own full stop, which it gets when it ends with diamonds(). The
// balance follows after one blank line.
std::string costAndBalance(const std::string& costSentence, int purseDiamonds) {
    return costSentence + breaks(2) + "You currently have " + diamonds(purseDiamonds);
}

// A header line in the title colour over a body run, as the academy postcards have it.
std::string postcard(const std::string& title, const std::string& text) {
    // Unlike titleFrame this leaves the header run open and nests the body run inside it. The two
    // breaks come after the body run is opened, so the gap has the body size and not the fixed
    // spacer size.
    return MessageLib::getHTMLString(headerSize()) + CENTRED + inColor(MessageLib::TITLE_COLOR, title) +
           MessageLib::getHTMLString(bodySize()) + breaks(2) + text;
}

// The pointers refer to string literals, which live as long as the program, so a hint owns no
// text. The strings are inserted as HTML without escaping; a literal ampersand or angle bracket in
// a new hint has to be written as an entity.
struct Hint {
    std::vector<const char*> paragraphs;
    const char* instruction; // none for the hints of one or two words
};

// Built on the first call and then shared by reference for the rest of the run. The keys are the
// step numbers given to getAcademyDialog and form two separate ranges, 2 to 14 and 101 to 122.
// Renumbering steps in the caller without changing the keys would show the wrong hint or none.
const std::map<int, Hint>& academyHints() {
    static const std::map<int, Hint> hints = {
        {2,
         {{"Welcome to the Academy! The aim of every stage is to clear all the cards from the table.",
           "You can take any open card that is one higher or one lower than your active card, the 8 of "
           "diamonds."},
          "Take the 9 of diamonds."}},
        {3, {{"Well done! The card you take always becomes your new active card."}, "Take the 10 of spades."}},
        {4,
         {{"Taking cards one after another earns bonus coins. They are paid when the stage is finished."},
          "Take the Jack."}},
        {5, {{"Taking that card uncovered another 10."}, "Take the 10."}},
        {6,
         {{"Stuck! The 3 does not fit on the 10, so you need a new active card."},
          "Tap the stock card beside the 10."}},
        {7, {{"The stock gave you a 4."}, "Take the 3."}},
        {8, {{"Keep going!"}, "Take the 2."}},
        {9, {{"Aces count both high and low: they fit on a 2 and on a King."}, "Take the Ace."}},
        {10, {{"Keep going!"}, "Take the King."}},
        {11, {{"Your coins are adding up nicely."}, "Take the Queen."}},
        {12, {{"That is a long run of cards!"}, "Take the Jack."}},
        {13, {{"Only one card is left."}, "Take the 10."}},
        {14, {{"Excellent!"}, nullptr}},
        {101,
         {{"Before each stage the shop screen lets you buy items and equip them.",
           "We have given you some gold to spend."},
          "Select the Sharpshooter item, then buy it."}},
        {102,
         {{"A bought item must be packed into an empty crate. Your two empty crates stand on the right."},
          "Equip the Sharpshooter with the equip button."}},
        {103,
         {{"Items make all the difference on the hard stages.", "Let us show you how they work."}, "Tap GO!"}},
        {104, {{"This stage mixes ordinary takes with special moves."}, "Take the 7 of hearts."}},
        {105, {{"The 7 is now your active card."}, "Take the 8 of clubs."}},
        {106, {{"A new card has been uncovered."}, "Take the 9."}},
        {107, {{"You need a new active card."}, "Tap the stock card beside the 9."}},
        {108, {{"The stock gave you a 3, which does not help."}, "Draw another stock card."}},
        {109, {{"The stock gave you an Ace."}, "Take the King."}},
        {110, {{"A Queen has been uncovered."}, "Take the Queen."}},
        {111, {{"Keep going!"}, "Take the Jack."}},
        {112, {{"You have found one of your two crates!"}, "Tap the crate card to open it."}},
        {113,
         {{"That was the empty crate, so remember to pack every crate in future.",
           "Your other crate is still on the table."},
          "Tap the crate card to open it."}},
        {114,
         {{"You found the Sharpshooter! It destroys a card of your choice."},
          "Tap the Sharpshooter at the bottom left, choose the target icon, then tap the 7."}},
        {115, {{"The 7 is gone, but the 5 does not fit either."}, "Draw another stock card."}},
        {116,
         {{"The stock is empty, but you can buy extra cards."},
          "Tap the red emergency button and add 5 extra stock cards."}},
        {117, {{"Your new stock cards are here."}, "Draw another stock card."}},
        {118, {{"That card does not help."}, "Draw another stock card."}},
        {119, {{"The stock gave you a 4."}, "Take the 5."}},
        {120, {{"Only one card is left, and it is a treasure card!"}, "Tap the treasure card."}},
        {121, {{"Well done!"}, nullptr}},
        {122, {{"Bye bye!"}, nullptr}},
    };
    return hints;
}

} // namespace

// A stage height of 720 gives 5.4 and so 5, while 768 gives 5.76 and so 6. Before UIConfig::init
// has run the height is 0 and so is the spacing.
int MessageLib::LEADING() { return static_cast<int>(std::lround(UIConfig::STAGE_HEIGHT * LEADING_SHARE)); }

// Opens a text format and a font element and closes neither, so the caller decides how far the run
// reaches. At a stage height of 800, a size of 20 with the default colour and font yields leading
// 6, size 20, Heuristica Regular and #630b0b. Colour and font are placed inside single quotes
// without escaping, so they must not contain one.
std::string MessageLib::getHTMLString(double fontSize, const std::string& colorString, const std::string& font) {
    // The font is matched by a part of its name, which covers both the regular and the italic
    // face. Other fonts get a leading of 0.
    const int leading = font.find("Heuristica") != std::string::npos ? LEADING() : 0;
    std::string html = "<textformat leading='" + std::to_string(leading) + "'><font ";
    // Compared before the cut to a whole number, so only exactly -1 omits the size; -1.5 would be
    // written as -1.
    if (fontSize != -1)
        html += "size='" + std::to_string(static_cast<int>(fontSize)) + "' ";
    html += "face='" + font + "' color='" + colorString + "'>";
    return html;
}

std::string MessageLib::getSceneButtonText(const std::string& messageKey) { return utils::Locale::getMsg(messageKey); }

// The words are fixed English and do not pass through the message table, unlike the button
// captions.
std::string MessageLib::getDifficultyDesc(int diff) {
    switch (diff) {
    case 1:
        return "Normal";
    case 2:
        return "Hard";
    case 3:
        return "Expert";
    default:
        return {};
    }
}

// Each input character is looked at once, so the ampersands added here are not escaped again
// within the same call. A second call would do so, turning &amp; into &amp;amp;, so a text must be
// escaped exactly once. Working byte by byte is fine for UTF-8, because bytes of longer characters
// are never equal to one of the five ASCII signs.
std::string MessageLib::escapeHTML(std::string_view text) {
    std::string out;
    // Only a starting size: the string grows when entities are added, for instance from one byte
    // to six for a double quote.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string MessageLib::getConfirmQuitDialog() {
    return titleFrame("Quit Expedition", 2, "Are you sure you want to quit?");
}

// canAfford only chooses the title, and cost and balance are shown either way. It is not worked
// out from the two amounts, so the caller must pass a flag that agrees with them.
std::string MessageLib::getConfirmUndoDialog(int undoCostDiamonds, int purseDiamonds, bool canAfford) {
    return titleFrame(canAfford ? "Undo Last Move?" : "Insufficient Diamonds for Undo!", 2,
                      costAndBalance("Undo will cost " + diamonds(undoCostDiamonds), purseDiamonds));
}

// The number of cards is written into the text, and the academy hint for step 116 repeats it. A
// change to the number sold has to reach both.
std::string MessageLib::getConfirmSalvageDialog(int salvageCostDiamonds, int purseDiamonds, bool canAfford) {
    return titleFrame(canAfford ? "Extra Stock Cards?" : "Insufficient Diamonds for Extra Cards!", 2,
                      costAndBalance("5 extra stock cards will cost " + diamonds(salvageCostDiamonds),
                                     purseDiamonds));
}

// There is no canAfford variant here: the same offer is shown whatever the balance, and the player
// compares the two amounts.
std::string MessageLib::getPurchaseCrateDialog(int costDiamonds, int purseDiamonds) {
    return titleFrame("New Supply Crate", 3,
                      costAndBalance("An extra supply crate will cost " + diamonds(costDiamonds), purseDiamonds));
}

// Only the diamonds of each purse are read, so a cost held in another currency would not appear in
// the text. The salvage, crate and map overloads work the same way.
std::string MessageLib::getConfirmUndoDialog(const kestrin::players::Purse& undoCost,
                                             const kestrin::players::Purse& currentPurse, bool canAfford) {
    return getConfirmUndoDialog(undoCost.diamonds(), currentPurse.diamonds(), canAfford);
}

std::string MessageLib::getConfirmSalvageDialog(const kestrin::players::Purse& salvageCost,
                                                const kestrin::players::Purse& currentPurse, bool canAfford) {
    return getConfirmSalvageDialog(salvageCost.diamonds(), currentPurse.diamonds(), canAfford);
}

std::string MessageLib::getPurchaseCrateDialog(const kestrin::players::Purse& cost,
                                               const kestrin::players::Purse& currentPurse) {
    return getPurchaseCrateDialog(cost.diamonds(), currentPurse.diamonds());
}

std::string MessageLib::getPurchaseMapDialog(const std::string& countryName, int costDiamonds, int purseDiamonds) {
    // Escaped once and used in both title and body, since titleFrame and costAndBalance insert
    // their arguments unchanged.
    const std::string name = escapeHTML(countryName);
    return titleFrame("Unlock " + name + "?", 3,
                      costAndBalance(name + " will cost " + diamonds(costDiamonds), purseDiamonds));
}

// Hands on the raw country name. Escaping it here as well would show entities to the player,
// because the overload called already does it.
std::string MessageLib::getPurchaseMapDialog(const kestrin::maps::Country& map,
                                             const kestrin::players::Purse& currentPurse) {
    return getPurchaseMapDialog(map.name(), map.cost().diamonds(), currentPurse.diamonds());
}

std::string MessageLib::getFacebookSignInSuccess(bool firstTime) {
    // The optional sentence ends with a space, so the sentence added next joins on without a
    // further test.
    std::string body = firstTime ? "Your diamond balance has been updated. " : "";
    body += "Invite more friends to join Velloran at any time, and compete with them for high scores.";
    return titleFrame("Thank you for signing-in!", 3, body);
}

std::string MessageLib::getNewFacebookIDDialog() {
    return titleFrame("New Facebook ID", 2,
                      std::string("This Facebook ID does not match the previous ID used to sign-in from this device.") +
                          breaks(2) +
                          "If you continue, any high scores stored on this device will be submitted to our server "
                          "under the new ID, and they may be merged with existing scores.");
}

// The body starts with four breaks at sub-header size, on top of the three fixed-size ones of the
// frame, so the gap under the title grows with the text size. The next three dialogs use the same
// layout.
std::string MessageLib::getConfirmRateThisAppAlertDialog() {
    return titleFrame("Rate This App", 3,
                      breaks(4) + "If you like this game then please rate it in the app store!" + breaks(2) +
                          "Click OK to visit the app store page and get your free reward!");
}

std::string MessageLib::getConfirmGetSlotsAlertDialog() {
    return titleFrame("Play Slots", 3,
                      breaks(4) + "Please try our Slots App!" + breaks(2) +
                          "Click OK to visit Slots in the app store and get your free reward!");
}

std::string MessageLib::getConfirmFacebookSigninAlertDialog() {
    return titleFrame("Facebook Sign-In", 3,
                      breaks(4) +
                          "Got a Facebook Account? Compete with your friends for the best score on each expedition!" +
                          breaks(2) + "Click OK, 'Sign-in', and get your free reward the first time you sign-in!");
}

std::string MessageLib::getConfirmFacebookInviteFriendsAlertDialog() {
    return titleFrame("Invite Facebook Friends", 3,
                      breaks(4) + "Invite your Facebook friends to play Velloran." + breaks(2) +
                          "Click OK, 'Invite Friends', and get your free reward the first time you invite some "
                          "friends!");
}

// An empty body still leaves the sub-header run open after the title and the spacer.
std::string MessageLib::getMenuDialog() { return titleFrame("Menu", 3, ""); }

std::string MessageLib::getSettingsDialog() { return titleFrame("Settings", 3, ""); }

// The text is the same for both values of the flag.
std::string MessageLib::getFacebookDialog(bool) { return titleFrame("Facebook", 3, ""); }

std::string MessageLib::getAdminDialog() {
    return titleFrame("Admin Settings", 1, "Erase the saved game and the settings, then start:");
}

std::string MessageLib::getGameInProgressDialog(const std::string& expeditionName, const std::string& countryName,
                                                int levelIndex, int numLevels, int difficulty) {
    // The zero-based index is raised by one for display: index 3 of 10 levels at difficulty 2
    // reads "Stage 4/10." with "(Hard difficulty)" on the next line. A difficulty outside 1 to 3
    // adds no word before "difficulty".
    const std::string where = escapeHTML(expeditionName) + ", " + escapeHTML(countryName) + ". Stage " +
                              std::to_string(levelIndex + 1) + "/" + std::to_string(numLevels) + "." + BREAK + "(" +
                              getDifficultyDesc(difficulty) + " difficulty)";
    // The place is set in the title colour at sub-header size, and the closing instruction then
    // switches to the smaller-text run of bodySize and back to the default colour.
    return titleFrame("Game In Progress", 2,
                      inColor(TITLE_COLOR, where) + spacer(3) + getHTMLString(bodySize()) +
                          "Click OK to continue this game.");
}

std::string MessageLib::getGameInProgressDialog(const kestrin::maps::Expedition& expedition) {
    // The country pointer may be null, so it is tested before its name is read. An expedition
    // without a country is passed on with an empty name.
    const std::string countryName = expedition.country() ? expedition.country()->name() : std::string();
    return getGameInProgressDialog(expedition.name(), countryName, expedition.levelIndex(),
                                   static_cast<int>(expedition.levels().size()), expedition.currentDifficulty());
}

std::string MessageLib::getPlayConfirmDialog(const kestrin::maps::Expedition& expedition) {
    return getPlayConfirmDialog(expedition.name());
}

// No alignment is set, so this title is not centred like those of titleFrame. The italic run holds
// nothing but one break before the sub-header run opens, so it affects only the height of that
// line. None of the three runs is closed.
std::string MessageLib::getPlayConfirmDialog(const std::string& expeditionName) {
    return getHTMLString(headerSize()) + inColor(TITLE_COLOR, escapeHTML(expeditionName)) + spacer(1) +
           getHTMLString(bodySize(), DEFAULT_COLOR, ITALIC_FONT) + BREAK + getHTMLString(subHeaderSize()) +
           "Would you like to attempt" + BREAK + "this expedition?" + spacer(3);
}

// Ends with an open body run that has no text of its own. Level 4 with 30 of 100 reads "Experience
// Level 4 (next 30/100)", in the default colour and not the title colour.
std::string MessageLib::cashierDialog(int level, int experience, int experienceGoal) {
    return getHTMLString(headerSize()) + CENTRED + "Experience Level " + std::to_string(level) + " (next " +
           std::to_string(experience) + "/" + std::to_string(experienceGoal) + ")" + breaks(2) +
           getHTMLString(bodySize());
}

// The level shown is the player's prestige, and the goal is asked from the player instead of being
// worked out here.
std::string MessageLib::cashierDialog(const kestrin::players::Player& player) {
    return cashierDialog(player.prestige(), player.experience(), player.getExpGoal());
}

// The rate is always stated for one diamond; a value of 50 gives "1 Diamond = 50 Gold".
std::string MessageLib::convertDiamondsDialog(int goldPerDiamond) {
    return getHTMLString(headerSize()) + CENTRED + "CONVERT DIAMONDS" + breaks(2) + getHTMLString(subHeaderSize()) +
           "How many would you like to convert?" + breaks(2) + "1 Diamond = " + std::to_string(goldPerDiamond) +
           " Gold";
}

// Name, price and description are all escaped here, so callers pass plain text, and markup in a
// description would appear literally. The count shown adds both stocks: 2 owned and 1 equipped
// read "3 owned".
std::string MessageLib::getShoppingDialog(const std::string& displayName, bool lightweight, int weight,
                                          const std::string& priceText, int owned, int equipped, bool durable,
                                          const std::string& description) {
    const std::string title = escapeHTML(displayName) + (lightweight ? " Lite" : "");
    // RIGHT_ALIGNED is wrapped in a std::string because two C strings cannot be joined with +. The
    // paragraph it opens replaces the centred alignment of the title for the details that follow.
    const std::string body =
        std::string(RIGHT_ALIGNED) + "Weight: " + std::to_string(weight) + "  Cost: " + escapeHTML(priceText) + BREAK +
        std::to_string(owned + equipped) + " owned" + getHTMLString(bodySize()) + BREAK +
        (durable ? "Multi-Use (purchase once and re-use)" : "Single-Use (purchase more as required)") + breaks(2) +
        getHTMLString(subHeaderSize()) + "Effects:" + BREAK + getHTMLString(bodySize()) + escapeHTML(description);
    return titleFrame(title, 3, body);
}

// Reads the item's own properties and takes the two counts from the caller, since the item is not
// asked how many copies a player has.
std::string MessageLib::getShoppingDialog(const kestrin::items::Item& item, int owned, int equipped) {
    return getShoppingDialog(item.displayName(), item.lightweight(), item.weight(), item.cost().toString(), owned,
                             equipped, item.durable(), item.description());
}

// The index is zero-based, so 0 of 5 gives "Stage 1/5 Completed!".
std::string MessageLib::getExpeditionLevelCompleteDialog(int levelIndex, int numLevels, int, int) {
    return getHTMLString(headerSize()) + CENTRED +
           inColor(TITLE_COLOR, "Stage " + std::to_string(levelIndex + 1) + "/" + std::to_string(numLevels) +
                                    " Completed!");
}

std::string MessageLib::getExpeditionLevelCompleteDialog(const kestrin::maps::Expedition& expedition,
                                                         int remainingItemsCount, int streakBonus) {
    return getExpeditionLevelCompleteDialog(expedition.levelIndex(), static_cast<int>(expedition.levels().size()),
                                            remainingItemsCount, streakBonus);
}

// The expedition is accepted for the sake of a matching call form, and the text names neither it
// nor the bonus.
std::string MessageLib::getExpeditionCompleteDialog(const kestrin::maps::Expedition&, int streakBonus) {
    return getExpeditionCompleteDialog(streakBonus);
}

std::string MessageLib::getExpeditionCompleteDialog(int) {
    return getHTMLString(headerSize()) + CENTRED + inColor(TITLE_COLOR, "Expedition Completed!");
}

// itemsUnlocked serves only as a yes or no, so 1 and 12 give the same sentence. The two optional
// notices are independent, and each brings its own leading blank line, so either can be absent
// without leaving a gap.
std::string MessageLib::getLevelUpDialog(int prestige, std::size_t itemsUnlocked, bool newCrate, int diamondsPaid) {
    std::string html = getHTMLString(headerSize()) + CENTRED +
                       inColor(TITLE_COLOR, "You are now Level " + std::to_string(prestige) + "!") +
                       getHTMLString(subHeaderSize()) + breaks(2) + "You have received " +
                       std::to_string(diamondsPaid) + " diamonds." + getHTMLString(bodySize());
    if (itemsUnlocked > 0)
        html += breaks(2) + "New items have been unlocked in the shop.";
    if (newCrate)
        html += breaks(2) + "A new supply crate is available to buy.";
    return html;
}

std::string MessageLib::getAcademyWelcomeDialog() {
    return postcard("Welcome to Velloran Academy!",
                    "The Countess will now explain the game basics in this two minute tutorial.");
}

std::string MessageLib::getAcademyHalfWayDialog() {
    return postcard("Stage Complete!", "The Countess will now explain some special moves and techniques.");
}

std::string MessageLib::getAcademyCompleteDialog() {
    return postcard("Congratulations!",
                    "You have graduated Vedovizud Iduroza and received the Rule Book item. When active, this item "
                    "will highlight legal moves for you.");
}

// The black pop-up colour replaces the default one, and no paragraph alignment is set.
std::string MessageLib::getTutorialDialog(const std::string& message) {
    return getHTMLString(subHeaderSize(), POPUP_COLOR) + message;
}

// The heading shares the size and colour of the message and is set apart only by its capitals and
// the fixed-size spacer.
std::string MessageLib::getAchievementDialog(const std::string& message) {
    return getHTMLString(subHeaderSize(), POPUP_COLOR) + "ACHIEVEMENT" + spacer(2) + message;
}

std::string MessageLib::getErrorDialog(const std::string& errorMessage) {
    return getHTMLString(subHeaderSize()) + CENTRED + errorMessage;
}

// Unlike getErrorDialog this sets no font run, so size, face and colour are left to whatever
// displays the text.
std::string MessageLib::getSimpleTextErrorDialog(const std::string& errorMessage) { return CENTRED + errorMessage; }

// A body size of 22 gives 26.4 and so 26. getAcademyDialog uses this same value, so code that
// measures hint text can rely on it.
int MessageLib::academyHintSize() { return static_cast<int>(bodySize() * ACADEMY_HINT_SCALE); }

// The hint run is nested inside a sub-header run, both white and both centred, and the hint's own
// size is the one that applies to its text. The frame is built before the lookup because it is
// returned even when the step has no hint.
std::string MessageLib::getAcademyDialog(int step) {
    std::string html = getHTMLString(subHeaderSize(), ACADEMY_COLOR) + CENTRED +
                       getHTMLString(academyHintSize(), ACADEMY_COLOR) + CENTRED;
    // Uses find because the table is constant, and a step such as 1 or 50 is expected to be
    // absent; at() would throw for it.
    const auto found = academyHints().find(step);
    if (found == academyHints().end())
        return html;
    const Hint& hint = found->second;
    for (std::size_t i = 0; i < hint.paragraphs.size(); ++i) {
        // Breaks go between paragraphs and not before the first, so a hint with one paragraph
        // starts right at the top. Step 2, with two paragraphs, gets one blank line between them.
        if (i > 0)
            html += breaks(2);
        html += hint.paragraphs[i];
    }
    // Steps 14, 121 and 122 have a null instruction, and appending a null C string would be
    // undefined behaviour, so this test must stay.
    if (hint.instruction) {
        // The colour stays open to the end: the instruction is the last thing in the text.
        html += breaks(2) + "<font color='" + ACADEMY_INSTRUCTION_COLOR + "'>" + hint.instruction;
    }
    return html;
}

} // namespace lib::content
