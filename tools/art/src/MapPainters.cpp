// The world map, its pins and badges, and the country artefacts.
#include "Countries.h"
#include "Materials.h"
#include "Painter.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Declared outside the unnamed namespace below, where the same line would declare a different
// function with internal linkage. The slotsicon painter calls it.
void drawEffectPicture(cairo_t* cr, const std::string& base, double cx, double cy, double s, Rng& rng);

namespace {

// Paints a pin's frame from back to front: shadow, rim, inner card, label band. Any style but
// "gold" and "silver" gets the grey rim; "locked" also swaps the parchment for flat grey with a
// padlock, and so draws nothing from the Rng.
void pinBackground(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const std::string st = job.param(0);
    const double w = job.w, h = job.h;
    const Rgb rim = st == "gold" ? GOLD : st == "silver" ? hex(0xC9CED6) : hex(0x5A5A5A);
    cairo_new_path(cr);
    roundedRect(cr, 6, 10, w - 12, h - 14, 26);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    cairo_new_path(cr);
    roundedRect(cr, 4, 4, w - 12, h - 14, 26);
    fillVertical(cr, 0, h, lighter(rim, 0.4), darker(rim, 0.45), 1, true);
    cairo_set_line_width(cr, 3);
    setColour(cr, darker(rim, 0.7));
    cairo_stroke(cr);
    // Inner card where the picture and label sit.
    cairo_new_path(cr);
    // The card lies 12 inside the rim shape on all four sides. Its path has to be current when
    // parchment runs, because parchment clips to it and so keeps the corners round.
    roundedRect(cr, 16, 16, w - 36, h - 38, 18);
    if (st == "locked") {
        fillVertical(cr, 16, h - 22, hex(0x6B6B6B), hex(0x3C3C3C));
        padlock(cr, w * 0.5, h * 0.5, h * 0.4, hex(0x8D8D8D));
    } else {
        parchment(cr, 16, 16, w - 36, h - 38, *job.rng);
    }
    // Label band at the top.
    cairo_new_path(cr);
    roundedRect(cr, 22, 20, w - 48, h * 0.2, 10);
    setColour(cr, st == "locked" ? hex(0x9E9E9E) : hex(0xFFF8E7), 0.85);
    cairo_fill(cr);
}

// Paints the country scene into a rounded window of the pin. An expedition has its window on the
// right, from 0.45 to 0.94 of the width; other pins have it on the left, from 0.07 to 0.63.
void pinArt(const PaintJob& job) {
    const std::string country = job.param(0);
    const bool expedition = job.param(1) == "expedition";
    // The picture fills the middle band; the label above and the badges below stay clear.
    const double x = job.w * (expedition ? 0.45 : 0.07), y = job.h * 0.27;
    const double w = job.w * (expedition ? 0.49 : 0.56), h = job.h * 0.44;
    cairo_new_path(job.cr);
    roundedRect(job.cr, x, y, w, h, 12);
    cairo_save(job.cr);
    // The clip uses up the path, so the outline is built again for the border. The restore comes
    // first, or the clip would cut off the outer half of the 3-wide stroke.
    cairo_clip(job.cr);
    drawVignette(job.cr, country, x, y, w, h, *job.rng);
    cairo_restore(job.cr);
    cairo_new_path(job.cr);
    roundedRect(job.cr, x, y, w, h, 12);
    setColour(job.cr, GOLD_DARK);
    cairo_set_line_width(job.cr, 3);
    cairo_stroke(job.cr);
}

// Lays the base of both maps: parchment, a quarter-strength wash of the sea colour, then the grid.
// It covers the full picture, so it has to come before everything else.
void chart(cairo_t* cr, double w, double h, Rng& rng, const Rgb& sea) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    parchment(cr, 0, 0, w, h, rng);
    cairo_restore(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, sea, 0.25);
    cairo_fill(cr);
    // Grid of longitude and latitude.
    cairo_set_line_width(cr, 1.2);
    for (double x = w / 12; x < w; x += w / 12) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    for (double y = h / 8; y < h; y += h / 8) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    setColour(cr, hex(0x6D4C2A), 0.18);
    // The grid lines form one path and are stroked once, so the translucent colour does not get
    // darker where they cross.
    cairo_stroke(cr);
}

// A landmass: a blobby island outline filled with the land colour.
void island(cairo_t* cr, double cx, double cy, double rx, double ry, std::uint64_t seed, const Rgb& land) {
    cairo_new_path(cr);
    const int steps = 90;
    for (int i = 0; i <= steps; ++i) {
        const double a = i * 2 * M_PI / steps;
        // The noise is sampled at the cosine and sine of the angle, not at the angle itself, so
        // both ends of the outline get the same radius and meet without a step. The + 5 keeps the
        // sample points between 3 and 7, and the second seed gives the other axis its own pattern.
        const double k = 1 + 0.22 * noise1(seed, std::cos(a) * 2 + 5, 3) + 0.18 * noise1(seed + 9, std::sin(a) * 2 + 5, 3);
        cairo_line_to(cr, cx + rx * k * std::cos(a), cy + ry * k * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_width(cr, 14);
    // The 14-wide pale stroke goes on before the land, whose opaque fill then hides the inner half
    // and leaves a rim of shallows 7 wide outside the coast.
    setColour(cr, hex(0x6FA8C8), 0.35);
    cairo_stroke_preserve(cr);
    fillVertical(cr, cy - ry, cy + ry, lighter(land, 0.2), darker(land, 0.2), 1, true);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, hex(0x5D4326), 0.8);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    cairo_new_path(cr);
}

// Draws eight slivers from the centre, clockwise from straight up. Even ones reach r and odd ones
// 0.55 r, so the ring at 0.72 r crosses the long points and clears the short ones. The N needs
// room up to 1.35 r above the centre.
void compass(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 - M_PI / 2;
        const double len = i % 2 == 0 ? r : r * 0.55;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + len * std::cos(a - 0.12), cy + len * std::sin(a - 0.12));
        cairo_line_to(cr, cx + len * std::cos(a), cy + len * std::sin(a));
        cairo_close_path(cr);
        setColour(cr, i == 0 ? hex(0xB71C1C) : hex(0x5D4326), 0.85);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, r * 0.72, r * 0.72);
    setColour(cr, hex(0x5D4326), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle t;
    t.font = Font::SERIF;
    t.size = r * 0.3;
    t.fill = hex(0x5D4326);
    drawText(cr, "N", boxAround(cx, cy - r * 1.15, r * 0.4, r * 0.4), t);
}

// The islands use fixed seeds and places, so their coasts are the same in each picture; only the
// parchment follows the job's Rng. The vignette goes last to darken the edges of everything below
// it.
void worldMap(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    chart(cr, w, h, *job.rng, hex(0x6FA8C8));
    const Rgb land = hex(0xC9B27C);
    island(cr, w * 0.24, h * 0.38, w * 0.16, h * 0.2, 11, land);
    island(cr, w * 0.55, h * 0.3, w * 0.2, h * 0.16, 12, land);
    island(cr, w * 0.72, h * 0.66, w * 0.12, h * 0.16, 13, land);
    island(cr, w * 0.36, h * 0.74, w * 0.1, h * 0.1, 14, land);
    island(cr, w * 0.9, h * 0.3, w * 0.06, h * 0.12, 15, land);
    compass(cr, w * 0.09, h * 0.82, h * 0.1);
    // Sea serpent and ship as flourishes.
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        // Half circles of radius 18 stand 40 apart, which leaves 4 between neighbouring feet. The
        // new sub-path keeps cairo from joining them with straight lines.
        cairo_arc(cr, w * 0.5 + i * 40, h * 0.56, 18, M_PI, 2 * M_PI);
        cairo_new_sub_path(cr);
    }
    cairo_set_line_width(cr, 6);
    setColour(cr, hex(0x2E7D6B), 0.6);
    cairo_stroke(cr);
    vignette(cr, 0, 0, w, h, 0.55);
}

void mapPicture(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const std::string country = job.param(0);
    const Palette& p = paletteOf(country);
    chart(cr, job.w, job.h, *job.rng, p.water);
    // Seeding from the name gives a country the same coast whenever it is drawn, whatever the Rng
    // has done before.
    island(cr, job.w * 0.5, job.h * 0.55, job.w * 0.38, job.h * 0.36, hashText(country), mix(p.mid, hex(0xC9B27C), 0.5));
    drawLandmark(cr, country, job.w * 0.5, job.h * 0.62, job.w * 0.36, *job.rng);
    TextStyle t;
    t.font = Font::SERIF;
    t.size = job.h * 0.09;
    t.fill = hex(0x4A2E15);
    drawText(cr, country == "New World" ? "NEW WORLD" : country, boxAround(job.w * 0.5, job.h * 0.12, job.w * 0.9, job.h * 0.16), t);
    compass(cr, job.w * 0.88, job.h * 0.8, job.h * 0.09);
    vignette(cr, 0, 0, job.w, job.h, 0.5);
}

// Paints a drop-shaped marker with the country's artefact in its head. For a width of 100 the rim
// is 3, the head's radius 47 and its centre 50 down, so the stroke reaches from 1.5 to 98.5 and is
// not cut off.
void mapMarker(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const Palette& p = paletteOf(job.param(0));
    const double w = job.w, h = job.h;
    // The outline's stroke stays inside the picture: the head is a little narrower than it.
    const double rim = w * 0.03;
    const double r = w / 2 - rim;
    const double headY = rim + r;
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2, h - rim * 1.5);
    // Both curves have a control point straight below the end of the head's arc, so the sides join
    // the circle without a kink.
    cairo_curve_to(cr, w * 0.1, h * 0.55, rim, headY + r * 0.15, rim, headY);
    cairo_arc(cr, w / 2, headY, r, M_PI, 2 * M_PI);
    cairo_curve_to(cr, w - rim, headY + r * 0.15, w * 0.9, h * 0.55, w / 2, h - rim * 1.5);
    cairo_close_path(cr);
    fillVertical(cr, 0, h, lighter(p.accent, 0.3), darker(p.accent, 0.35), 1, true);
    cairo_set_line_width(cr, rim);
    setColour(cr, darker(p.accent, 0.7));
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipsePath(cr, w / 2, headY, w * 0.3, w * 0.3);
    setColour(cr, hex(0xFFF8E7));
    cairo_fill(cr);
    drawArtefact(cr, job.param(0), w / 2, headY, w * 0.46, false);
}

// The loading bar is shown about 20 times as wide as high while its pictures are 32 times, so
// its rounded ends are drawn that much wider to look round once squeezed.
constexpr double LOADING_BAR_SQUEEZE = 32.0 / 20.0;

// Leaves a pill-shaped path for the caller to fill. A height of 10 gives end radii of 5 upright
// and 8 sideways; the min stops the two ends from overlapping in a very short bar. Width and
// height must be above zero, as cairo cannot scale by zero.
void loadingBarShape(cairo_t* cr, const Box& b) {
    const double ry = b.h / 2, rx = std::min(b.w / 2, ry * LOADING_BAR_SQUEEZE);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, b.x + rx, b.y + ry);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, M_PI / 2, 3 * M_PI / 2);
    // Points already in the path keep their place when the scaling is undone. The second arc joins
    // on with the straight top edge, and closing the path adds the bottom one.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, b.x + b.w - rx, b.y + ry);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, -M_PI / 2, M_PI / 2);
    cairo_restore(cr);
    cairo_close_path(cr);
}

// The groove inside the track's rim, where the fill lies.
Box insetLoadingBar(const Box& b) {
    // The rim is a fifth of the height, widened sideways to look even after the squeeze. A bar of
    // 320 by 10 gives a groove at 3.2, 2 that is 313.6 wide and 6 high. Track and fill both use
    // this, so they line up at equal picture sizes.
    const double rim = b.h * 0.2;
    return {b.x + rim * LOADING_BAR_SQUEEZE, b.y + rim, b.w - 2 * rim * LOADING_BAR_SQUEEZE, b.h - 2 * rim};
}

// Paints a reward gem with an on and an off look. Sizes follow the shorter side, so the gem fits a
// tall or a wide plate; the tick goes below the gem when vertical and to its right otherwise.
void gridReward(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const bool vertical = job.param(0) == "v";
    const bool on = job.param(1) == "on";
    const double w = job.w, h = job.h;
    cairo_new_path(cr);
    roundedRect(cr, 4, 4, w - 8, h - 8, std::min(w, h) * 0.3);
    fillVertical(cr, 0, h, on ? hex(0x2E5D8C) : hex(0x4A4A4A), on ? hex(0x163452) : hex(0x262626), 0.9, true);
    setColour(cr, on ? GOLD : hex(0x8A8A8A));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double s = std::min(w, h);
    const double gx = vertical ? w / 2 : w * 0.5;
    const double gy = vertical ? h * 0.45 : h / 2;
    if (on) {
        glow(cr, gx, gy, s * 0.5, hex(0x9FD8FF), 0.7);
    }
    gem(cr, gx, gy, s * 0.32, on ? hex(0x3FA9F5) : hex(0x7E8A94));
    if (on) {
        tickMark(cr, vertical ? w * 0.5 : w * 0.8, vertical ? h * 0.8 : h * 0.5, s * 0.38, hex(0x66BB6A));
    }
}

} // namespace

// Fills the table with painters by name; assigning through the index replaces an entry already
// held under that name. Where a painter compares a param with a word, any other value takes the
// else branch instead of failing.
void registerMapPainters(PainterMap& map) {
    map["mapback"] = worldMap;
    map["mappicture"] = mapPicture;
    map["mappin"] = mapMarker;
    map["pinbg"] = pinBackground;
    map["pinart"] = pinArt;
    map["pinnew"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        cairo_save(cr);
        // Moving the origin to the badge's centre first lets it turn about itself, 0.5 radians
        // being about 29 degrees clockwise. The gradient and the text turn with it.
        cairo_translate(cr, job.w * 0.86, job.h * 0.25);
        cairo_rotate(cr, 0.5);
        cairo_new_path(cr);
        cairo_rectangle(cr, -job.w * 0.16, -job.h * 0.14, job.w * 0.32, job.h * 0.28);
        fillVertical(cr, -job.h * 0.14, job.h * 0.14, hex(0xEF5350), hex(0xB71C1C), 1, true);
        setColour(cr, GOLD);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        TextStyle t;
        t.font = Font::SANS;
        t.size = job.h * 0.2;
        t.fill = {1, 1, 1};
        drawText(cr, "NEW", boxAround(0, 0, job.w * 0.32, job.h * 0.28), t);
        cairo_restore(cr);
    };
    map["pinoverlay"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const bool expert = job.param(0) == "expert";
        const bool done = job.param(1) == "done";
        // Difficulty ribbon in the pin's lower right corner, clear of the friends' board on the
        // left, the stage dots in the middle and the picture above.
        const Rgb c = expert ? hex(0x6A1B9A) : hex(0xC62828);
        const double x = job.w * 0.645, y = job.h * 0.785, w = job.w * 0.31, h = job.h * 0.12;
        cairo_new_path(cr);
        roundedRect(cr, x, y, w, h, h * 0.3);
        setColour(cr, done ? c : darker(c, 0.6), done ? 1.0 : 0.85);
        cairo_fill_preserve(cr);
        setColour(cr, done ? GOLD : hex(0x555555));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        TextStyle t;
        t.font = Font::SANS_CONDENSED;
        t.size = h * 0.6;
        t.fill = done ? hex(0xFFFFFF) : hex(0xAAAAAA);
        drawText(cr, expert ? "EXPERT" : "HARD", {x, y, w, h}, t);
    };
    map["tick"] = [](const PaintJob& job) {
        cairo_new_path(job.cr);
        ellipsePath(job.cr, job.w / 2, job.h / 2, job.w * 0.45, job.w * 0.45);
        fillVertical(job.cr, 0, job.h, hex(0x66BB6A), hex(0x1B5E20), 1, true);
        setColour(job.cr, hex(0xFFFFFF));
        cairo_set_line_width(job.cr, 3);
        cairo_stroke(job.cr);
        tickMark(job.cr, job.w * 0.5, job.h * 0.52, job.w * 0.6, hex(0xFFFFFF));
    };
    map["dot"] = [](const PaintJob& job) {
        const bool green = job.param(0) == "green";
        cairo_new_path(job.cr);
        ellipsePath(job.cr, job.w / 2, job.h / 2, job.w * 0.42, job.w * 0.42);
        fillRadial(job.cr, job.w * 0.4, job.h * 0.4, job.w * 0.5, green ? hex(0xB9F6CA) : hex(0xE0E0E0),
                   green ? hex(0x2E7D32) : hex(0x616161), 1, 1, true);
        setColour(job.cr, hex(0x212121));
        cairo_set_line_width(job.cr, 2);
        cairo_stroke(job.cr);
    };
    map["fragblank"] = [](const PaintJob& job) {
        cairo_new_path(job.cr);
        ellipsePath(job.cr, job.w / 2, job.h / 2, job.w * 0.45, job.w * 0.45);
        fillRadial(job.cr, job.w / 2, job.h / 2, job.w * 0.45, hex(0x3A2A1A), hex(0x1A120A), 0.8, 0.8, true);
        setColour(job.cr, hex(0x8D7A5A));
        cairo_set_line_width(job.cr, 3);
        cairo_stroke(job.cr);
    };
    // Draws one quarter of a disc. Piece 0 is the upper right and the rest follow clockwise, so 3
    // is the upper left; text that is no number counts as 0. The radius is a little smaller than
    // that of fragblank, so its rim can still show around the pieces.
    map["fragpiece"] = [](const PaintJob& job) {
        const int i = std::atoi(job.param(0).c_str());
        const double cx = job.w / 2, cy = job.h / 2, r = job.w * 0.42;
        cairo_new_path(job.cr);
        cairo_move_to(job.cr, cx, cy);
        cairo_arc(job.cr, cx, cy, r, -M_PI / 2 + i * M_PI / 2, i * M_PI / 2);
        cairo_close_path(job.cr);
        // The gradient is placed by the whole disc, not by the quarter, so four pieces laid
        // together shade as one.
        fillRadial(job.cr, cx - r * 0.3, cy - r * 0.3, r * 1.5, lighter(GOLD, 0.5), GOLD_DARK, 1, 1, true);
        setColour(job.cr, hex(0x5D3A00));
        cairo_set_line_width(job.cr, 2);
        cairo_stroke(job.cr);
    };
    map["artefact"] = [](const PaintJob& job) {
        drawArtefact(job.cr, job.param(0), job.w / 2, job.h / 2, job.w * 0.8, job.param(1) == "outline");
    };
    map["barback"] = [](const PaintJob& job) {
        cairo_new_path(job.cr);
        roundedRect(job.cr, 0, 0, job.w, job.h, job.h / 2);
        setColour(job.cr, hex(0x111111), 0.85);
        cairo_fill(job.cr);
    };
    map["loadtrack"] = [](const PaintJob& job) {
        const Box bar{0, 0, job.w, job.h};
        loadingBarShape(job.cr, bar);
        fillVertical(job.cr, 0, job.h, lighter(BRASS, 0.35), darker(BRASS, 0.45));
        const Box groove = insetLoadingBar(bar);
        loadingBarShape(job.cr, groove);
        fillVertical(job.cr, groove.y, groove.y + groove.h, hex(0x120A04), hex(0x3A2A1C));
    };
    map["loadfill"] = [](const PaintJob& job) {
        const Box fill = insetLoadingBar({0, 0, job.w, job.h});
        loadingBarShape(job.cr, fill);
        fillVertical(job.cr, fill.y, fill.y + fill.h, hex(0xB5E07A), hex(0x2E6B1A), 1, true);
        cairo_save(job.cr);
        // The fill keeps its path, which now becomes the clip, so the streak follows the rounded
        // ends.
        cairo_clip(job.cr);
        // A glossy streak along the upper third.
        cairo_rectangle(job.cr, fill.x, fill.y + fill.h * 0.12, fill.w, fill.h * 0.22);
        cairo_set_source_rgba(job.cr, 1, 1, 1, 0.45);
        cairo_fill(job.cr);
        cairo_restore(job.cr);
    };
    // Draws one rounded end of a bar. The arc's centre is on the edge where the middle piece
    // joins, and its radius gives the same top and bottom as barmid: at a height of 20 both run
    // from 2 to 18. The shared gradient hides the seam.
    map["barcap"] = [](const PaintJob& job) {
        const bool left = job.param(0) == "L";
        cairo_new_path(job.cr);
        cairo_arc(job.cr, left ? job.w : 0, job.h / 2, job.h / 2 - 2, left ? M_PI / 2 : -M_PI / 2,
                  left ? 3 * M_PI / 2 : M_PI / 2);
        cairo_close_path(job.cr);
        fillVertical(job.cr, 0, job.h, hex(0x9CCC65), hex(0x33691E));
    };
    map["barmid"] = [](const PaintJob& job) {
        cairo_rectangle(job.cr, 0, 2, job.w, job.h - 4);
        fillVertical(job.cr, 0, job.h, hex(0x9CCC65), hex(0x33691E));
    };
    map["chevron"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const bool down = job.param(0) == "down";
        // The "down" look moves the arrow by 4 and uses darker gold. Its lowest corner is then at
        // 0.94 h + 4, with 2 more for the stroke, which fits from a height of 100 up.
        const double w = job.w, h = job.h, off = down ? 4 : 0;
        cairo_new_path(cr);
        polygon(cr, {{w * 0.85, h * 0.06 + off}, {w * 0.15, h * 0.5 + off}, {w * 0.85, h * 0.94 + off},
                     {w * 0.85, h * 0.7 + off}, {w * 0.5, h * 0.5 + off}, {w * 0.85, h * 0.3 + off}});
        fillVertical(cr, 0, h, down ? darker(GOLD, 0.3) : lighter(GOLD, 0.3), GOLD_DARK, 1, true);
        setColour(cr, hex(0x3A2210));
        cairo_set_line_width(cr, 4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    map["gridreward"] = gridReward;
    map["slotsbg"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        // A corner piece: it runs off the right and bottom edges, where the stage ends, and its
        // rim starts a line's width inside the top and left ones.
        const double rim = job.w * 0.012;
        cairo_new_path(cr);
        cairo_move_to(cr, job.w + rim, rim);
        cairo_curve_to(cr, job.w * 0.4, job.h * 0.05, rim, job.h * 0.6, rim, job.h + rim);
        cairo_line_to(cr, job.w + rim, job.h + rim);
        cairo_close_path(cr);
        fillRadial(cr, job.w, job.h, job.w * 1.1, hex(0xFFE082), hex(0xB8860B), 1, 0.95, true);
        setColour(cr, hex(0x6D4C10));
        cairo_set_line_width(cr, rim);
        cairo_stroke(cr);
    };
    map["slotsicon"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const bool front = job.param(0) == "front";
        cairo_new_path(cr);
        roundedRect(cr, 6, 6, job.w - 12, job.h - 12, job.w * 0.2);
        fillVertical(cr, 0, job.h, front ? hex(0xD32F2F) : hex(0x00838F), front ? hex(0x7F0000) : hex(0x004D40), 1, true);
        setColour(cr, GOLD);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        if (front) {
            drawEffectPicture(cr, "slots", job.w / 2, job.h / 2, job.w * 0.9, *job.rng);
        } else {
            // Seven wavy strands from 0.2 to 0.8 of the width. The i % 3 varies their tops between
            // 0.35, 0.4 and 0.45 of the height, and the control points pull 10 left and then 10
            // right to bend them.
            for (int i = 0; i < 7; ++i) {
                const double x = job.w * (0.2 + i * 0.1);
                cairo_new_path(cr);
                cairo_move_to(cr, x, job.h * 0.85);
                cairo_curve_to(cr, x - 10, job.h * 0.6, x + 10, job.h * 0.5, x, job.h * (0.35 + 0.05 * (i % 3)));
                cairo_set_line_width(cr, 8);
                setColour(cr, i % 2 ? hex(0xFF7043) : hex(0xF06292));
                cairo_stroke(cr);
            }
        }
    };
}

} // namespace artgen
