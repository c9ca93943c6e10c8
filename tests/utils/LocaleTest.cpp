/*
 * Loads locale documents through the XML parser and the locale loader and reads the messages back
 * by id, while the text decoding is checked by calling it directly. The message table is static,
 * so the fixture empties it around each test. The test of the shipped files also empties it before
 * each language, or a caption missing from one file would be hidden by the entry from the file
 * before.
 */
#include "lib/content/LocaleLib.h"
#include "utils/Locale.h"
#include "utils/XmlUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using lib::content::LocaleLib;
using utils::Locale;

namespace {

class LocaleTest : public ::testing::Test {
protected:
    void SetUp() override { Locale::clear(); }
    void TearDown() override { Locale::clear(); }

    // A failed parse is reported with the parser's error but leaves just this helper; the calling
    // test runs on with nothing loaded.
    static void load(const std::string& xml) {
        std::string error;
        auto doc = utils::XmlUtil::parse(xml, "locale_xx.xml", nullptr, error);
        ASSERT_TRUE(doc) << error;
        LocaleLib::setupLocale(doc->document_element());
    }
};

TEST_F(LocaleTest, DecodesFormUrlEncodedTexts) {
    // Literal blanks and line breaks at the ends are trimmed before plus signs turn into spaces.
    // That order lets "  Vendi+per+  " keep its final space, which trimming afterwards would lose.
    struct Case {
        const char* encoded;
        const char* decoded;
    } cases[] = {
        {"Please+wait...", "Please wait..."},
        {"%C2%A6", "\xC2\xA6"},
        {"\n+\n", " "},
        {"  Vendi+per+  ", "Vendi per "},
        {"1%2B1", "1+1"},           // a plus written as its triple stays a plus
        {"S%c3%ac", "S\xC3\xAC"},   // lower-case hex digits
        {"100%", "100%"},           // a percent sign without two hex digits stays
        {"%zz%4", "%zz%4"},
        {"%FF", "\xEF\xBF\xBD"},    // a byte that is not UTF-8 becomes U+FFFD
        {"%C3", "\xEF\xBF\xBD"},    // a cut-off sequence too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(LocaleLib::decode(c.encoded), c.decoded);
    }
}

TEST_F(LocaleTest, ReadsOnlyMessagesUnderMessagesUnderTheRoot) {
    load(R"(<locale id="x" code="en" description="d">
              <messages>
                <message id="Cancel">Annulla</message>
                <message>no id</message>
                <message id="Dup">first</message>
                <message id="Dup">second</message>
                <group><message id="Nested">x</message></group>
              </messages>
              <message id="Stray">x</message>
              <other><messages><message id="Deep">x</message></messages></other>
            </locale>)");
    EXPECT_EQ(Locale::getMsg("Cancel"), "Annulla");
    // A later message with the same id replaces the earlier one, and the message without an id
    // does not stop the load.
    EXPECT_EQ(Locale::getMsg("Dup"), "second");
    // The path has to match exactly: one level too deep (Nested), one too high (Stray) and a
    // messages element below another element (Deep) are all ignored.
    EXPECT_FALSE(Locale::hasMsg("Nested") || Locale::hasMsg("Stray") || Locale::hasMsg("Deep"));
}

TEST_F(LocaleTest, LookupFillsNumberedPlaceholders) {
    const std::string bar = Locale::PLACEHOLDER_MARKER;
    Locale::setMsg("two", "a" + bar + "0 b" + bar + "1");
    Locale::setMsg("onlyOne", "x" + bar + "1 y");
    Locale::setMsg("twice", bar + "0 and " + bar + "0");
    Locale::setMsg("unfilled", "keep " + bar + "2");
    EXPECT_EQ(Locale::getMsg("two", {"A", "B"}), "aA bB");
    // The number picks the argument by its index, so marker 1 takes "second" although marker 0
    // does not occur.
    EXPECT_EQ(Locale::getMsg("onlyOne", {"first", "second"}), "xsecond y");
    // An argument fills the first occurrence of its placeholder and no further one.
    EXPECT_EQ(Locale::getMsg("twice", {"Z"}), "Z and " + bar + "0");
    EXPECT_EQ(Locale::getMsg("unfilled", {"a"}), "keep " + bar + "2");
    EXPECT_EQ(Locale::getMsg("OK"), "OK") << "an id without an entry comes back unchanged";
    // Arguments are not filled into an id that has no entry, even when the id itself contains a
    // placeholder.
    EXPECT_EQ(Locale::getMsg("missing " + bar + "0", {"x"}), "missing " + bar + "0");
}

TEST_F(LocaleTest, TheShippedLocalesCarryEveryCaption) {
    const char* captions[] = {"OK", "Cancel", "Yes", "No", "Close", "Player", "Settings", "Quit/Restart Expedition",
                              "Get Diamonds and Special Offers", "Convert Diamonds to Gold", "Feedback/Support E-Mail",
                              "Replay Tutorial", "-", "+", "Convert", "Invite Friends", "Update Scores", "Sign-In",
                              "Sign-Out", "Unlock Crate", "Get Diamonds", "Undo Last Move", "Quit",
                              "Restart Expedition", "Quit Expedition", "...OK", "Sell for "};
    for (const char* code : {LocaleLib::ENGLISH, LocaleLib::ITALIAN, LocaleLib::SPANISH}) {
        SCOPED_TRACE(code);
        Locale::clear();
        std::ifstream in(std::string(VELLORAN_ASSETS) + "/" + LocaleLib::fileName(code));
        ASSERT_TRUE(in);
        std::stringstream text;
        text << in.rdbuf();
        load(text.str());
        for (const char* caption : captions)
            EXPECT_TRUE(Locale::hasMsg(caption)) << caption;
        if (std::string(code) == LocaleLib::ENGLISH) {
            EXPECT_EQ(Locale::getMsg("Sell for "), "Sell for ");
        }
    }
    // Spanish comes last in the list and is still loaded after the loop, so these lookups depend
    // on the order of the languages.
    EXPECT_EQ(Locale::getMsg("Sell for "), "Vender por ");
    EXPECT_EQ(Locale::getMsg("Sign-In"), "Iniciar sesi\xC3\xB3n");
}

} // namespace
