/*
 * Feeds markup and plain strings to the parser and compares the resulting paragraphs and runs with
 * literal values. Every call passes the format from base(), so a run that differs from it took the
 * difference from a tag, and a run that matches it shows that a closed tag no longer applies.
 */
#include "platform/text/HtmlText.h"

#include <gtest/gtest.h>

using namespace platform::text;

namespace {

// Leading is left at its default, which DialogMarkup expects to be 0 once the textformat tag has
// closed.
TextFormat base() {
    TextFormat f;
    f.font = "Heuristica Regular";
    f.size = 20;
    f.colour = 0xFFFFFF;
    f.hAlign = HAlign::LEFT;
    return f;
}

std::string joined(const TextParagraph& p) {
    std::string out;
    for (const TextRun& r : p.runs) out += r.text;
    return out;
}

} // namespace

TEST(HtmlTextTest, DialogMarkup) {
    const auto paragraphs = HtmlText::parse(
        "<textformat leading='6'><font size='24' face='Kepler Std Semibold' color='#4a1111'>Level Up!</font>"
        "<br><br><p align='center'>Gold <b>120</b> &amp; 5 &lt;diamonds&gt;</p></textformat>tail",
        base());
    // The title ends at the first break, the empty line at the second, then come the centred block
    // and the tail. This stops the test on a mismatch, because the indexing below would run past a
    // shorter vector.
    ASSERT_EQ(paragraphs.size(), 4u);
    const TextRun& title = paragraphs[0].runs[0];
    EXPECT_EQ(title.text, "Level Up!");
    EXPECT_EQ(title.size, 24);
    EXPECT_EQ(title.font, "Kepler Std Semibold");
    EXPECT_EQ(title.colour, 0x4A1111u);
    EXPECT_EQ(paragraphs[0].leading, 6);
    EXPECT_EQ(joined(paragraphs[1]), ""); // the empty line between the two breaks
    EXPECT_EQ(paragraphs[2].align, HAlign::CENTER);
    EXPECT_EQ(joined(paragraphs[2]), "Gold 120 & 5 <diamonds>");
    // The bold tag splits the line into "Gold ", "120" and " & 5 <diamonds>"; a decoded entity
    // starts no run of its own.
    ASSERT_EQ(paragraphs[2].runs.size(), 3u);
    EXPECT_TRUE(paragraphs[2].runs[1].bold);
    EXPECT_FALSE(paragraphs[2].runs[2].bold);
    EXPECT_EQ(paragraphs[2].runs[0].colour, 0xFFFFFFu); // back to the field's own colour
    EXPECT_EQ(paragraphs[3].align, HAlign::LEFT);
    EXPECT_EQ(joined(paragraphs[3]), "tail");
    EXPECT_EQ(paragraphs[3].leading, 0);
}

TEST(HtmlTextTest, ToleratesBrokenAndUnknownMarkup) {
    // Unknown entities stay as written, while &#65; (decimal) and &#x42; (hexadecimal) become A
    // and B. A tag that never closes its bracket is kept as text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<i>kept</i> text", "kept text"},
        {"a &bogus; b &#65;&#x42;", "a &bogus; b AB"},
        {"<font color='nonsense' size='x'>still</font>", "still"},
        {"open <font", "open <font"},
        {"</b></font></p>closers", "closers"},
    };
    for (const auto& [html, expected] : cases) {
        std::string all;
        for (const auto& p : HtmlText::parse(html, base())) all += joined(p);
        EXPECT_EQ(all, expected) << html;
    }
}

TEST(HtmlTextTest, PlainTextBreaksLines) {
    // "\r\n" must count as one break: counted as two, it would give five paragraphs instead of
    // four.
    const auto paragraphs = HtmlText::plain("one\r\ntwo\n\nfour", base());
    ASSERT_EQ(paragraphs.size(), 4u);
    EXPECT_EQ(joined(paragraphs[1]), "two");
    EXPECT_EQ(joined(paragraphs[2]), "");
    EXPECT_EQ(paragraphs[3].runs[0].colour, 0xFFFFFFu);
}
