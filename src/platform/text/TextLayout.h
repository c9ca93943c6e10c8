#pragma once

#include "platform/geom/Rectangle.h"
#include "platform/text/HtmlText.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::textures {
class TextureSource;
}

namespace platform::text {

// Paragraphs laid out in lines: words wrap at `wrapWidth` (none when it is 0 or less), each
// line is aligned within `alignWidth`, and the block sits in a box of `boxHeight` by its
// vertical alignment.
class TextLayout {
public:
    struct Placed {
        TextRun run;
        double x = 0;
        double top = 0;
    };

    TextLayout(const std::vector<TextParagraph>& paragraphs, double wrapWidth);

    // Size of the text itself.
    double textWidth() const { return _textWidth; }
    double textHeight() const { return _textHeight; }
    int lineCount() const { return static_cast<int>(_lines.size()); }

    // The runs placed for a box of this size and vertical alignment.
    std::vector<Placed> place(double boxWidth, double boxHeight, VAlign vAlign) const;
    // Where the text lies in such a box.
    geom::Rectangle textBounds(double boxWidth, double boxHeight, VAlign vAlign) const;
    // Draws the placed runs that fall in `area` of the box into a new picture of the area's
    // size (whole pixels, at least 1).
    std::shared_ptr<textures::TextureSource> rasterise(double boxWidth, double boxHeight, VAlign vAlign,
                                                       const geom::Rectangle& area) const;

private:
    struct Piece {
        TextRun run;
        double x = 0; // from the line's start
        double width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        double width = 0;
        double height = 0;
        double ascent = 0;
        double leading = 0;
        HAlign align = HAlign::LEFT;
    };
    double blockOffset(double boxHeight, VAlign vAlign) const;

    std::vector<Line> _lines;
    double _textWidth = 0;
    double _textHeight = 0;
};

} // namespace platform::text
