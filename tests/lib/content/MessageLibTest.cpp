/*
 * Compares the HTML of MessageLib's dialogs with complete expected strings. The fixture fixes what
 * the texts depend on, namely the stage, the width of the message box and an empty message table;
 * the constants and title() then rebuild the openings for the resulting sizes. Most dialogs are
 * called with plain numbers and names first. The last test passes game objects instead and expects
 * the same strings, so the plain calls serve as its reference.
 */
#include "lib/UIConfig.h"
#include "lib/content/MessageLib.h"
#include "utils/Locale.h"
#include "view/sceneAlert/SceneBaseAlertPanel.h"

#include <gtest/gtest.h>

using lib::content::MessageLib;
using view::sceneAlert::SceneBaseAlertPanel;

namespace {

// A 1280 x 800 stage (leading 6) and a 640-pixel message box (sizes 51, 38 and 28).
class MessageLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        lib::UIConfig::init(1280, 800, 213);
        SceneBaseAlertPanel::setTextSizes(640);
        utils::Locale::clear();
    }
    // The message table is shared by the whole program. Without this, the translation that the
    // caption test adds would still be there for whatever runs next.
    void TearDown() override { utils::Locale::clear(); }
};

// These are the openings for the three text sizes. They leave their tags open, as the dialogs do,
// so an expected string must not be tidied up by adding closing tags.
const std::string HEADER = "<textformat leading='6'><font size='51' face='Heuristica Regular' color='#630b0b'>";
const std::string SUB = "<textformat leading='6'><font size='38' face='Heuristica Regular' color='#630b0b'>";
const std::string BODY = "<textformat leading='6'><font size='28' face='Heuristica Regular' color='#630b0b'>";
const std::string CENTRED = "<p align='center'>";

// Builds the opening that most two-part dialogs share: a centred title in the darker colour, a gap
// made of line breaks at size 8, and then the switch to the sub-header size. The caller gives the
// number of breaks because it differs between dialogs: 2 for the undo question, 3 for a crate, 1
// for the admin settings. The last closing tag before SUB ends the header's font, while the
// centred paragraph stays open.
std::string title(const std::string& text, int spacerBreaks) {
    std::string spacer;
    for (int i = 0; i < spacerBreaks; ++i)
        spacer += "<br/>";
    return HEADER + CENTRED + "<font color='#4a1111'>" + text + "</font><font size='8'>" + spacer + "</font></font>" +
           SUB;
}

TEST_F(MessageLibTest, TextSizesComeFromTheMessageBox) {
    EXPECT_EQ(SceneBaseAlertPanel::TEXT_HEADER_HEIGHT, 51);
    EXPECT_EQ(SceneBaseAlertPanel::TEXT_SUB_HEADER_HEIGHT, 38);
    EXPECT_EQ(SceneBaseAlertPanel::TEXT_HEIGHT, 28);
    // The same 33 appears as the inner text size in the AcademyHints test.
    EXPECT_EQ(MessageLib::academyHintSize(), 33);
    EXPECT_EQ(MessageLib::LEADING(), 6);
}

TEST_F(MessageLibTest, RunOpenings) {
    EXPECT_EQ(MessageLib::getHTMLString(), "<textformat leading='6'><font face='Heuristica Regular' color='#630b0b'>");
    // The size is cut to a whole number and not rounded, 20.9 to 20, and this face gets a leading
    // of 0 in place of the stage's 6.
    EXPECT_EQ(MessageLib::getHTMLString(20.9, "#000000", "Kepler Std Semibold"),
              "<textformat leading='0'><font size='20' face='Kepler Std Semibold' color='#000000'>");
    EXPECT_EQ(MessageLib::getHTMLString(12, "#FFFFFF", "Heuristica Italic"),
              "<textformat leading='6'><font size='12' face='Heuristica Italic' color='#FFFFFF'>");
}

TEST_F(MessageLibTest, GoldenTextsWithNumbersAndNames) {
    // The calls run while this table is being filled, so all of them see the state left by SetUp,
    // and the loop further down has nothing to do but compare.
    struct Case {
        const char* name;
        // Numbers are passed raw. Stage indexes count from zero, so index 1 of 4 reads "Stage 2/4"
        // and index 2 of 5 reads "Stage 3/5". The two counts of an item are added, 2 + 1 giving "3
        // owned", and the flag after them chooses between the multi-use and the single-use line.
        // For an undo the last flag picks the title, the question or the one about insufficient
        // diamonds, while the sentences with cost and balance keep the same form.
        std::string actual;
        // Some arguments leave no trace in the text and are expected not to: the 3 and the 400 of
        // the completed stage, the 900 of the completed expedition, and the flag of the Facebook
        // dialog, whose two results must be equal. The level-up text adds its sentences about new
        // items and the crate just when there are some.
        std::string expected;
    } cases[] = {
        {"unaffordable undo", MessageLib::getConfirmUndoDialog(2, 1, false),
         title("Insufficient Diamonds for Undo!", 2) +
             "Undo will cost 2 diamond(s).<br/><br/>You currently have 1 diamond(s)."},
        {"affordable undo", MessageLib::getConfirmUndoDialog(1, 7, true),
         title("Undo Last Move?", 2) + "Undo will cost 1 diamond(s).<br/><br/>You currently have 7 diamond(s)."},
        {"salvage", MessageLib::getConfirmSalvageDialog(3, 0, false),
         title("Insufficient Diamonds for Extra Cards!", 2) +
             "5 extra stock cards will cost 3 diamond(s).<br/><br/>You currently have 0 diamond(s)."},
        {"crate", MessageLib::getPurchaseCrateDialog(10, 12),
         title("New Supply Crate", 3) +
             "An extra supply crate will cost 10 diamond(s).<br/><br/>You currently have 12 diamond(s)."},
        {"country", MessageLib::getPurchaseMapDialog("Egypt", 25, 4),
         title("Unlock Egypt?", 3) + "Egypt will cost 25 diamond(s).<br/><br/>You currently have 4 diamond(s)."},
        {"game in progress", MessageLib::getGameInProgressDialog("Mt. Olympus", "Greece", 1, 4, 2),
         title("Game In Progress", 2) +
             "<font color='#4a1111'>Mt. Olympus, Greece. Stage 2/4.<br/>(Hard difficulty)</font>"
             "<font size='8'><br/><br/><br/></font>" +
             BODY + "Click OK to continue this game."},
        {"lightweight item", MessageLib::getShoppingDialog("Barometer II", true, 2, "150gp", 2, 1, false,
                                                           "Reveals entire tableau for 2 seconds"),
         title("Barometer II Lite", 3) + "<p align='right'>Weight: 2  Cost: 150gp<br/>3 owned" + BODY +
             "<br/>Single-Use (purchase more as required)<br/><br/>" + SUB + "Effects:<br/>" + BODY +
             "Reveals entire tableau for 2 seconds"},
        {"durable item", MessageLib::getShoppingDialog("Rulebook", false, 1, "5d ", 1, 0, true, "Shows moves"),
         title("Rulebook", 3) + "<p align='right'>Weight: 1  Cost: 5d <br/>1 owned" + BODY +
             "<br/>Multi-Use (purchase once and re-use)<br/><br/>" + SUB + "Effects:<br/>" + BODY + "Shows moves"},
        {"level up, nothing new", MessageLib::getLevelUpDialog(7, 0, false, 3),
         HEADER + CENTRED + "<font color='#4a1111'>You are now Level 7!</font>" + SUB +
             "<br/><br/>You have received 3 diamonds." + BODY},
        {"level up, items and crate", MessageLib::getLevelUpDialog(8, 2, true, 5),
         HEADER + CENTRED + "<font color='#4a1111'>You are now Level 8!</font>" + SUB +
             "<br/><br/>You have received 5 diamonds." + BODY +
             "<br/><br/>New items have been unlocked in the shop.<br/><br/>A new supply crate is available to buy."},
        {"stage complete", MessageLib::getExpeditionLevelCompleteDialog(2, 5, 3, 400),
         HEADER + CENTRED + "<font color='#4a1111'>Stage 3/5 Completed!</font>"},
        {"expedition complete", MessageLib::getExpeditionCompleteDialog(900),
         HEADER + CENTRED + "<font color='#4a1111'>Expedition Completed!</font>"},
        {"cashier", MessageLib::cashierDialog(4, 120, 300),
         HEADER + CENTRED + "Experience Level 4 (next 120/300)<br/><br/>" + BODY},
        {"conversion", MessageLib::convertDiamondsDialog(250),
         HEADER + CENTRED + "CONVERT DIAMONDS<br/><br/>" + SUB +
             "How many would you like to convert?<br/><br/>1 Diamond = 250 Gold"},
        {"postcard", MessageLib::getPlayConfirmDialog("Athens"),
         HEADER + "<font color='#4a1111'>Athens</font><font size='8'><br/></font>" +
             "<textformat leading='6'><font size='28' face='Heuristica Italic' color='#630b0b'><br/>" + SUB +
             "Would you like to attempt<br/>this expedition?<font size='8'><br/><br/><br/></font>"},
        {"sign-in again", MessageLib::getFacebookSignInSuccess(false),
         title("Thank you for signing-in!", 3) +
             "Invite more friends to join Velloran at any time, and compete with them for high scores."},
        {"first sign-in", MessageLib::getFacebookSignInSuccess(true),
         title("Thank you for signing-in!", 3) +
             "Your diamond balance has been updated. Invite more friends to join Velloran at any time, and "
             "compete with them for high scores."},
        {"menu", MessageLib::getMenuDialog(), title("Menu", 3)},
        {"admin", MessageLib::getAdminDialog(),
         title("Admin Settings", 1) + "Erase the saved game and the settings, then start:"},
        {"facebook on any screen", MessageLib::getFacebookDialog(true), MessageLib::getFacebookDialog(false)},
        {"achievement", MessageLib::getAchievementDialog("Streak of 10!"),
         "<textformat leading='6'><font size='38' face='Heuristica Regular' color='#000000'>ACHIEVEMENT"
         "<font size='8'><br/><br/></font>Streak of 10!"},
        {"error keeps the caller's breaks", MessageLib::getErrorDialog("Line one<br/>Line two"),
         SUB + CENTRED + "Line one<br/>Line two"},
        {"load failure", MessageLib::getSimpleTextErrorDialog("Download error (x)."),
         "<p align='center'>Download error (x)."},
        {"academy welcome", MessageLib::getAcademyWelcomeDialog(),
         HEADER + CENTRED + "<font color='#4a1111'>Welcome to Velloran Academy!</font>" + BODY +
             "<br/><br/>The Countess will now explain the game basics in this two minute tutorial."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST_F(MessageLibTest, NamesAreEscapedIntoTheHtml) {
    // The replacement is done once per character: the ampersand that starts a new entity is not
    // escaped again, or the player would see the entity's code in place of the character.
    EXPECT_EQ(MessageLib::escapeHTML("<b>Tom & 'Jerry'</b> \"x\""),
              "&lt;b&gt;Tom &amp; &#39;Jerry&#39;&lt;/b&gt; &quot;x&quot;");
    const std::string map = MessageLib::getPurchaseMapDialog("<font size='99'>X</font>", 1, 1);
    // The quotes inside the name are replaced as well, so this exact text cannot occur any more.
    // The check after it finds the same name again as harmless visible text in the title.
    EXPECT_EQ(map.find("size='99'"), std::string::npos);
    EXPECT_NE(map.find("Unlock &lt;font size=&#39;99&#39;&gt;X&lt;/font&gt;?"), std::string::npos);
    const std::string item = MessageLib::getShoppingDialog("A&B", false, 1, "1gp", 0, 0, false, "<i>x</i>");
    EXPECT_NE(item.find("A&amp;B"), std::string::npos);
    EXPECT_NE(item.find("&lt;i&gt;x&lt;/i&gt;"), std::string::npos);
    EXPECT_NE(MessageLib::getPlayConfirmDialog("R&D").find("R&amp;D"), std::string::npos);
    EXPECT_NE(MessageLib::getGameInProgressDialog("a<b", "c>d", 0, 3, 1).find("a&lt;b, c&gt;d."), std::string::npos);
}

TEST_F(MessageLibTest, DifficultyNames) {
    // 0 and 4 lie just outside the range 1 to 3 and give an empty name, not an error.
    const std::pair<int, const char*> cases[] = {{0, ""}, {1, "Normal"}, {2, "Hard"}, {3, "Expert"}, {4, ""}};
    for (const auto& [diff, name] : cases)
        EXPECT_EQ(MessageLib::getDifficultyDesc(diff), name) << diff;
}

TEST_F(MessageLibTest, CaptionsPassThroughTheMessageTable) {
    EXPECT_EQ(MessageLib::getSceneButtonText("Undo Last Move"), "Undo Last Move");
    // The English caption is itself the key of the table: with no entry it comes back unchanged,
    // and with one the translation replaces it.
    utils::Locale::setMsg("Undo Last Move", "Annulla ultima mossa");
    EXPECT_EQ(MessageLib::getSceneButtonText("Undo Last Move"), "Annulla ultima mossa");
}

TEST_F(MessageLibTest, AcademyHints) {
    // Two centred white runs, one inside the other, the outer at the sub-header size and the inner
    // at the hint size. The hints put their words straight after this frame.
    const std::string frame = "<textformat leading='6'><font size='38' face='Heuristica Regular' color='#FFFFFF'>" +
                              CENTRED +
                              "<textformat leading='6'><font size='33' face='Heuristica Regular' color='#FFFFFF'>" +
                              CENTRED;
    // Steps without words give the bare frame. That includes 123 and 200, which come after the
    // farewell at 122, so a step past the end is no error.
    for (int step : {0, 1, 15, 50, 100, 123, 200})
        EXPECT_EQ(MessageLib::getAcademyDialog(step), frame) << step;
    EXPECT_EQ(MessageLib::getAcademyDialog(14), frame + "Excellent!");
    EXPECT_EQ(MessageLib::getAcademyDialog(121), frame + "Well done!");
    EXPECT_EQ(MessageLib::getAcademyDialog(122), frame + "Bye bye!");
    const std::string green = "<br/><br/><font color='#88FF88'>";
    for (int step = 2; step <= 120; ++step) {
        // The jump makes the loop check 2 to 13 and 101 to 120. Step 14 must be left out because
        // its single word has no green instruction, and the body goes on with 101 in the same
        // pass.
        if (step == 14)
            step = 101;
        SCOPED_TRACE(step);
        const std::string hint = MessageLib::getAcademyDialog(step);
        // With position 0, rfind can match at the very start and nowhere else, so this tests that
        // the hint begins with the frame.
        ASSERT_EQ(hint.rfind(frame, 0), 0u);
        const auto instruction = hint.rfind(green);
        ASSERT_NE(instruction, std::string::npos);
        // An instruction that began right at the end of the frame would have no explanation before
        // it, hence greater and not greater or equal.
        EXPECT_GT(instruction, frame.size()) << "a hint explains before it instructs";
        EXPECT_EQ(hint.find("<font", instruction + green.size()), std::string::npos) << "the instruction is last";
    }
    EXPECT_NE(MessageLib::getAcademyDialog(2).find("Take the 9 of diamonds."), std::string::npos);
    EXPECT_NE(MessageLib::getAcademyDialog(116).find("add 5 extra stock cards"), std::string::npos);
}

} // namespace

#include "kestrin/items/ItemRegister.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Level.h"
#include "platform/storage/LocalStore.h"
#include "support/TempDir.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"

namespace {

// Checks that the overloads taking game objects pick the right values out of them. The expected
// side calls the plain overload with the numbers written out, so a wrong field shows up as a
// different text; the layout itself is covered by the golden texts.
TEST_F(MessageLibTest, GameCoreArgumentsGiveTheSameTexts) {
    const auto dir = testsupport::freshTestDir("velloran-texts");
    // The data directory is set before init, so that the game starts from an empty directory of
    // the test and not from a saved game elsewhere.
    platform::storage::LocalStore::setDataDirectory(dir);
    auto& game = kestrin::GameState::instance();
    game.init("");
    const auto lite = game.itemRegister().lookupItem("*Barometer_2");
    ASSERT_TRUE(lite);
    // The item supplies the name, the lite mark, the weight 1, the cost text and the description,
    // while the two counts are still passed by the caller.
    EXPECT_EQ(MessageLib::getShoppingDialog(*lite, 2, 1),
              MessageLib::getShoppingDialog("Barometer II", true, 1, "2100gp", 2, 1, false, lite->description()));
    EXPECT_NE(MessageLib::getShoppingDialog(*lite, 2, 1).find("Barometer II Lite"), std::string::npos);
    // The second number of a purse is its diamonds, the amount these dialogs show: a cost of 2
    // against a balance of 1. The 500 in the first place must not turn up in the texts.
    const kestrin::players::Purse cost(0, 2), purse(500, 1);
    EXPECT_EQ(MessageLib::getConfirmUndoDialog(cost, purse, false), MessageLib::getConfirmUndoDialog(2, 1, false));
    EXPECT_EQ(MessageLib::getConfirmSalvageDialog(cost, purse, true), MessageLib::getConfirmSalvageDialog(2, 1, true));
    EXPECT_EQ(MessageLib::getPurchaseCrateDialog(cost, purse), MessageLib::getPurchaseCrateDialog(2, 1));
    const kestrin::players::Player& player = game.player();
    EXPECT_EQ(MessageLib::cashierDialog(player),
              MessageLib::cashierDialog(player.prestige(), player.experience(), player.getExpGoal()));

    kestrin::maps::Country greece("Greece");
    greece.setCost(kestrin::players::Purse(0, 25));
    // The country takes over the expedition, and the pointer returned is a borrowed one, so greece
    // has to stay alive for as long as olympus is used. The levels are handed to the expedition in
    // the same way.
    auto* olympus = greece.addExpedition(std::make_unique<kestrin::maps::Expedition>("Mt. Olympus", &greece, 2));
    for (const char* stage : {"Olympus 1", "Olympus 2", "Olympus 3", "Olympus 4"})
        olympus->addLevel(std::make_unique<kestrin::maps::Level>(stage, olympus, std::vector<std::int32_t>{101}, 0));
    // With four levels added, index 1 stands for stage 2 of 4, and difficulty 2 reads as Hard.
    // These are the values 1, 4 and 2 in the plain call below.
    olympus->setLevelIndex(1);
    olympus->setCurrentDifficulty(2);
    EXPECT_EQ(MessageLib::getGameInProgressDialog(*olympus),
              MessageLib::getGameInProgressDialog("Mt. Olympus", "Greece", 1, 4, 2));
    EXPECT_EQ(MessageLib::getPurchaseMapDialog(greece, purse), MessageLib::getPurchaseMapDialog("Greece", 25, 1));
    EXPECT_EQ(MessageLib::getPlayConfirmDialog(*olympus), MessageLib::getPlayConfirmDialog("Mt. Olympus"));
    EXPECT_EQ(MessageLib::getExpeditionLevelCompleteDialog(*olympus, 2, 300),
              MessageLib::getExpeditionLevelCompleteDialog(1, 4, 2, 300));
    EXPECT_EQ(MessageLib::getExpeditionCompleteDialog(*olympus, 300), MessageLib::getExpeditionCompleteDialog(300));
    // The store is pointed away from the directory before the directory is deleted, so that
    // nothing is written to a path that is gone.
    platform::storage::LocalStore::setDataDirectory({});
    std::filesystem::remove_all(dir);
}

} // namespace
