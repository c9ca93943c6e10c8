// Country palettes, the landmarks and artefacts of the map pictures, the scenery drawing the
// countries share, and the backdrop pieces by name: the countries' own, the academy's and the casino's.
#include "Countries.h"
#include "Materials.h"
#include "Painter.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace artgen {

// Declared here by hand for rulebookHalo, so a change to its parameters has to be repeated in this
// line.
void drawEffectPicture(cairo_t* cr, const std::string& base, double cx, double cy, double s, Rng& rng);

// Gives the colours of a place, and Greece's for a name it does not hold, so the Greece entry must
// stay: at() throws without it. The reference points into a map that lives until the program ends.
// The nine colours are matched to Palette by position, so a new order there would recolour every
// place.
const Palette& paletteOf(const std::string& country) {
    static const std::map<std::string, Palette> palettes = {
        {"Greece", {hex(0x5DA9E9), hex(0xDDF1FF), hex(0x9DB7C9), hex(0x8FAE5D), hex(0x5E7F3A), hex(0xD9C9A0), hex(0x2F6FB5), hex(0xF4F1EA), hex(0x2E86C1)}},
        {"Egypt", {hex(0xF6A04D), hex(0xFFE8B0), hex(0xE8B878), hex(0xDDA15E), hex(0xC0803F), hex(0xE9C27D), hex(0x1F6E8C), hex(0xE7C98A), hex(0x3A8FB7)}},
        {"Arabia", {hex(0x5B3A7A), hex(0xF29E6D), hex(0xB5656B), hex(0xC9703F), hex(0x9C4A26), hex(0xD68A4A), hex(0x1B7F79), hex(0xF0DDBB), hex(0x3E8E9E)}},
        {"China", {hex(0x8FB9A8), hex(0xF1EFD8), hex(0xA7C4B5), hex(0x6F9B7F), hex(0x3F6B4F), hex(0x8C9A6A), hex(0xC0392B), hex(0xD9CBB0), hex(0x6A9FB5)}},
        {"Italy", {hex(0x7FB3E0), hex(0xFFE3B8), hex(0xB9C98E), hex(0x92AD5A), hex(0x5E7F2E), hex(0xB79A5A), hex(0xC0623A), hex(0xF1E3C8), hex(0x3E7CB1)}},
        {"New World", {hex(0x6FB7A8), hex(0xF4F1C8), hex(0x7FAE8A), hex(0x3F8A4F), hex(0x22602E), hex(0x6B8E3A), hex(0xE0A526), hex(0xC9B48A), hex(0x2F8F9D)}},
        {"Britannia", {hex(0x7E96AE), hex(0xDCE4EA), hex(0x8FA6A0), hex(0x6E9A58), hex(0x4A7A36), hex(0x5F8A3A), hex(0x1F4E8C), hex(0xBDB7A8), hex(0x4F6F8F)}},
        {"Atlantis", {hex(0x1E6F9F), hex(0x9FF3E8), hex(0x5FB3B3), hex(0x3F9A8A), hex(0x2F7A6A), hex(0xE8E0C8), hex(0xF2C14E), hex(0xF4F1EA), hex(0x1AA6B7)}},
        {"academia", {hex(0x4E342E), hex(0x8D6E63), hex(0x6D4C41), hex(0x5D4037), hex(0x3E2723), hex(0x2E7D32), hex(0xB71C1C), hex(0xD7CCC8), hex(0x1B5E20)}},
        {"Ambertoft", {hex(0x3A0F2E), hex(0x9C2A4F), hex(0x6A1B4D), hex(0x4A1238), hex(0x2E0A22), hex(0x7A1E2E), hex(0xF2C14E), hex(0xE8D7B0), hex(0x5A2A6A)}},
        {"Vinto", {hex(0x0F1E3A), hex(0x3A5F9C), hex(0x2A3F6A), hex(0x1E2E52), hex(0x101A33), hex(0x2A2A44), hex(0xE0B84E), hex(0xD8D8E8), hex(0x2A5A8A)}},
    };
    const auto it = palettes.find(country);
    return it != palettes.end() ? it->second : palettes.at("Greece");
}

void sky(cairo_t* cr, double x, double y, double w, double h, const Palette& p) {
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, y, y + h, p.skyTop, p.skyBottom);
}

// sunX and sunY are positions in the picture, while the sun's size follows the height: at h = 1000
// the disc has a radius of 45.
void skyWithSun(cairo_t* cr, double w, double h, const Palette& p, double sunX, double sunY) {
    sky(cr, 0, 0, w, h, p);
    glow(cr, sunX, sunY, h * 0.3, hex(0xFFF8E1), 0.8);
    cairo_new_path(cr);
    ellipsePath(cr, sunX, sunY, h * 0.045, h * 0.045);
    cairo_set_source_rgba(cr, 1, 0.98, 0.9, 0.9);
    cairo_fill(cr);
}

// Strokes the path the caller has built and uses it up, since cairo_stroke clears it. The colour,
// width and round joins stay set on the context, so later strokes inherit what they do not set
// themselves.
void inkStroke(cairo_t* cr, const Rgb& c, double width, double alpha) {
    setColour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Runs from the tip down the right side, across the foot and up the mirrored left side. The curve
// does not reach its control points: a tree of height 100 is about 20 wide at its broadest and 8
// at the foot.
void cypress(cairo_t* cr, double x, double baseY, double height, const Rgb& leaf) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseY - height);
    cairo_curve_to(cr, x + height * 0.13, baseY - height * 0.7, x + height * 0.12, baseY - height * 0.2, x + height * 0.04,
                   baseY);
    cairo_line_to(cr, x - height * 0.04, baseY);
    cairo_curve_to(cr, x - height * 0.12, baseY - height * 0.2, x - height * 0.13, baseY - height * 0.7, x, baseY - height);
    cairo_close_path(cr);
    fillVertical(cr, baseY - height, baseY, lighter(leaf, 0.2), darker(leaf, 0.2));
}

void clouds(cairo_t* cr, double w, double h, Rng& rng, int count, double alpha) {
    for (int i = 0; i < count; ++i) {
        // A cloud is about 3.6 s wide; it stays whole inside the picture.
        const double s = rng.range(0.04, 0.09) * w;
        // The outer puffs sit 1.1 s from the centre and reach 0.6 s further, 1.7 s in all, which
        // the margin of 1.8 s covers. The raised puffs reach 0.25 s + 0.35 s = 0.6 s above cy, so
        // holding cy at 0.7 s or more keeps them below the top edge. At the largest s, 0.09 w, cx
        // still ranges from 0.162 w to 0.838 w.
        const double cx = rng.range(s * 1.8, w - s * 1.8), cy = std::max(rng.range(0.05, 0.4) * h, s * 0.7);
        // The second and fourth puffs are raised. Each puff is filled on its own, so with alpha
        // below 1 the overlaps come out denser than the rims.
        for (int k = 0; k < 5; ++k) {
            cairo_new_path(cr);
            ellipsePath(cr, cx + (k - 2) * s * 0.55, cy - (k % 2) * s * 0.25, s * 0.6, s * 0.35);
            cairo_set_source_rgba(cr, 1, 1, 1, alpha);
            cairo_fill(cr);
        }
    }
}

// Draws one range of hills, filled down to bottom, so callers paint from far to near and let each
// range cover the foot of the one behind. The gradient starts at y - amp, level with the highest
// crests. The seed settles the outline: ranges that should differ need different seeds.
void ridge(cairo_t* cr, double w, double y, double amp, double wave, std::uint64_t seed, double bottom, const Rgb& top,
           const Rgb& bot, double alpha) {
    ridgePath(cr, 0, w, y, amp, wave, seed, bottom);
    fillVertical(cr, y - amp, bottom, top, bot, alpha);
}

namespace {

// A Greek temple: steps, columns and a pediment, about w wide standing on baseY.
void temple(cairo_t* cr, double cx, double baseY, double w, const Rgb& stone, int columns, bool ruined, Rng& rng) {
    const double h = w * 0.55;
    const Rgb shade = darker(stone, 0.25);
    for (int s = 0; s < 3; ++s) {
        cairo_rectangle(cr, cx - w / 2 + s * w * 0.02, baseY - (s + 1) * h * 0.05, w - s * w * 0.04, h * 0.05);
        setColour(cr, s % 2 ? stone : shade);
        cairo_fill(cr);
    }
    // The top of a full column: 0.15 h of steps and 0.62 h of column put it 0.77 h above baseY.
    // Beam and pediment are placed from this line and end at 1.07 h.
    const double top = baseY - h * 0.15 - h * 0.62;
    const double colW = w * 0.8 / (columns * 1.6);
    for (int i = 0; i < columns; ++i) {
        // Spreads the columns from cx - 0.42 w to cx + 0.42 w with the last one's width included,
        // hence the minus colW. With six columns colW is 0.8 w / 9.6, about 0.083 w, and the left
        // edges lie about 0.151 w apart. There must be at least two columns, because of the
        // division by columns - 1.
        const double x = cx - w * 0.42 + i * (w * 0.84 - colW) / (columns - 1);
        double ch = h * 0.62;
        // The random source is read only for a ruin, as && stops at a false ruined. An intact
        // temple leaves the sequence untouched for whatever is drawn next.
        if (ruined && rng.uniform() < 0.4) {
            ch *= rng.range(0.3, 0.8);
        }
        cairo_rectangle(cr, x, baseY - h * 0.15 - ch, colW, ch);
        cairo_pattern_t* pat = cairo_pattern_create_linear(x, 0, x + colW, 0);
        cairo_pattern_add_color_stop_rgb(pat, 0, lighter(stone, 0.2).r, lighter(stone, 0.2).g, lighter(stone, 0.2).b);
        cairo_pattern_add_color_stop_rgb(pat, 1, shade.r, shade.g, shade.b);
        fillWith(cr, pat);
    }
    if (!ruined) {
        cairo_rectangle(cr, cx - w * 0.46, top - h * 0.08, w * 0.92, h * 0.08);
        setColour(cr, stone);
        cairo_fill(cr);
        cairo_new_path(cr);
        polygon(cr, {{cx - w * 0.48, top - h * 0.08}, {cx + w * 0.48, top - h * 0.08}, {cx, top - h * 0.3}});
        fillVertical(cr, top - h * 0.3, top, lighter(stone, 0.15), shade);
    } else {
        cairo_new_path(cr);
        polygon(cr, {{cx - w * 0.46, top - h * 0.08}, {cx + w * 0.1, top - h * 0.08}, {cx + w * 0.05, top},
                     {cx - w * 0.46, top}});
        setColour(cr, stone);
        cairo_fill(cr);
    }
}

// Two faces meet in an edge from the tip to a point 0.12 w right of the centre. The broad left one
// is light and the narrow right one dark, which makes the flat shapes look solid.
void pyramid(cairo_t* cr, double cx, double baseY, double w, const Rgb& sand) {
    const double h = w * 0.62;
    cairo_new_path(cr);
    polygon(cr, {{cx - w / 2, baseY}, {cx, baseY - h}, {cx + w * 0.12, baseY}});
    setColour(cr, lighter(sand, 0.15));
    cairo_fill(cr);
    cairo_new_path(cr);
    polygon(cr, {{cx + w * 0.12, baseY}, {cx, baseY - h}, {cx + w / 2, baseY}});
    setColour(cr, darker(sand, 0.25));
    cairo_fill(cr);
    for (int i = 1; i < 10; ++i) {
        const double y = baseY - h * i / 10.0;
        // The width shrinks evenly with the height, so that the course lines end on the slopes:
        // for w = 200 and i = 5 the line runs 50 to either side of cx.
        const double half = w / 2 * (1 - i / 10.0);
        cairo_move_to(cr, cx - half, y);
        cairo_line_to(cr, cx + half, y);
    }
    setColour(cr, darker(sand, 0.4), 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    polygon(cr, {{cx - w * 0.05, baseY - h * 0.92}, {cx, baseY - h}, {cx + w * 0.05, baseY - h * 0.92}});
    setColour(cr, GOLD);
    cairo_fill(cr);
}

// Lays houses from left to right until the next would start at or past x1, so the last one may
// reach beyond it. House sizes and gaps are multiplied by scale, which has to be above zero or x
// would never advance. The houses share one random sequence, so an extra read in the loop changes
// all that follow.
void domeCity(cairo_t* cr, double x0, double x1, double baseY, double scale, const Palette& p, Rng& rng) {
    double x = x0;
    while (x < x1) {
        const double bw = rng.range(60, 160) * scale;
        const double bh = rng.range(80, 220) * scale;
        const Rgb wall = mix(p.stone, p.ground, rng.uniform() * 0.4);
        cairo_rectangle(cr, x, baseY - bh, bw, bh);
        fillVertical(cr, baseY - bh, baseY, lighter(wall, 0.1), darker(wall, 0.25));
        if (rng.uniform() < 0.6) {
            cairo_new_path(cr);
            cairo_arc(cr, x + bw / 2, baseY - bh, bw * 0.42, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillVertical(cr, baseY - bh - bw * 0.42, baseY - bh, lighter(p.accent, 0.3), darker(p.accent, 0.2));
        }
        // The next house starts 5 to 30 scaled units on and is painted later, so it can cover part
        // of this slim tower.
        if (rng.uniform() < 0.3) {
            const double mx = x + bw + 8 * scale;
            const double mh = bh * 1.7;
            cairo_rectangle(cr, mx, baseY - mh, 18 * scale, mh);
            setColour(cr, lighter(wall, 0.15));
            cairo_fill(cr);
            cairo_new_path(cr);
            polygon(cr, {{mx - 4 * scale, baseY - mh}, {mx + 9 * scale, baseY - mh - 40 * scale}, {mx + 22 * scale, baseY - mh}});
            setColour(cr, p.accent);
            cairo_fill(cr);
        }
        for (int k = 0; k < 3; ++k) {
            cairo_new_path(cr);
            roundedRect(cr, x + bw * (0.2 + k * 0.25), baseY - bh * 0.6, bw * 0.1, bh * 0.2, bw * 0.05);
            setColour(cr, hex(0x3A2414), 0.7);
            cairo_fill(cr);
        }
        x += bw + rng.range(5, 30) * scale;
    }
}

} // namespace

// In here the flag cypress hides the function of that name. The narrow crown runs from 0.15 h to
// 1.05 h above the ground, slightly over h, and the round one from 0.25 h to 0.85 h.
void tree(cairo_t* cr, double x, double baseY, double h, const Rgb& leaf, bool cypress) {
    cairo_rectangle(cr, x - h * 0.03, baseY - h * 0.25, h * 0.06, h * 0.25);
    setColour(cr, hex(0x4E342E));
    cairo_fill(cr);
    cairo_new_path(cr);
    if (cypress) {
        ellipsePath(cr, x, baseY - h * 0.6, h * 0.12, h * 0.45);
    } else {
        ellipsePath(cr, x, baseY - h * 0.55, h * 0.3, h * 0.3);
    }
    fillVertical(cr, baseY - h, baseY - h * 0.2, lighter(leaf, 0.15), darker(leaf, 0.3));
}

void palm(cairo_t* cr, double x, double baseY, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseY);
    cairo_curve_to(cr, x + h * 0.05, baseY - h * 0.5, x + h * 0.12, baseY - h * 0.8, x + h * 0.1, baseY - h);
    cairo_set_line_width(cr, h * 0.05);
    setColour(cr, hex(0x6D4C2A));
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        // Seven fronds, 30 degrees apart from -180 to 0. The cosine spreads them sideways, up to
        // 0.45 h left and right of the crown, while the tips all end 0.2 h below it.
        const double a = -M_PI + i * M_PI / 6;
        cairo_new_path(cr);
        cairo_move_to(cr, x + h * 0.1, baseY - h);
        cairo_curve_to(cr, x + h * 0.1 + h * 0.25 * std::cos(a), baseY - h - h * 0.15,
                       x + h * 0.1 + h * 0.4 * std::cos(a), baseY - h + h * 0.05 * std::sin(a) + h * 0.1,
                       x + h * 0.1 + h * 0.45 * std::cos(a), baseY - h + h * 0.2);
        cairo_set_line_width(cr, h * 0.045);
        setColour(cr, hex(0x2E7D32));
        cairo_stroke(cr);
    }
}

namespace {

void pagodaGate(cairo_t* cr, double cx, double baseY, double w, const Palette& p) {
    const double h = w * 0.6;
    cairo_rectangle(cr, cx - w * 0.45, baseY - h * 0.45, w * 0.9, h * 0.45);
    fillVertical(cr, baseY - h * 0.45, baseY, hex(0xC0392B), hex(0x7B1F1A));
    cairo_new_path(cr);
    cairo_arc(cr, cx, baseY - h * 0.12, w * 0.1, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w * 0.1, baseY);
    cairo_line_to(cr, cx - w * 0.1, baseY);
    cairo_close_path(cr);
    setColour(cr, hex(0x2A1510));
    cairo_fill(cr);
    // The first pass works from 0.45 h above the ground with a width of 1.05 w, the second from
    // 0.75 h with 0.75 w. The eaves add 0.05 w on each side. Only the first carries a storey,
    // painted over the tip of its roof.
    for (int tier = 0; tier < 2; ++tier) {
        const double ty = baseY - h * (0.45 + tier * 0.3);
        const double tw = w * (1.05 - tier * 0.3);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - tw / 2 - w * 0.05, ty - h * 0.02);
        cairo_curve_to(cr, cx - tw / 4, ty - h * 0.06, cx - tw / 4, ty - h * 0.16, cx, ty - h * 0.18);
        cairo_curve_to(cr, cx + tw / 4, ty - h * 0.16, cx + tw / 4, ty - h * 0.06, cx + tw / 2 + w * 0.05, ty - h * 0.02);
        cairo_close_path(cr);
        fillVertical(cr, ty - h * 0.18, ty, hex(0xF2C14E), hex(0xA0700F));
        if (tier == 0) {
            cairo_rectangle(cr, cx - tw * 0.32, ty - h * 0.3, tw * 0.64, h * 0.14);
            setColour(cr, hex(0xA93226));
            cairo_fill(cr);
        }
    }
    (void)p;
}

void steppedPyramid(cairo_t* cr, double cx, double baseY, double w, const Rgb& stone) {
    const int steps = 7;
    const double h = w * 0.55;
    for (int i = 0; i < steps; ++i) {
        // The seven steps shrink by 0.11 w each, from w down to 0.34 w, and share 0.8 h. The
        // temple on top, 0.26 w wide, takes the remaining 0.2 h.
        const double sw = w * (1 - i * 0.11);
        const double y = baseY - (i + 1) * h * 0.8 / steps;
        // The extra unit overlaps the step below, so that no antialiased seam shows between the
        // two.
        cairo_rectangle(cr, cx - sw / 2, y, sw, h * 0.8 / steps + 1);
        fillVertical(cr, y, y + h * 0.8 / steps, lighter(stone, 0.1), darker(stone, 0.3));
    }
    cairo_rectangle(cr, cx - w * 0.1, baseY - h * 0.8, w * 0.2, h * 0.8);
    setColour(cr, darker(stone, 0.15), 0.6);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - w * 0.13, baseY - h, w * 0.26, h * 0.2);
    fillVertical(cr, baseY - h, baseY - h * 0.8, lighter(stone, 0.2), darker(stone, 0.2));
    cairo_rectangle(cr, cx - w * 0.04, baseY - h * 0.95, w * 0.08, h * 0.15);
    setColour(cr, hex(0x2A1A10));
    cairo_fill(cr);
}

void standingStones(cairo_t* cr, double cx, double baseY, double w, const Rgb& stone, Rng& rng) {
    for (int i = 0; i < 9; ++i) {
        const double x = cx - w * 0.45 + i * w * 0.11;
        const double sh = w * rng.range(0.2, 0.3);
        const double sw = w * 0.06;
        cairo_new_path(cr);
        roundedRect(cr, x, baseY - sh, sw, sh, sw * 0.2);
        fillVertical(cr, baseY - sh, baseY, lighter(stone, 0.15), darker(stone, 0.35));
        // Every second stone carries a lintel that reaches 0.9 sw past it on either side. That is
        // 0.054 w against a gap of 0.05 w, so it just passes the edges of both neighbours. The
        // right neighbour is painted afterwards and, if tall enough, stands in front of it.
        if (i % 2 == 1 && i < 8) {
            cairo_new_path(cr);
            roundedRect(cr, x - sw * 0.9, baseY - sh - sw * 0.45, sw * 2.8, sw * 0.5, sw * 0.15);
            fillVertical(cr, baseY - sh - sw * 0.5, baseY - sh, lighter(stone, 0.2), darker(stone, 0.25));
        }
    }
}

void leaningTower(cairo_t* cr, double cx, double baseY, double h, const Rgb& stone) {
    // Moving the origin to the foot before turning keeps the foot in place while the tower leans,
    // by 0.07 radians or about 4 degrees, to the right. The storeys can then be drawn as upright
    // boxes around x = 0.
    cairo_save(cr);
    cairo_translate(cr, cx, baseY);
    cairo_rotate(cr, 0.07);
    const double w = h * 0.2;
    for (int i = 0; i < 8; ++i) {
        const double y = -h + i * h / 8;
        // Storey 0 is the top one, as y starts at -h. It is drawn in by 0.1 w on each side.
        cairo_rectangle(cr, -w / 2 + (i == 0 ? w * 0.1 : 0), y, w - (i == 0 ? w * 0.2 : 0), h / 8);
        fillVertical(cr, y, y + h / 8, lighter(stone, 0.15), darker(stone, 0.15));
        for (int k = 0; k < 5; ++k) {
            cairo_new_path(cr);
            roundedRect(cr, -w / 2 + w * (0.08 + k * 0.18), y + h / 8 * 0.25, w * 0.08, h / 8 * 0.6, w * 0.04);
            setColour(cr, darker(stone, 0.45), 0.8);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, -w / 2, y + h / 8 - 3, w, 3);
        setColour(cr, darker(stone, 0.3));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

} // namespace

// Picks the landmark by the exact country name and stands it on baseY. A name without a branch
// gets the casino hall, in its own palette if paletteOf holds one and otherwise in Greece's. Only
// Arabia and Britannia read rng, since the temples asked for here are intact.
void drawLandmark(cairo_t* cr, const std::string& country, double cx, double baseY, double w, Rng& rng) {
    const Palette& p = paletteOf(country);
    if (country == "Greece") {
        temple(cr, cx, baseY, w, p.stone, 6, false, rng);
    } else if (country == "Egypt") {
        pyramid(cr, cx - w * 0.15, baseY, w * 0.75, p.ground);
        pyramid(cr, cx + w * 0.3, baseY, w * 0.45, darker(p.ground, 0.05));
    } else if (country == "Arabia") {
        // The sizes in domeCity suit a city 700 wide: at w = 350 the scale is 0.5 and the houses
        // are 30 to 80 wide.
        domeCity(cr, cx - w / 2, cx + w / 2, baseY, w / 700, p, rng);
    } else if (country == "China") {
        pagodaGate(cr, cx, baseY, w, p);
    } else if (country == "Italy") {
        // The cathedral with its dome beside the leaning tower, as on the square of Pisa.
        const double hx = cx - w * 0.22, hw = w * 0.42, hh = w * 0.22;
        cairo_new_path(cr);
        cairo_rectangle(cr, hx - hw / 2, baseY - hh, hw, hh);
        fillVertical(cr, baseY - hh, baseY, lighter(p.stone, 0.1), darker(p.stone, 0.25));
        cairo_new_path(cr);
        polygon(cr, {{hx - hw * 0.55, baseY - hh}, {hx - hw * 0.3, baseY - hh * 1.35}, {hx + hw * 0.3, baseY - hh * 1.35},
                     {hx + hw * 0.55, baseY - hh}});
        setColour(cr, hex(0xC0623A));
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            roundedRect(cr, hx - hw * 0.42 + i * hw * 0.15, baseY - hh * 0.75, hw * 0.07, hh * 0.45, hw * 0.03);
            setColour(cr, darker(p.stone, 0.4), 0.8);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_arc(cr, hx + hw * 0.1, baseY - hh * 1.35, hw * 0.16, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillVertical(cr, baseY - hh * 1.35 - hw * 0.16, baseY - hh * 1.35, lighter(p.stone, 0.2), darker(p.stone, 0.3));
        // The cathedral's roof ends at cx + 0.011 w, while the tower's foot begins at about cx +
        // 0.15 w and the tower leans away, so the two stay apart.
        leaningTower(cr, cx + w * 0.22, baseY, w * 0.68, p.stone);
    } else if (country == "New World") {
        steppedPyramid(cr, cx, baseY, w, p.stone);
    } else if (country == "Britannia") {
        standingStones(cr, cx, baseY, w, p.stone, rng);
    } else if (country == "Atlantis") {
        temple(cr, cx, baseY, w * 0.8, p.stone, 4, false, rng);
        cairo_new_path(cr);
        // The temple's tip lies at 1.07 * 0.55 * 0.8 w, about 0.47 w above baseY. The orb reaches
        // down to 0.46 w and so rests on it.
        ellipsePath(cr, cx, baseY - w * 0.62, w * 0.16, w * 0.16);
        fillVertical(cr, baseY - w * 0.78, baseY - w * 0.46, lighter(p.accent, 0.4), darker(p.accent, 0.2));
    } else {
        // The partner editions' casino: a domed hall with lit windows.
        cairo_rectangle(cr, cx - w / 2, baseY - w * 0.35, w, w * 0.35);
        fillVertical(cr, baseY - w * 0.35, baseY, lighter(p.stone, 0.1), darker(p.stone, 0.4));
        cairo_new_path(cr);
        cairo_arc(cr, cx, baseY - w * 0.35, w * 0.25, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillVertical(cr, baseY - w * 0.6, baseY - w * 0.35, lighter(p.accent, 0.3), darker(p.accent, 0.3));
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            roundedRect(cr, cx - w * 0.44 + i * w * 0.15, baseY - w * 0.28, w * 0.07, w * 0.16, w * 0.03);
            setColour(cr, hex(0xFFE082));
            cairo_fill(cr);
        }
    }
}

// Paints a small landscape into the given rectangle from back to front: sky, sun glow, far hills,
// landmark, near hills. It sets no clip of its own. The hills are seeded from the country's name,
// the near ones with 1 added, so a country keeps its outlines while its two ranges differ.
void drawVignette(cairo_t* cr, const std::string& country, double x, double y, double w, double h, Rng& rng) {
    const Palette& p = paletteOf(country);
    sky(cr, x, y, w, h, p);
    glow(cr, x + w * 0.75, y + h * 0.3, h * 0.35, hex(0xFFF8E1), 0.7);
    ridgePath(cr, x, x + w, y + h * 0.62, h * 0.08, w * 0.4, hashText(country), y + h);
    setColour(cr, p.far);
    cairo_fill(cr);
    drawLandmark(cr, country, x + w * 0.5, y + h * 0.82, w * 0.55, rng);
    // Painted after the landmark, which stands at 0.82 h: with 0.86 h and an amplitude of 0.04 h,
    // the foreground rises to about the landmark's foot.
    ridgePath(cr, x, x + w, y + h * 0.86, h * 0.04, w * 0.3, hashText(country) + 1, y + h);
    setColour(cr, p.near);
    cairo_fill(cr);
}

// Collects the emblem of a country as one path, then either strokes it in a pale line or fills it,
// green for China and gold otherwise, and edges it in brown. s is the full size and r half of it.
// Save and restore keep the fill rule, line width and colour from reaching the caller.
void drawArtefact(cairo_t* cr, const std::string& country, double cx, double cy, double s, bool outline) {
    cairo_save(cr);
    // cairo_save does not cover the path, so without this a path left by the caller would be drawn
    // as part of the emblem.
    cairo_new_path(cr);
    const double r = s / 2;
    if (country == "Greece") { // laurel wreath: two arcs of leaves
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 0; i < 7; ++i) {
                // Pi/2 points down, as y grows downwards. The leaves on each side sit 0.4 to 2.32
                // radians from there, which leaves a small gap at the bottom and a wider one at
                // the top.
                const double a = M_PI / 2 + side * (0.4 + i * 0.32);
                ellipsePath(cr, cx + r * 0.75 * std::cos(a), cy + r * 0.75 * std::sin(a), r * 0.16, r * 0.09);
            }
        }
    } else if (country == "Egypt") { // ankh
        ellipsePath(cr, cx, cy - r * 0.45, r * 0.3, r * 0.38);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy - r * 0.45, r * 0.16, 0, -2 * M_PI);
        cairo_rectangle(cr, cx - r * 0.12, cy - r * 0.1, r * 0.24, r * 1.05);
        cairo_rectangle(cr, cx - r * 0.6, cy - r * 0.08, r * 1.2, r * 0.22);
    } else if (country == "Arabia") { // oil lamp
        cairo_move_to(cr, cx - r * 0.8, cy + r * 0.2);
        cairo_curve_to(cr, cx - r * 0.6, cy + r * 0.6, cx + r * 0.4, cy + r * 0.6, cx + r * 0.6, cy + r * 0.1);
        cairo_line_to(cr, cx + r * 0.95, cy - r * 0.1);
        cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.2, cx - r * 0.4, cy - r * 0.2, cx - r * 0.8, cy + r * 0.2);
        cairo_close_path(cr);
        ellipsePath(cr, cx, cy - r * 0.3, r * 0.2, r * 0.15);
    } else if (country == "China") { // jade disc with a dragon coil
        ellipsePath(cr, cx, cy, r * 0.9, r * 0.9);
        // Starts the hole apart from the outline; otherwise cairo_arc_negative would first draw a
        // straight line to it from the current point.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, r * 0.3, 0, -2 * M_PI);
    } else if (country == "Italy") { // eagle standard
        cairo_move_to(cr, cx, cy - r * 0.3);
        cairo_line_to(cr, cx - r * 0.95, cy - r * 0.7);
        cairo_line_to(cr, cx - r * 0.5, cy + r * 0.1);
        cairo_line_to(cr, cx, cy + r * 0.3);
        cairo_line_to(cr, cx + r * 0.5, cy + r * 0.1);
        cairo_line_to(cr, cx + r * 0.95, cy - r * 0.7);
        cairo_close_path(cr);
        cairo_rectangle(cr, cx - r * 0.08, cy + r * 0.2, r * 0.16, r * 0.75);
    } else if (country == "New World") { // sun disc
        starPath(cr, cx, cy, r * 0.95, r * 0.65, 12);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, r * 0.35, 0, -2 * M_PI);
    } else if (country == "Britannia") { // sword
        polygon(cr, {{cx, cy - r * 0.98}, {cx + r * 0.12, cy - r * 0.75}, {cx + r * 0.12, cy + r * 0.3},
                     {cx - r * 0.12, cy + r * 0.3}, {cx - r * 0.12, cy - r * 0.75}});
        cairo_rectangle(cr, cx - r * 0.5, cy + r * 0.3, r, r * 0.14);
        cairo_rectangle(cr, cx - r * 0.08, cy + r * 0.44, r * 0.16, r * 0.4);
        ellipsePath(cr, cx, cy + r * 0.9, r * 0.13, r * 0.13);
    } else if (country == "Atlantis") { // trident
        cairo_rectangle(cr, cx - r * 0.07, cy - r * 0.3, r * 0.14, r * 1.25);
        for (int i = -1; i <= 1; ++i) {
            polygon(cr, {{cx + i * r * 0.45, cy - r * 0.98}, {cx + i * r * 0.45 + r * 0.12, cy - r * 0.7},
                         {cx + i * r * 0.45 + r * 0.06, cy - r * 0.7}, {cx + i * r * 0.45 + r * 0.06, cy - r * 0.2},
                         {cx + i * r * 0.45 - r * 0.06, cy - r * 0.2}, {cx + i * r * 0.45 - r * 0.06, cy - r * 0.7},
                         {cx + i * r * 0.45 - r * 0.12, cy - r * 0.7}});
        }
        cairo_rectangle(cr, cx - r * 0.51, cy - r * 0.3, r * 1.02, r * 0.12);
    } else { // casino chip
        // Under the even-odd rule set below, the nested circles alternate: the ring from 0.55 r to
        // 0.9 r is filled, the one from 0.4 r to 0.55 r stays open, and the middle is filled
        // again.
        ellipsePath(cr, cx, cy, r * 0.9, r * 0.9);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, r * 0.55, 0, -2 * M_PI);
        ellipsePath(cr, cx, cy, r * 0.4, r * 0.4);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    if (outline) {
        cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.9);
        // The line grows with the emblem but is at least 2 wide: s = 100 gives 3, while s = 50
        // would give 1.5 and is raised to 2.
        cairo_set_line_width(cr, std::max(2.0, s * 0.03));
        cairo_stroke(cr);
    } else {
        const Rgb c = country == "China" ? hex(0x43A047) : GOLD;
        fillVertical(cr, cy - r, cy + r, lighter(c, 0.4), darker(c, 0.35), 1, true);
        setColour(cr, hex(0x3A2410));
        cairo_set_line_width(cr, std::max(1.5, s * 0.02));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

namespace {



} // namespace

// Places follow the picture's size, but a bird spans 16 to 32 units whatever that size is, so a
// larger picture shows relatively smaller birds.
void birds(cairo_t* cr, double w, double h, Rng& rng, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0.05, 0.95) * w, y = rng.range(0.08, 0.3) * h, s = rng.range(8, 16);
        cairo_new_path(cr);
        cairo_move_to(cr, x - s, y);
        cairo_curve_to(cr, x - s * 0.5, y - s * 0.5, x - s * 0.2, y - s * 0.3, x, y);
        cairo_curve_to(cr, x + s * 0.2, y - s * 0.3, x + s * 0.5, y - s * 0.5, x + s, y);
        cairo_set_line_width(cr, 2.5);
        cairo_set_source_rgba(cr, 0.15, 0.15, 0.2, 0.6);
        cairo_stroke(cr);
    }
}

namespace {

// The fallback backdrop: a plain desert of far ranges and dunes under the sun.
void desert(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Egypt");
    Rng& rng = *job.rng;
    skyWithSun(cr, w, h, p, w * 0.72, h * 0.3);
    // Clouds and birds read the same random source in turn, so another cloud count also moves the
    // birds.
    clouds(cr, w, h, rng, 6, 0.4);
    birds(cr, w, h, rng, 7);
    // The ranges are seeded from a fixed name and not from job.rng, so their outlines are the same
    // in each picture that uses this backdrop; the numbers added to the seed tell them apart.
    const std::uint64_t seed = hashText("Egypt");
    ridge(cr, w, h * 0.45, h * 0.08, w * 0.35, seed, h, lighter(p.far, 0.1), p.far);
    ridge(cr, w, h * 0.6, h * 0.05, w * 0.25, seed + 1, h, p.mid, darker(p.mid, 0.2));
    ridge(cr, w, h * 0.8, h * 0.03, w * 0.2, seed + 2, h, p.ground, darker(p.ground, 0.25));
    for (int i = 0; i < 3; ++i) {
        ridge(cr, w, h * (0.66 + i * 0.1), h * 0.04, w * 0.5, seed + 10 + static_cast<std::uint64_t>(i), h,
              lighter(p.ground, 0.1 - i * 0.05), darker(p.ground, 0.2 + i * 0.05));
    }
}

void studyRoom(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    woodPlanks(cr, 0, 0, w, h * 0.7, hex(0x5D4037), *job.rng, false, w / 14);
    // Bookshelves.
    for (int shelf = 0; shelf < 4; ++shelf) {
        // The boards lie at y + 0.12 h, that is at 0.2, 0.35, 0.5 and 0.65 h, and the books stand
        // on them. The tallest book, 0.115 h, fits into the 0.13 h between two boards. The table,
        // painted later, hides the lowest board and the feet of its books.
        const double y = h * (0.08 + shelf * 0.15);
        cairo_rectangle(cr, 0, y + h * 0.12, w, h * 0.02);
        setColour(cr, hex(0x3E2723));
        cairo_fill(cr);
        double x = 10;
        while (x < w) {
            const double bw = job.rng->range(18, 40);
            const double bh = h * job.rng->range(0.08, 0.115);
            cairo_rectangle(cr, x, y + h * 0.12 - bh, bw, bh);
            setColour(cr, mix(hex(0x7B1F1F), hex(0x1F3F7B), job.rng->uniform()));
            cairo_fill(cr);
            x += bw + 3;
        }
    }
    // The green baize table.
    cairo_rectangle(cr, 0, h * 0.62, w, h * 0.38);
    fillVertical(cr, h * 0.62, h, hex(0x2E7D32), hex(0x123D16));
    // The table's edge goes on after the cloth, whose upper border at 0.62 h it covers.
    cairo_rectangle(cr, 0, h * 0.6, w, h * 0.03);
    fillVertical(cr, h * 0.6, h * 0.63, hex(0x8D6E63), hex(0x4E342E));
    vignette(cr, 0, 0, w, h, 0.6);
}

void casinoHall(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Ambertoft");
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, p.skyTop, p.skyBottom);
    for (int i = 0; i < 9; ++i) {
        const double x = w * (0.05 + i * 0.115);
        cairo_rectangle(cr, x, h * 0.15, w * 0.04, h * 0.55);
        fillVertical(cr, h * 0.15, h * 0.7, lighter(p.accent, 0.3), darker(p.accent, 0.4));
    }
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.25 + i * 0.25);
        glow(cr, x, h * 0.12, h * 0.1, hex(0xFFE082), 0.9);
        // Eight lights at 12 units apart, from -42 to 42 around x, every second one 12 lower.
        // These are fixed units, while the lamps' places follow the picture's size.
        for (int k = 0; k < 8; ++k) {
            cairo_new_path(cr);
            ellipsePath(cr, x + (k - 3.5) * 12, h * 0.12 + (k % 2) * 12, 6, 10);
            setColour(cr, hex(0xFFF8E1));
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
    fillVertical(cr, h * 0.7, h, hex(0x8E1B22), hex(0x3A0A0E));
    cairo_new_path(cr);
    // The runner widens from 0.2 w at the back to 0.5 w at the front edge, which makes the floor
    // seem to recede.
    polygon(cr, {{w * 0.4, h * 0.7}, {w * 0.6, h * 0.7}, {w * 0.75, h}, {w * 0.25, h}});
    setColour(cr, hex(0xB71C1C));
    cairo_fill(cr);
    vignette(cr, 0, 0, w, h, 0.6);
}



} // namespace

namespace {

// A fan of cards on the academy's table.
void tutorialCards(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        // The cards turn about this one point below their lower edges, which fans them out from
        // -0.44 to 0.44 radians, about 25 degrees each way. The upright middle card covers 0.1 h
        // to 0.7 h of the picture. Saving and restoring per card keeps the turns from adding up.
        cairo_translate(cr, w * 0.5, h * 0.95);
        cairo_rotate(cr, (i - 2) * 0.22);
        cairo_new_path(cr);
        roundedRect(cr, -w * 0.12, -h * 0.85, w * 0.24, h * 0.6, w * 0.02);
        setColour(cr, hex(0xFFFEF8));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x5D4037));
        cairo_set_line_width(cr, w * 0.005);
        cairo_stroke(cr);
        cairo_new_path(cr);
        suitPath(cr, "shdc"[i % 4], 0, -h * 0.55, w * 0.1);
        setColour(cr, (i % 4 == 1 || i % 4 == 3) ? CARD_RED : CARD_BLACK);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void rulebookHalo(const PaintJob& job) {
    // The glow goes first, so that it lies behind the book.
    glow(job.cr, job.w / 2, job.h / 2, job.w * 0.5, hex(0xFFE082), 0.9);
    drawEffectPicture(job.cr, "rulebook", job.w / 2, job.h / 2, job.h * 0.8, *job.rng);
}

// Maps the name of a scenery piece to the function that draws it. The map is built at the first
// call, once even if several drawing threads arrive together, and only read afterwards. The
// entries set by hand come last, so they would replace a registered piece of the same name.
const SceneMap& scenery() {
    static const SceneMap map = [] {
        SceneMap m;
        registerEgyptScenery(m);
        registerGreeceScenery(m);
        registerArabiaScenery(m);
        registerChinaScenery(m);
        registerItalyScenery(m);
        registerNewWorldScenery(m);
        registerBritanniaScenery(m);
        registerAtlantisScenery(m);
        m["academia-bg"] = studyRoom;
        m["tut-cards"] = tutorialCards;
        m["Rulebook-halo"] = rulebookHalo;
        m["Ambertoft-bg"] = casinoHall;
        // The fallback for a background id the composer does not know: a plain desert.
        m["desert-bg"] = desert;
        return m;
    }();
    return map;
}

// The single painter behind all scenery pieces: the picture's first parameter picks the piece. A
// name the map lacks throws with its inventory line, so a misspelt piece stops the run instead of
// turning into the desert, which is found only under its own name.
void scene(const PaintJob& job) {
    const std::string& piece = job.param(0);
    const auto it = scenery().find(piece);
    if (it == scenery().end()) {
        throw std::runtime_error("inventory line " + std::to_string(job.picture->line) + ": no scenery piece '" + piece +
                                 "'");
    }
    it->second(job);
}

} // namespace

// The key is what a picture's painter field must hold for render to reach scene.
void registerScenePainters(PainterMap& map) { map["scene"] = scene; }

} // namespace artgen
