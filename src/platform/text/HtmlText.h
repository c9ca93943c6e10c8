#pragma once

#include "platform/text/TextFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::text {

// A stretch of text in one style.
struct TextRun {
    std::string text;
    std::string font;
    double size = 12;
    std::uint32_t colour = 0;
    bool bold = false;
};

// One paragraph, laid out from a fresh line. `runs` always holds at least one run, so that
// an empty paragraph still has the height of its style.
struct TextParagraph {
    HAlign align = HAlign::LEFT;
    double leading = 0;
    std::vector<TextRun> runs;
};

// The HTML subset of the dialog texts: <font size face color>, <b>, <br>, <p align>,
// <textformat leading>, and the entities &amp; &lt; &gt; &quot; &apos; &nbsp; &#N; &#xN;.
// Other tags are dropped with their content kept; a line break in the source breaks the line.
class HtmlText {
public:
    static std::vector<TextParagraph> parse(const std::string& html, const TextFormat& base);
    // Plain text: every line break starts a paragraph.
    static std::vector<TextParagraph> plain(const std::string& text, const TextFormat& base);
};

} // namespace platform::text
