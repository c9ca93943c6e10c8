/*
 * Breaks styled paragraphs into lines and draws them into a texture. The constructor does all the
 * measuring and wrapping once; placing, bounds and drawing then only shift the stored lines inside
 * a given box. Measuring and drawing get their fonts from the same registry, so they agree on
 * widths, and the registry's main thread rule holds here too.
 */
#include "platform/text/TextLayout.h"

#include "platform/text/FontRegistry.h"
#include "platform/textures/TextureSource.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

namespace platform::text {

namespace {

// Sizes are rounded to whole pixels, 12.5 to 13. The result is null when the font cannot be
// opened.
TTF_Font* fontOf(const TextRun& run) {
    return FontRegistry::instance().font(run.font, run.bold, static_cast<int>(std::lround(run.size)));
}

// A missing font or a failed measurement counts as zero width, so such text takes no room.
double measure(TTF_Font* font, const std::string& text) {
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits into words, each with the spaces that follow it, so that wrapped lines lose no text.
std::vector<std::string> words(const std::string& text) {
    // "one  two " gives "one  " and "two "; leading spaces become a word of their own. A no-break
    // space does not split.
    std::vector<std::string> out;
    std::string current;
    bool inSpace = false;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\t';
        if (!space && inSpace) {
            out.push_back(current);
            current.clear();
        }
        inSpace = space;
        current += c;
    }
    if (!current.empty()) out.push_back(current);
    return out;
}

// Cuts a word that is wider than a line at code point boundaries.
std::vector<std::string> splitToFit(TTF_Font* font, const std::string& word, double width) {
    std::vector<std::string> parts;
    std::string current;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(word[i]);
        // The lead byte tells the length of the code point, so a character is not cut in half.
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        const std::string cp = word.substr(i, len);
        // The whole candidate is measured, as kerning makes widths differ from a sum. The first
        // code point is taken whatever its width, so the split always advances.
        if (!current.empty() && measure(font, current + cp) > width) {
            parts.push_back(current);
            current.clear();
        }
        current += cp;
        i += len;
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// Draws straight-alpha `src` over straight-alpha `dst` at (x, y).
void blendOver(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
    // Both surfaces must have four bytes per pixel with alpha last. Rows and columns outside the
    // target are skipped.
    SDL_LockSurface(dst);
    SDL_LockSurface(src);
    for (int row = 0; row < src->h; ++row) {
        const int dy = y + row;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* s = static_cast<const Uint8*>(src->pixels) + row * src->pitch;
        auto* d = static_cast<Uint8*>(dst->pixels) + dy * dst->pitch;
        for (int col = 0; col < src->w; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= dst->w) continue;
            const Uint8* sp = s + col * 4;
            Uint8* dp = d + dx * 4;
            const double sa = sp[3] / 255.0, da = dp[3] / 255.0;
            // The colour is weighted by alpha and divided by the resulting alpha: 200 at half
            // opacity over an opaque 100 gives alpha 1 and colour 150. A result of zero is
            // skipped, since it cannot be divided by.
            const double oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            for (int k = 0; k < 3; ++k)
                dp[k] = static_cast<Uint8>(std::lround((sp[k] * sa + dp[k] * da * (1 - sa)) / oa));
            dp[3] = static_cast<Uint8>(std::lround(oa * 255));
        }
    }
    SDL_UnlockSurface(src);
    SDL_UnlockSurface(dst);
}

} // namespace

TextLayout::TextLayout(const std::vector<TextParagraph>& paragraphs, double wrapWidth) {
    // A width of zero or less turns wrapping off.
    const bool wrap = wrapWidth > 0;
    for (const TextParagraph& paragraph : paragraphs) {
        Line line;
        line.align = paragraph.align;
        line.leading = paragraph.leading;
        // The tallest font sets the line's height, and the largest ascent sets its shared
        // baseline.
        auto growLine = [&line](TTF_Font* font) {
            if (!font) return;
            line.height = std::max<double>(line.height, TTF_FontLineSkip(font));
            line.ascent = std::max<double>(line.ascent, TTF_FontAscent(font));
        };
        // Trailing spaces are cut and the last piece measured again, so that they do not push
        // centred or right-aligned text aside. The fresh line has no height yet, so growLine must
        // follow before more text of the same run.
        auto endLine = [&] {
            if (!line.pieces.empty()) {
                Piece& last = line.pieces.back();
                last.run.text = trimRight(last.run.text);
                last.width = measure(fontOf(last.run), last.run.text);
                line.width = last.x + last.width;
            }
            _lines.push_back(line);
            line = Line{};
            line.align = paragraph.align;
            line.leading = paragraph.leading;
        };
        for (const TextRun& run : paragraph.runs) {
            TTF_Font* font = fontOf(run);
            // Done before looking at any words, so that an empty run still gives its line a
            // height.
            growLine(font);
            for (const std::string& word : words(run.text)) {
                double w = measure(font, word);
                const double cursor = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
                // Trailing spaces may hang over the edge: at 60 in a width of 100, a word 38 wide
                // plus a space of 4 still fits, as 98.
                const double fitted = measure(font, trimRight(word));
                // A line with nothing on it is not ended, which would leave an empty line above an
                // overlong word.
                if (wrap && cursor > 0 && cursor + fitted > wrapWidth) {
                    endLine();
                    growLine(font);
                }
                std::vector<std::string> parts{word};
                // An overlong word already has a line to itself here. Its last part stays on an
                // open line, where the next word can follow.
                if (wrap && fitted > wrapWidth) parts = splitToFit(font, word, wrapWidth);
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    if (i > 0) {
                        endLine();
                        growLine(font);
                    }
                    w = measure(font, parts[i]);
                    const double x = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
                    // Runs of one style on one line are kept together.
                    if (!line.pieces.empty() && i == 0 && line.pieces.back().run.font == run.font &&
                        line.pieces.back().run.size == run.size && line.pieces.back().run.colour == run.colour &&
                        line.pieces.back().run.bold == run.bold) {
                        Piece& last = line.pieces.back();
                        last.run.text += parts[i];
                        // Measured as one string because it is drawn as one, and kerning across
                        // the join can change the width.
                        last.width = measure(font, last.run.text);
                    } else {
                        TextRun piece = run;
                        piece.text = parts[i];
                        line.pieces.push_back({piece, x, w});
                    }
                }
            }
        }
        endLine();
    }
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        _textWidth = std::max(_textWidth, _lines[i].width);
        // Leading counts between lines only: two lines of 20 with a leading of 4 make 44.
        _textHeight += _lines[i].height + (i + 1 < _lines.size() ? _lines[i].leading : 0);
    }
}

// The offset is negative when the text is taller than its box: 60 in 50 gives -5 centred and -10
// at the bottom.
double TextLayout::blockOffset(double boxHeight, VAlign vAlign) const {
    switch (vAlign) {
    case VAlign::TOP: return 0;
    case VAlign::CENTER: return std::floor((boxHeight - _textHeight) / 2);
    case VAlign::BOTTOM: return boxHeight - _textHeight;
    }
    return 0;
}

std::vector<TextLayout::Placed> TextLayout::place(double boxWidth, double boxHeight, VAlign vAlign) const {
    std::vector<Placed> placed;
    double top = blockOffset(boxHeight, vAlign);
    for (const Line& line : _lines) {
        double offset = 0;
        // Rounded down to a whole pixel: a line of 50 in a box of 101 starts at 25. textBounds
        // repeats this arithmetic, so the two must change together.
        if (line.align == HAlign::CENTER) offset = std::floor((boxWidth - line.width) / 2);
        if (line.align == HAlign::RIGHT) offset = boxWidth - line.width;
        for (const Piece& piece : line.pieces) {
            if (piece.run.text.empty()) continue;
            TTF_Font* font = fontOf(piece.run);
            const double ascent = font ? TTF_FontAscent(font) : line.ascent;
            // Lowers smaller fonts onto the common baseline: an ascent of 14 in a line with 20
            // starts 6 pixels further down.
            placed.push_back({piece.run, offset + piece.x, top + line.ascent - ascent});
        }
        top += line.height + line.leading;
    }
    return placed;
}

geom::Rectangle TextLayout::textBounds(double boxWidth, double boxHeight, VAlign vAlign) const {
    // Starts at the right edge and moves to the leftmost line start, which is negative when an
    // aligned line is wider than the box.
    double left = boxWidth;
    for (const Line& line : _lines) {
        double offset = 0;
        if (line.align == HAlign::CENTER) offset = std::floor((boxWidth - line.width) / 2);
        if (line.align == HAlign::RIGHT) offset = boxWidth - line.width;
        left = std::min(left, offset);
    }
    if (_lines.empty()) left = 0;
    return {left, blockOffset(boxHeight, vAlign), _textWidth, _textHeight};
}

std::shared_ptr<textures::TextureSource> TextLayout::rasterise(double boxWidth, double boxHeight, VAlign vAlign,
                                                              const geom::Rectangle& area) const {
    // At least one pixel each way, so an empty area still gives a texture.
    const int w = std::max(1, static_cast<int>(std::ceil(area.width)));
    const int h = std::max(1, static_cast<int>(std::ceil(area.height)));
    auto target = textures::TextureSource::blank(w, h);
    for (const Placed& p : place(boxWidth, boxHeight, vAlign)) {
        TTF_Font* font = fontOf(p.run);
        if (!font) continue;
        // The colour is 0xRRGGBB: 0xFF8000 splits into 255, 128 and 0.
        const SDL_Color colour{static_cast<Uint8>((p.run.colour >> 16) & 0xFF),
                               static_cast<Uint8>((p.run.colour >> 8) & 0xFF), static_cast<Uint8>(p.run.colour & 0xFF),
                               0xFF};
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, p.run.text.c_str(), colour);
        if (!glyphs) continue;
        // Converted to the R, G, B, A byte order that blendOver reads.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!rgba) continue;
        // The area is in the box's coordinates, so its corner becomes the texture's origin;
        // blendOver clips what lies outside.
        blendOver(target->surface(), rgba, static_cast<int>(std::lround(p.x - area.x)),
                  static_cast<int>(std::lround(p.top - area.y)));
        SDL_FreeSurface(rgba);
    }
    return target;
}

} // namespace platform::text
