// Glyphs and the effect icons in their three styles.
#include "Materials.h"
#include "Painter.h"

#include <cmath>

namespace artgen {

namespace {

// Fills and then outlines the current path. The fill preserves the path so that the stroke can
// follow the same shape, and the stroke then clears it. Callers build a fresh path first and find
// the colour, line width and join changed afterwards. The stroke is centred on the edge, so half
// of width falls outside the shape.
void strokeFill(cairo_t* cr, const Rgb& fill, const Rgb& line, double width) {
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Moves the origin to the card's centre before rotating, so the card turns about its own middle
// rather than about the canvas corner. Here s is the card's height and the width is 0.7 of it. The
// angle is in radians, and the restore drops both the transform and the pen settings.
void miniCard(cairo_t* cr, double cx, double cy, double s, double angle, const Rgb& face) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    roundedRect(cr, -s * 0.35, -s * 0.5, s * 0.7, s, s * 0.08);
    strokeFill(cr, face, hex(0x3A2A1A), s * 0.05);
    cairo_restore(cr);
}

} // namespace

// Simple pictograms drawn in one colour with a dark outline, about s across.
void drawGlyph(cairo_t* cr, const std::string& glyph, double cx, double cy, double s, const Rgb& c) {
    // The outline colour is derived from c, so a glyph needs only one colour from its caller. A
    // name that matches no branch draws nothing, yet still passes through the matching restore at
    // the end.
    const Rgb line = darker(c, 0.75);
    const double lw = s * 0.05;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (glyph == "undo") {
        cairo_new_path(cr);
        // Angles grow clockwise on screen because y points down, so this runs from the left over
        // the top and round to just past the bottom. It is stroked twice: 0.16 s dark below 0.1 s
        // of colour leaves a rim of 0.03 s on each side.
        cairo_arc(cr, cx + s * 0.05, cy + s * 0.05, s * 0.3, -M_PI * 0.9, M_PI * 0.6);
        cairo_set_line_width(cr, s * 0.16);
        setColour(cr, line);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, s * 0.1);
        setColour(cr, c);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // The arc begins at about (-0.235 s, -0.043 s) from the centre, just inside this triangle,
        // so the head must be painted after the arc to hide its blunt start.
        polygon(cr, {{cx - s * 0.45, cy - s * 0.22}, {cx - s * 0.05, cy - s * 0.3}, {cx - s * 0.3, cy + s * 0.08}});
        strokeFill(cr, c, line, lw);
    } else if (glyph == "menu") {
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            // Bars sit 0.24 s apart and are 0.14 s high, leaving 0.1 s between them before the
            // outline. The corner radius is half the height, which makes the ends fully round.
            roundedRect(cr, cx - s * 0.35, cy + i * s * 0.24 - s * 0.07, s * 0.7, s * 0.14, s * 0.07);
            strokeFill(cr, c, line, lw);
        }
    } else if (glyph == "friends") {
        for (int i = -1; i <= 1; i += 2) {
            const double x = cx + i * s * 0.16;
            cairo_new_path(cr);
            ellipsePath(cr, x, cy - s * 0.14, s * 0.12, s * 0.12);
            // Without a new sub-path, cairo_arc would draw a line from the current point to the
            // start of the shoulders.
            cairo_new_sub_path(cr);
            // From pi to 2 pi is the upper half of the circle with y pointing down. The shoulders
            // of the two figures overlap, since their centres are 0.32 s apart and each has a
            // radius of 0.2 s; one flat colour merges them.
            cairo_arc(cr, x, cy + s * 0.22, s * 0.2, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            setColour(cr, c);
            cairo_fill(cr);
        }
    } else if (glyph == "equip") {
        cairo_new_path(cr);
        polygon(cr, {{cx - s * 0.12, cy - s * 0.4}, {cx + s * 0.12, cy - s * 0.4}, {cx + s * 0.12, cy},
                     {cx + s * 0.3, cy}, {cx, cy + s * 0.35}, {cx - s * 0.3, cy}, {cx - s * 0.12, cy}});
        strokeFill(cr, c, line, lw);
    } else if (glyph == "plus") {
        cairo_new_path(cr);
        // Both bars go into one path and are stroked together. The round caps add half the line
        // width, so each arm reaches 0.38 s from the centre, not 0.3 s.
        cairo_move_to(cr, cx - s * 0.3, cy);
        cairo_line_to(cr, cx + s * 0.3, cy);
        cairo_move_to(cr, cx, cy - s * 0.3);
        cairo_line_to(cr, cx, cy + s * 0.3);
        cairo_set_line_width(cr, s * 0.16);
        setColour(cr, c);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The picture of one effect, drawn to fit a square of side s centred on (cx, cy).
void drawEffectPicture(cairo_t* cr, const std::string& base, double cx, double cy, double s, Rng& rng) {
    // All coordinates below are fractions of s measured from (cx, cy), with negative y upwards, so
    // a picture scales without further changes. Within each branch, later shapes cover earlier
    // ones, so the order of drawing matters.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Rgb dark = hex(0x2A1A0E);
    const double lw = s * 0.035;
    if (base == "electricOrb") {
        glow(cr, cx, cy, s * 0.5, hex(0x80D8FF), 0.8);
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy, s * 0.3, s * 0.3);
        // The outline below strokes this same circle without rebuilding it, so the fill has to
        // leave the path in place; the final true asks for that.
        fillRadial(cr, cx - s * 0.1, cy - s * 0.1, s * 0.35, hex(0xE1F5FE), hex(0x0277BD), 1, 1, true);
        setColour(cr, dark);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        cairo_new_path(cr);
        polygon(cr, {{cx + s * 0.05, cy - s * 0.3}, {cx - s * 0.12, cy + s * 0.02}, {cx, cy + s * 0.02},
                     {cx - s * 0.06, cy + s * 0.3}, {cx + s * 0.14, cy - s * 0.06}, {cx + s * 0.02, cy - s * 0.06}});
        strokeFill(cr, hex(0xFFF176), hex(0xF57F17), lw * 0.6);
    } else if (base == "eyeglass") {
        cairo_new_path(cr);
        // The handle goes first because its inner end lies about 0.255 s from the lens centre,
        // under the rim of radius 0.25 s that is stroked later.
        cairo_move_to(cr, cx + s * 0.12, cy + s * 0.12);
        cairo_line_to(cr, cx + s * 0.38, cy + s * 0.38);
        cairo_set_line_width(cr, s * 0.13);
        setColour(cr, hex(0x5D3A1A));
        cairo_stroke(cr);
        cairo_new_path(cr);
        ellipsePath(cr, cx - s * 0.06, cy - s * 0.06, s * 0.25, s * 0.25);
        fillRadial(cr, cx - s * 0.12, cy - s * 0.12, s * 0.3, hex(0xE3F2FD), hex(0x90CAF9), 0.9, 0.9, true);
        setColour(cr, BRASS);
        cairo_set_line_width(cr, s * 0.07);
        cairo_stroke(cr);
    } else if (base == "tornado") {
        for (int i = 0; i < 6; ++i) {
            const double y = cy - s * 0.32 + i * s * 0.12;
            const double rx = s * (0.34 - i * 0.05);
            cairo_new_path(cr);
            // The sideways shift alternates in sign and grows with i: 0, 0.03, -0.06, 0.09, -0.12
            // and 0.15 of s. The funnel therefore wobbles more towards its narrow foot, where rx
            // has shrunk from 0.34 s to 0.09 s.
            ellipsePath(cr, cx + (i % 2 ? 1 : -1) * s * 0.03 * i, y, rx, s * 0.06);
            cairo_set_line_width(cr, s * 0.06);
            setColour(cr, mix(hex(0xB0BEC5), hex(0x455A64), i / 6.0));
            cairo_stroke(cr);
        }
    } else if (base == "horseshoe") {
        cairo_new_path(cr);
        // The arc passes over the top and leaves the gap at the bottom. The nail holes below use
        // the same centre and radius, so a change here must be repeated there.
        cairo_arc(cr, cx, cy - s * 0.02, s * 0.27, M_PI * 0.85, M_PI * 2.15);
        cairo_set_line_width(cr, s * 0.16);
        setColour(cr, hex(0x6D4C10));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, s * 0.11);
        setColour(cr, GOLD);
        cairo_stroke(cr);
        for (int i = 0; i < 6; ++i) {
            // The holes run from 0.95 pi to 2.05 pi, stopping 0.1 pi short of each end of the arc,
            // and so lie evenly about the top at 1.5 pi.
            const double a = M_PI * (0.95 + i * 0.22);
            cairo_new_path(cr);
            ellipsePath(cr, cx + s * 0.27 * std::cos(a), cy - s * 0.02 + s * 0.27 * std::sin(a), s * 0.025, s * 0.025);
            setColour(cr, dark);
            cairo_fill(cr);
        }
    } else if (base == "rulebook") {
        cairo_new_path(cr);
        roundedRect(cr, cx - s * 0.3, cy - s * 0.36, s * 0.6, s * 0.72, s * 0.04);
        strokeFill(cr, hex(0x7B1F1F), dark, lw);
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - s * 0.22, cy - s * 0.36, s * 0.5, s * 0.06);
        setColour(cr, hex(0xF5E6C8));
        cairo_fill(cr);
        cairo_new_path(cr);
        starPath(cr, cx, cy - s * 0.02, s * 0.16, s * 0.07, 5);
        setColour(cr, GOLD);
        cairo_fill(cr);
        cairo_new_path(cr);
        // The ribbon starts at the cover's lower edge, 0.36 s down, and ends at 0.5 s, the limit
        // of the square. The middle point at 0.45 s cuts the notch.
        polygon(cr, {{cx + s * 0.12, cy + s * 0.36}, {cx + s * 0.2, cy + s * 0.36}, {cx + s * 0.2, cy + s * 0.5},
                     {cx + s * 0.16, cy + s * 0.45}, {cx + s * 0.12, cy + s * 0.5}});
        setColour(cr, GOLD);
        cairo_fill(cr);
    } else if (base == "aid") {
        cairo_new_path(cr);
        roundedRect(cr, cx - s * 0.34, cy - s * 0.22, s * 0.68, s * 0.5, s * 0.08);
        strokeFill(cr, hex(0xF5F5F5), dark, lw);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - s * 0.22, s * 0.14, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, s * 0.05);
        setColour(cr, dark);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // The two bars share one path and one fill, and both are centred 0.03 s below cy, which is
        // also the middle of the case.
        cairo_rectangle(cr, cx - s * 0.05, cy - s * 0.12, s * 0.1, s * 0.3);
        cairo_rectangle(cr, cx - s * 0.15, cy - s * 0.02, s * 0.3, s * 0.1);
        setColour(cr, hex(0xD32F2F));
        cairo_fill(cr);
    } else if (base == "spy") {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.42, cy - s * 0.05);
        // Three curves make the mask: the brow from left to right, then the lower edge back in two
        // halves that meet at 0.05 s below the centre to form the nose notch.
        cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.25, cx + s * 0.3, cy - s * 0.25, cx + s * 0.42, cy - s * 0.05);
        cairo_curve_to(cr, cx + s * 0.35, cy + s * 0.2, cx + s * 0.1, cy + s * 0.2, cx, cy + s * 0.05);
        cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.2, cx - s * 0.35, cy + s * 0.2, cx - s * 0.42, cy - s * 0.05);
        cairo_close_path(cr);
        strokeFill(cr, hex(0x263238), hex(0x000000), lw);
        for (int i = -1; i <= 1; i += 2) {
            cairo_new_path(cr);
            ellipsePath(cr, cx + i * s * 0.18, cy - s * 0.04, s * 0.08, s * 0.05);
            setColour(cr, hex(0xFFFFFF));
            cairo_fill(cr);
        }
    } else if (base == "peek") {
        // The card is painted first so that the eye lies over it.
        miniCard(cr, cx + s * 0.08, cy + s * 0.05, s * 0.6, 0.15, hex(0x8E1B22));
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.4, cy - s * 0.1);
        cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.32, cx + s * 0.1, cy - s * 0.32, cx + s * 0.25, cy - s * 0.1);
        cairo_curve_to(cr, cx + s * 0.1, cy + s * 0.1, cx - s * 0.2, cy + s * 0.1, cx - s * 0.4, cy - s * 0.1);
        cairo_close_path(cr);
        strokeFill(cr, hex(0xFFFFFF), dark, lw);
        cairo_new_path(cr);
        ellipsePath(cr, cx - s * 0.07, cy - s * 0.1, s * 0.08, s * 0.08);
        setColour(cr, hex(0x1565C0));
        cairo_fill(cr);
    } else if (base == "snipper") {
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy, s * 0.32, s * 0.32);
        cairo_set_line_width(cr, s * 0.06);
        setColour(cr, hex(0xC62828));
        cairo_stroke(cr);
        cairo_new_path(cr);
        // Stroking clears the path but not the colour or width, so this ring and the cross hairs
        // below reuse the red set for the outer ring.
        ellipsePath(cr, cx, cy, s * 0.14, s * 0.14);
        cairo_stroke(cr);
        cairo_new_path(cr);
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2;
            // Each hair runs from 0.2 s to 0.44 s, crossing the outer ring at 0.32 s and staying
            // clear of the inner one, whose stroke ends at 0.17 s.
            cairo_move_to(cr, cx + s * 0.2 * std::cos(a), cy + s * 0.2 * std::sin(a));
            cairo_line_to(cr, cx + s * 0.44 * std::cos(a), cy + s * 0.44 * std::sin(a));
        }
        cairo_set_line_width(cr, s * 0.05);
        cairo_stroke(cr);
    } else if (base == "precognition") {
        cairo_new_path(cr);
        // The stand's top edge is at 0.22 s, exactly where the ball of radius 0.28 s centred at
        // -0.06 s ends, so the two touch.
        polygon(cr, {{cx - s * 0.22, cy + s * 0.4}, {cx + s * 0.22, cy + s * 0.4}, {cx + s * 0.12, cy + s * 0.22},
                     {cx - s * 0.12, cy + s * 0.22}});
        strokeFill(cr, BRASS, dark, lw);
        glow(cr, cx, cy - s * 0.06, s * 0.45, hex(0xCE93D8), 0.7);
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy - s * 0.06, s * 0.28, s * 0.28);
        fillRadial(cr, cx - s * 0.1, cy - s * 0.16, s * 0.35, hex(0xF3E5F5), hex(0x6A1B9A), 0.95, 0.95, true);
        setColour(cr, dark);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    } else if (base == "up" || base == "down") {
        miniCard(cr, cx - s * 0.1, cy, s * 0.62, -0.08, hex(0xFFFEF8));
        // The arrow is drawn pointing up and turned over for "down": tip, shoulders, tail.
        const double flip = base == "up" ? 1 : -1;
        // Only the vertical offset is flipped; dx is not, so both arrows stay to the right of the
        // card. The tip with rise 0.42 lands at cy - 0.42 s for "up" and at cy + 0.42 s for
        // "down".
        auto at = [&](double dx, double rise) { return Point{cx + s * dx, cy - flip * s * rise}; };
        cairo_new_path(cr);
        polygon(cr, {at(0.28, 0.42), at(0.44, 0.16), at(0.34, 0.16), at(0.34, -0.3), at(0.22, -0.3),
                     at(0.22, 0.16), at(0.12, 0.16)});
        strokeFill(cr, base == "up" ? hex(0x43A047) : hex(0xE53935), dark, lw);
    } else if (base == "joker") {
        const Rgb colours[] = {hex(0xC62828), hex(0x6A1B9A), hex(0x2E7D32)};
        for (int i = 0; i < 3; ++i) {
            const double tx = cx + (i - 1) * s * 0.32;
            const double ty = cy - s * (i == 1 ? 0.38 : 0.22);
            cairo_new_path(cr);
            // The feet of the three points adjoin: -0.3 to -0.1, -0.1 to 0.1, and 0.1 to 0.3 of s.
            // Their lower edge at 0.15 s is hidden by the gold band, which is drawn last and
            // starts at 0.12 s.
            cairo_move_to(cr, cx - s * 0.3 + i * s * 0.2, cy + s * 0.15);
            cairo_curve_to(cr, cx - s * 0.1 + i * s * 0.1, cy - s * 0.1, tx, ty + s * 0.1, tx, ty);
            cairo_curve_to(cr, tx + s * 0.05, ty + s * 0.2, cx + s * 0.1 + i * s * 0.1, cy, cx - s * 0.1 + i * s * 0.2,
                           cy + s * 0.15);
            cairo_close_path(cr);
            strokeFill(cr, colours[i], dark, lw * 0.8);
            cairo_new_path(cr);
            ellipsePath(cr, tx, ty, s * 0.06, s * 0.06);
            setColour(cr, GOLD);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        roundedRect(cr, cx - s * 0.34, cy + s * 0.12, s * 0.68, s * 0.14, s * 0.05);
        strokeFill(cr, GOLD, dark, lw * 0.8);
    } else if (base == "slots") {
        cairo_new_path(cr);
        roundedRect(cr, cx - s * 0.38, cy - s * 0.26, s * 0.76, s * 0.52, s * 0.06);
        strokeFill(cr, hex(0xC62828), dark, lw);
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            // Windows 0.18 s wide at a spacing of 0.22 s leave 0.04 s of the red body showing
            // between them.
            cairo_rectangle(cr, cx + i * s * 0.22 - s * 0.09, cy - s * 0.15, s * 0.18, s * 0.3);
            setColour(cr, hex(0xFFFFFF));
            cairo_fill(cr);
            TextStyle t;
            t.font = Font::SANS;
            t.size = s * 0.2;
            t.fill = hex(0xC62828);
            drawText(cr, "7", boxAround(cx + i * s * 0.22, cy, s * 0.18, s * 0.3), t);
        }
    } else { // weight
        // This branch also catches every name not matched above, so a misspelt effect name shows a
        // weight instead of failing.
        cairo_new_path(cr);
        polygon(cr, {{cx - s * 0.22, cy - s * 0.16}, {cx + s * 0.22, cy - s * 0.16}, {cx + s * 0.36, cy + s * 0.34},
                     {cx - s * 0.36, cy + s * 0.34}});
        strokeFill(cr, hex(0x546E7A), dark, lw);
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy - s * 0.26, s * 0.1, s * 0.1);
        cairo_set_line_width(cr, s * 0.05);
        setColour(cr, hex(0x37474F));
        cairo_stroke(cr);
    }
    (void)rng;
    cairo_restore(cr);
}

namespace {

void effectIcon(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const std::string base = job.param(0);
    const std::string style = job.param(1);
    // The radius depends on the width alone, so the icon expects a square canvas. At 0.46 of the
    // width, even the shadow, shifted down by 0.05 r, ends at 0.483 of the width and stays inside.
    const double cx = job.w / 2, cy = job.h / 2, r = job.w * 0.46;
    Rgb ring = BRASS, face = hex(0x8C5A2E);
    if (style == "available") {
        face = hex(0x2D6DB5);
    } else if (style == "on") {
        face = hex(0xF9A825);
        // The glow has to come before the shadow and the discs, which then cover all but its outer
        // fringe. Any style other than "available" and "on" keeps the brown face and gets no glow.
        glow(cr, cx, cy, r * 1.1, hex(0xFFF59D), 0.8);
    }
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy + r * 0.05, r, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, r, r);
    fillVertical(cr, cy - r, cy + r, lighter(ring, 0.5), darker(ring, 0.5));
    cairo_new_path(cr);
    // A face of 0.84 r leaves a brass rim of 0.16 r from the larger disc beneath.
    ellipsePath(cr, cx, cy, r * 0.84, r * 0.84);
    fillRadial(cr, cx, cy - r * 0.3, r * 1.1, lighter(face, 0.45), darker(face, 0.35));
    // For a width of 100, r is 46, the face is about 77 across and the picture's square about 71.
    // The corners of that square reach past the face, so artwork placed there would cross the rim.
    drawEffectPicture(cr, base, cx, cy, r * 1.55, *job.rng);
}

} // namespace

void registerIconPainters(PainterMap& map) {
    map["effecticon"] = effectIcon;
    map["glyph"] = [](const PaintJob& job) { drawGlyph(job.cr, job.param(0), job.w / 2, job.h / 2, job.w * 0.9, hex(0xF6E7C4)); };
    map["particle"] = [](const PaintJob& job) { glow(job.cr, job.w / 2, job.h / 2, job.w / 2, {1, 1, 1}, 1.0); };
    map["fly"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const double s = job.w;
        // atoi gives 0 for text that is not a number, so such a parameter draws the resting pose.
        // Each further pose lifts the wings by 0.03 s, and the body is painted over their inner
        // ends.
        const int pose = std::atoi(job.param(0).c_str());
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            ellipsePath(cr, s / 2 + side * s * 0.18, s * 0.38 - pose * s * 0.03, s * 0.2, s * 0.12);
            cairo_set_source_rgba(cr, 0.85, 0.9, 1, 0.7);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        ellipsePath(cr, s / 2, s * 0.55, s * 0.14, s * 0.2);
        cairo_set_source_rgba(cr, 0.08, 0.08, 0.1, 1);
        cairo_fill(cr);
    };
    map["coinframe"] = [](const PaintJob& job) {
        const int frame = std::atoi(job.param(0).c_str());
        // Twelve frames make one full turn: frame 0 gives 1, frame 3 practically 0 for the coin
        // edge-on, and frame 6 gives -1. Frames 4 to 8 pass a negative squeeze to coin.
        const double squeeze = std::cos(frame * 2 * M_PI / 12);
        coin(job.cr, job.w / 2, job.h / 2, job.w * 0.44, squeeze);
        if (frame % 3 == 0) {
            cairo_new_path(job.cr);
            starPath(job.cr, job.w * 0.3, job.h * 0.3, job.w * 0.12, job.w * 0.02, 4);
            cairo_set_source_rgba(job.cr, 1, 1, 1, 0.9);
            cairo_fill(job.cr);
        }
    };
    map["tornadoframe"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const int frame = std::atoi(job.param(0).c_str());
        const double w = job.w, h = job.h;
        // The rings sway from side to side but keep inside the frame at their widest.
        const double lineWidth = h * 0.035;
        const double swayMost = w * 0.06;
        // The reserve covers the full sway and a whole line width, though only half the stroke
        // lies outside the ring. For a 100 by 100 frame this is 40.5, and the farthest reach is
        // 40.5 + 6 + 1.75 = 48.25, within the half width of 50.
        const double widest = w / 2 - swayMost - lineWidth;
        for (int i = 0; i < 9; ++i) {
            const double t = i / 8.0;
            const double y = h * (0.1 + 0.8 * t);
            const double rx = widest * (1 - 0.8 * t);
            // The sway repeats after 16 frames, so frame 16 equals frame 0 and the loop closes.
            // The t * 4 term shifts the phase by up to 4 radians down the funnel, which makes it
            // writhe instead of sliding as one piece.
            const double sway = swayMost * std::sin(frame * 2 * M_PI / 16 + t * 4);
            cairo_new_path(cr);
            ellipsePath(cr, w / 2 + sway, y, rx, h * 0.05);
            cairo_set_line_width(cr, lineWidth);
            cairo_set_source_rgba(cr, 0.55 - 0.2 * t, 0.6 - 0.2 * t, 0.65 - 0.2 * t, 0.85);
            cairo_stroke(cr);
        }
    };
}

} // namespace artgen
