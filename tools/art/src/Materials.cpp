/*
 * Paints surfaces and small ornaments, from parchment, planks and leather to gems, coins and
 * ribbons, as layered cairo paths: base or shadow first, then shading, details and outline.
 * Further shades are worked out by lightening and darkening a base colour. The textures draw on
 * the caller's Rng, so adding or removing a single draw changes what comes after it. Nothing is
 * stored between calls, but the ornaments may leave line widths, caps and joins changed on the
 * context, so a caller has to set its own.
 */
#include "Materials.h"

#include <algorithm>
#include <cmath>

namespace artgen {

const Rgb GOLD = hex(0xF2C14E);
const Rgb GOLD_DARK = hex(0x9C6B12);
const Rgb BRASS = hex(0xC9A04A);
const Rgb INK = hex(0x4A1111);
const Rgb PARCHMENT = hex(0xF3E2BE);
const Rgb CARD_RED = hex(0xC4122F);
const Rgb CARD_BLACK = hex(0x1C1C24);

// The caller's current path decides what is covered: it becomes the clip and is kept for the first
// fill. The rectangle only places the gradient, the random marks and the vignette, so it should
// enclose that path.
void parchment(cairo_t* cr, double x, double y, double w, double h, Rng& rng, double darkness) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    const Rgb base = darker(PARCHMENT, darkness);
    fillVertical(cr, y, y + h, lighter(base, 0.15), darker(base, 0.08), 1.0, true);
    // Blotches of age.
    const int blots = static_cast<int>(w * h / 9000) + 6;
    for (int i = 0; i < blots; ++i) {
        const double bx = x + rng.uniform() * w;
        const double by = y + rng.uniform() * h;
        const double br = std::max(w, h) * rng.range(0.03, 0.12);
        glow(cr, bx, by, br, darker(base, 0.35), rng.range(0.04, 0.1));
    }
    // Fine fibres.
    cairo_set_line_width(cr, 1);
    const int fibres = static_cast<int>(w * h / 2500);
    for (int i = 0; i < fibres; ++i) {
        const double fx = x + rng.uniform() * w;
        const double fy = y + rng.uniform() * h;
        const double len = rng.range(6, 22);
        const double a = rng.range(-0.4, 0.4);
        cairo_move_to(cr, fx, fy);
        cairo_line_to(cr, fx + len * std::cos(a), fy + len * std::sin(a));
        setColour(cr, darker(base, 0.4), 0.06);
        cairo_stroke(cr);
    }
    vignette(cr, x, y, w, h, 0.35);
    cairo_restore(cr);
}

// Lays planks side by side, stacked downwards when horizontal, else from left to right. The count
// is rounded up and the clip trims the last one: a height of 100 with planks of 30 needs four, the
// fourth running to 120. The plank size must be above zero.
void woodPlanks(cairo_t* cr, double x, double y, double w, double h, const Rgb& base, Rng& rng, bool horizontal,
                double plank) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const double length = horizontal ? h : w;
    const int count = std::max(1, static_cast<int>(std::ceil(length / plank)));
    for (int i = 0; i < count; ++i) {
        const Rgb c = mix(base, darker(base, 0.3), rng.uniform() * 0.6);
        double px = x, py = y, pw = w, ph = h;
        if (horizontal) {
            py = y + i * plank;
            ph = plank;
        } else {
            px = x + i * plank;
            pw = plank;
        }
        cairo_rectangle(cr, px, py, pw, ph);
        if (horizontal) {
            fillVertical(cr, py, py + ph, lighter(c, 0.12), darker(c, 0.12));
        } else {
            cairo_pattern_t* p = cairo_pattern_create_linear(px, 0, px + pw, 0);
            cairo_pattern_add_color_stop_rgb(p, 0, lighter(c, 0.12).r, lighter(c, 0.12).g, lighter(c, 0.12).b);
            cairo_pattern_add_color_stop_rgb(p, 1, darker(c, 0.12).r, darker(c, 0.12).g, darker(c, 0.12).b);
            fillWith(cr, p);
        }
        // Grain lines.
        const int grains = static_cast<int>(plank / 5);
        // One seed per plank, with the line's number added below, lets neighbouring lines wave
        // differently while taking a single draw from the Rng.
        const std::uint64_t seed = rng.next();
        for (int g = 0; g < grains; ++g) {
            // Centres each line in its share of the plank: at 30 wide, six lines lie at 2.5, 7.5
            // and so on. Below 5 there are none, and the division by grains is not reached.
            const double off = (g + 0.5) * plank / grains;
            cairo_new_path(cr);
            const double along = horizontal ? w : h;
            for (int s = 0; s <= 40; ++s) {
                const double t = along * s / 40.0;
                const double wob = 1.6 * noise1(seed + static_cast<std::uint64_t>(g), t / 60.0, 2);
                const double gx = horizontal ? x + t : px + off + wob;
                const double gy = horizontal ? py + off + wob : y + t;
                if (s == 0) {
                    cairo_move_to(cr, gx, gy);
                } else {
                    cairo_line_to(cr, gx, gy);
                }
            }
            setColour(cr, darker(c, 0.45), 0.18);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
        }
        // Dark seam between planks.
        setColour(cr, darker(base, 0.7), 0.8);
        cairo_set_line_width(cr, 2);
        if (horizontal) {
            cairo_move_to(cr, x, py);
            cairo_line_to(cr, x + w, py);
        } else {
            cairo_move_to(cr, px, y);
            cairo_line_to(cr, px, y + h);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Unlike parchment, this sets its own rectangular clip and adds it to the current path, so the
// caller should arrive with an empty one.
void leather(cairo_t* cr, double x, double y, double w, double h, const Rgb& base, Rng& rng) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, y, y + h, lighter(base, 0.08), darker(base, 0.15));
    const int spots = static_cast<int>(w * h / 700);
    for (int i = 0; i < spots; ++i) {
        const double sx = x + rng.uniform() * w;
        const double sy = y + rng.uniform() * h;
        const double r = rng.range(2, 7);
        glow(cr, sx, sy, r, rng.uniform() < 0.5 ? darker(base, 0.5) : lighter(base, 0.3), 0.12);
    }
    vignette(cr, x, y, w, h, 0.5);
    cairo_restore(cr);
}

void stitches(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& c, double width) {
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, x, y, w, h, r);
    // Dashes of three widths with gaps of 2.2: a width of 2 gives 6 on and 4.4 off. The save and
    // restore keep the dashes from later strokes.
    const double dash[] = {width * 3, width * 2.2};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, width);
    setColour(cr, c, 0.85);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void rivet(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    ellipsePath(cr, cx + r * 0.15, cy + r * 0.2, r, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, r, r);
    fillRadial(cr, cx - r * 0.35, cy - r * 0.35, r * 1.4, lighter(BRASS, 0.6), darker(BRASS, 0.45));
}

// Cuts the stone from one outline, 2 r wide and 1.4 r high, with its widest line at cy - 0.15 r.
// See-through facets, light on the left and dark on the right, tint the gradient; the outline goes
// on after them to cover their edges.
void gem(cairo_t* cr, double cx, double cy, double r, const Rgb& base) {
    const double top = cy - r * 0.55, girdle = cy - r * 0.15, bottom = cy + r * 0.85;
    const std::vector<Point> outline = {{cx - r * 0.55, top}, {cx + r * 0.55, top}, {cx + r, girdle}, {cx, bottom},
                                        {cx - r, girdle}};
    cairo_new_path(cr);
    polygon(cr, outline);
    fillVertical(cr, top, bottom, lighter(base, 0.35), darker(base, 0.35));
    // Facets.
    const Rgb light = lighter(base, 0.7);
    const Rgb mid = lighter(base, 0.25);
    const Rgb dark = darker(base, 0.4);
    auto facet = [&](std::vector<Point> pts, const Rgb& c, double a) {
        cairo_new_path(cr);
        polygon(cr, pts);
        setColour(cr, c, a);
        cairo_fill(cr);
    };
    facet({{cx - r * 0.55, top}, {cx - r * 0.2, top}, {cx - r * 0.45, girdle}, {cx - r, girdle}}, light, 0.6);
    facet({{cx - r * 0.2, top}, {cx + r * 0.2, top}, {cx, girdle}}, mid, 0.5);
    facet({{cx + r * 0.2, top}, {cx + r * 0.55, top}, {cx + r, girdle}, {cx + r * 0.45, girdle}}, dark, 0.35);
    facet({{cx - r, girdle}, {cx - r * 0.45, girdle}, {cx, bottom}}, mid, 0.45);
    facet({{cx + r * 0.45, girdle}, {cx + r, girdle}, {cx, bottom}}, dark, 0.5);
    facet({{cx - r * 0.45, girdle}, {cx + r * 0.45, girdle}, {cx, bottom}}, lighter(base, 0.1), 0.35);
    cairo_new_path(cr);
    polygon(cr, outline);
    setColour(cr, darker(base, 0.6), 0.9);
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Sparkle.
    cairo_new_path(cr);
    starPath(cr, cx - r * 0.35, top + r * 0.12, r * 0.28, r * 0.06, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

// Draws a coin turned about its upright axis: squeeze 1 faces the viewer, 0 is edge on, and the
// sign is ignored. The floor of 0.02 keeps a coin of r = 50 at least 1 wide to each side. The star
// is left out at 0.35 and below, which also keeps a zero out of cairo_scale.
void coin(cairo_t* cr, double cx, double cy, double r, double squeeze) {
    const double rx = std::max(0.02, std::fabs(squeeze)) * r;
    cairo_new_path(cr);
    ellipsePath(cr, cx + r * 0.06, cy + r * 0.08, rx, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, rx, r);
    fillRadial(cr, cx - rx * 0.3, cy - r * 0.3, r * 1.3, lighter(GOLD, 0.5), GOLD_DARK);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, rx * 0.78, r * 0.78);
    setColour(cr, darker(GOLD, 0.35), 0.8);
    cairo_set_line_width(cr, std::max(1.0, r * 0.07));
    cairo_stroke(cr);
    if (std::fabs(squeeze) > 0.35) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, std::fabs(squeeze), 1);
        cairo_new_path(cr);
        starPath(cr, 0, 0, r * 0.45, r * 0.2, 5);
        setColour(cr, lighter(GOLD, 0.45), 0.95);
        cairo_fill_preserve(cr);
        setColour(cr, darker(GOLD, 0.4), 0.7);
        cairo_set_line_width(cr, std::max(1.0, r * 0.04));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void tickMark(cairo_t* cr, double cx, double cy, double size, const Rgb& c) {
    const double s = size / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.75, cy + s * 0.05);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.6);
    cairo_line_to(cr, cx + s * 0.8, cy - s * 0.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.42);
    // One path is stroked twice, dark and wide and then narrower in colour. At size 100 the widths
    // are 21 and 13, which leaves a dark edge of 4 all round.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.26);
    setColour(cr, c);
    cairo_stroke(cr);
}

void padlock(cairo_t* cr, double cx, double cy, double size, const Rgb& body) {
    const double s = size;
    cairo_new_path(cr);
    // The shackle goes first: its feet end at cy - 0.1 s, just under the body's top at cy - 0.12
    // s, so the body covers them.
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.22, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, s * 0.09);
    setColour(cr, hex(0x9AA0A8));
    cairo_stroke(cr);
    cairo_new_path(cr);
    roundedRect(cr, cx - s * 0.32, cy - s * 0.12, s * 0.64, s * 0.5, s * 0.08);
    fillVertical(cr, cy - s * 0.12, cy + s * 0.38, lighter(body, 0.4), darker(body, 0.3), 1.0, true);
    setColour(cr, darker(body, 0.6));
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy + s * 0.08, s * 0.06, s * 0.06);
    cairo_rectangle(cr, cx - s * 0.025, cy + s * 0.08, s * 0.05, s * 0.15);
    setColour(cr, darker(body, 0.75));
    cairo_fill(cr);
}

void ribbon(cairo_t* cr, double cx, double cy, double w, double h, const Rgb& c, const std::string& text) {
    cairo_new_path(cr);
    // The side points stick out by 0.4 h beyond w: 200 by 50 is 240 wide in all.
    polygon(cr, {{cx - w / 2, cy - h / 2}, {cx + w / 2, cy - h / 2}, {cx + w / 2 + h * 0.4, cy},
                 {cx + w / 2, cy + h / 2}, {cx - w / 2, cy + h / 2}, {cx - w / 2 - h * 0.4, cy}});
    fillVertical(cr, cy - h / 2, cy + h / 2, lighter(c, 0.2), darker(c, 0.3), 1, true);
    setColour(cr, darker(c, 0.6));
    cairo_set_line_width(cr, h * 0.05);
    cairo_stroke(cr);
    if (text.empty()) {
        return;
    }
    TextStyle t;
    t.font = Font::SERIF_CONDENSED;
    t.size = h * 0.55;
    t.fill = hex(0xFFF6E0);
    const Box box = boxAround(cx, cy, w * 0.94, h * 0.8);
    t.size = fitTextSize(cr, text, t, box);
    drawText(cr, text, box, t);
}

// Darkens towards the corners with a brown tint. The radius is half the diagonal, so full strength
// is met just at the corners: 300 by 400 gives 250, clear up to 125, and the middle of the left
// edge, 150 out, gets a fifth of the strength.
void vignette(cairo_t* cr, double x, double y, double w, double h, double strength) {
    const double cx = x + w / 2, cy = y + h / 2;
    const double r = std::hypot(w, h) / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.5, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.15, 0.07, 0, strength);
    cairo_rectangle(cr, x, y, w, h);
    fillWith(cr, p);
}

} // namespace artgen
