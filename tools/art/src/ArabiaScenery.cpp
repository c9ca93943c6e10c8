// Arabia's backdrop pieces: a dusk of violet and gold under a crescent moon, the hanging
// gardens on their terraces, a city of domes and minarets, the Tigris with its dhows and palms,
// a camel caravan, and lanterns hanging over the top corners of the stage.
#include "Materials.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

const Rgb PLASTER = hex(0xF0DDBB);
const Rgb CLAY = hex(0xD9A46A);
const Rgb TEAL = hex(0x1B7F79);
const Rgb GILT = hex(0xE8B04A);
const Rgb LINE = hex(0x3A1E12);
const Rgb GREEN = hex(0x3F7A3A);

void ink(cairo_t* cr, double width, double alpha = 0.55) { inkStroke(cr, LINE, width, alpha); }

// An onion dome of radius r sitting on (cx, baseY), with its finial and crescent.
void onionDome(cairo_t* cr, double cx, double baseY, double r, const Rgb& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, baseY);
    cairo_curve_to(cr, cx - r * 1.25, baseY - r * 0.8, cx - r * 0.5, baseY - r * 1.3, cx, baseY - r * 1.75);
    cairo_curve_to(cr, cx + r * 0.5, baseY - r * 1.3, cx + r * 1.25, baseY - r * 0.8, cx + r, baseY);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, 0, cx + r, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, darker(c, 0.35).r, darker(c, 0.35).g, darker(c, 0.35).b);
    cairo_pattern_add_color_stop_rgb(p, 0.65, lighter(c, 0.35).r, lighter(c, 0.35).g, lighter(c, 0.35).b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
    fillWith(cr, p, true);
    ink(cr, r * 0.05);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, baseY - r * 1.75);
    cairo_line_to(cr, cx, baseY - r * 2.1);
    setColour(cr, GILT);
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, baseY - r * 2.18, r * 0.1, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx + r * 0.05, baseY - r * 2.2, r * 0.08, 0, -2 * M_PI);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, GILT);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// A pointed arch of width w and height h standing on (cx, baseY), filled with shadow.
void pointedArch(cairo_t* cr, double cx, double baseY, double w, double h, const Rgb& c, double alpha) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, baseY);
    cairo_line_to(cr, cx - w / 2, baseY - h * 0.6);
    cairo_curve_to(cr, cx - w / 2, baseY - h * 0.85, cx - w * 0.15, baseY - h * 0.95, cx, baseY - h);
    cairo_curve_to(cr, cx + w * 0.15, baseY - h * 0.95, cx + w / 2, baseY - h * 0.85, cx + w / 2, baseY - h * 0.6);
    cairo_line_to(cr, cx + w / 2, baseY);
    cairo_close_path(cr);
    setColour(cr, c, alpha);
    cairo_fill(cr);
}

// A minaret: a slender tower with balconies, a little dome and its crescent.
void minaret(cairo_t* cr, double cx, double baseY, double height, double width) {
    cairo_new_path(cr);
    polygon(cr, {{cx - width / 2, baseY}, {cx - width * 0.4, baseY - height * 0.82}, {cx + width * 0.4, baseY - height * 0.82},
                 {cx + width / 2, baseY}});
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - width / 2, 0, cx + width / 2, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, darker(PLASTER, 0.3).r, darker(PLASTER, 0.3).g, darker(PLASTER, 0.3).b);
    cairo_pattern_add_color_stop_rgb(p, 0.7, PLASTER.r, PLASTER.g, PLASTER.b);
    cairo_pattern_add_color_stop_rgb(p, 1, darker(PLASTER, 0.1).r, darker(PLASTER, 0.1).g, darker(PLASTER, 0.1).b);
    fillWith(cr, p, true);
    ink(cr, width * 0.06);
    for (double t : {0.35, 0.62}) {
        const double y = baseY - height * t;
        cairo_new_path(cr);
        roundedRect(cr, cx - width * 0.75, y - width * 0.18, width * 1.5, width * 0.28, width * 0.08);
        setColour(cr, TEAL);
        cairo_fill_preserve(cr);
        ink(cr, width * 0.05);
        pointedArch(cr, cx, y - width * 0.3, width * 0.3, width * 0.6, LINE, 0.6);
    }
    // Bands of tilework up the shaft.
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - width * 0.45, baseY - height * (0.08 + i * 0.12), width * 0.9, width * 0.08);
        setColour(cr, TEAL, 0.55);
        cairo_fill(cr);
    }
    onionDome(cr, cx, baseY - height * 0.82, width * 0.5, TEAL);
}

// A flat-roofed house of plaster with small arched windows.
void house(cairo_t* cr, double x, double baseY, double w, double h, const Rgb& wall) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, baseY - h, w, h);
    fillVertical(cr, baseY - h, baseY, lighter(wall, 0.12), darker(wall, 0.2), 1, true);
    ink(cr, w * 0.025, 0.45);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - w * 0.03, baseY - h - w * 0.05, w * 1.06, w * 0.06);
    setColour(cr, darker(wall, 0.1));
    cairo_fill(cr);
    const int windows = std::max(1, static_cast<int>(w / (h * 0.35)));
    for (int i = 0; i < windows; ++i) {
        const double wx = x + w * (i + 0.5) / windows;
        pointedArch(cr, wx, baseY - h * 0.35, std::min(w / windows * 0.4, h * 0.18), h * 0.3, hex(0x3A2414), 0.75);
    }
}

// A cascading garden terrace: a stepped brick ziggurat whose every step spills greenery and
// carries palms and cypresses.
void gardenTerraces(cairo_t* cr, double cx, double baseY, double width, double height, Rng& rng) {
    const int steps = 5;
    for (int i = 0; i < steps; ++i) {
        const double sw = width * (1 - i * 0.16), sh = height / steps;
        const double y = baseY - (i + 1) * sh;
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - sw / 2, y, sw, sh);
        fillVertical(cr, y, y + sh, lighter(CLAY, 0.1), darker(CLAY, 0.25), 1, true);
        ink(cr, sh * 0.04, 0.4);
        // Arcades along each terrace.
        const int arches = std::max(2, static_cast<int>(sw / (sh * 0.7)));
        for (int k = 0; k < arches; ++k) {
            pointedArch(cr, cx - sw / 2 + sw * (k + 0.5) / arches, y + sh * 0.95, sw / arches * 0.5, sh * 0.6,
                        hex(0x4A2A16), 0.6);
        }
        // Greenery spilling over the edge of the step.
        for (double x = cx - sw / 2; x < cx + sw / 2; x += sh * 0.22) {
            cairo_new_path(cr);
            ellipsePath(cr, x + sh * 0.1, y + sh * 0.05, sh * 0.16, sh * 0.12);
            fillVertical(cr, y - sh * 0.1, y + sh * 0.2, lighter(GREEN, 0.25), darker(GREEN, 0.2));
            if (rng.uniform() < 0.35) {
                cairo_new_path(cr);
                cairo_move_to(cr, x + sh * 0.1, y + sh * 0.1);
                cairo_line_to(cr, x + sh * 0.1 + sh * rng.range(-0.05, 0.05), y + sh * rng.range(0.4, 0.8));
                setColour(cr, darker(GREEN, 0.1));
                cairo_set_line_width(cr, sh * 0.05);
                cairo_stroke(cr);
            }
        }
    }
    // Palms on the top terrace.
    for (int k = -1; k <= 1; k += 2) {
        datePalm(cr, cx + k * width * 0.12, baseY - height, height * 0.35, k * 0.08, rng);
    }
}

// ---- the pieces ----

// Dusk over the desert: violet above, gold at the horizon, a crescent moon and stars; the
// hanging gardens rise at both sides of the stage, a far city lies along the horizon.
void arabiaBase(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Arabia");
    Rng& rng = *job.rng;
    sky(cr, 0, 0, w, h * 0.6, p);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h * 0.6, w, h * 0.4);
    setColour(cr, p.skyBottom);
    cairo_fill(cr);
    glow(cr, w * 0.5, h * 0.52, h * 0.35, hex(0xFFD8A0), 0.75);
    for (int i = 0; i < 70; ++i) {
        const double x = rng.uniform() * w, y = rng.uniform() * h * 0.3, s = h * rng.range(0.001, 0.0028);
        cairo_new_path(cr);
        starPath(cr, x, y, s * 2, s * 0.6, 4);
        cairo_set_source_rgba(cr, 1, 0.97, 0.85, rng.range(0.5, 0.9));
        cairo_fill(cr);
    }
    // The crescent moon at the right, beside the balance bar, low enough to show when the
    // stage cuts the top of the landscape.
    const double mx = w * 0.905, my = h * 0.28, mr = h * 0.045;
    glow(cr, mx, my, mr * 3, hex(0xFFF3C4), 0.35);
    cairo_push_group(cr);
    cairo_new_path(cr);
    cairo_arc(cr, mx, my, mr, 0, 2 * M_PI);
    setColour(cr, hex(0xFFF6D8));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, mx + mr * 0.45, my - mr * 0.2, mr * 0.85, 0, 2 * M_PI);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // A far city's silhouette along the horizon.
    double x = 0;
    while (x < w) {
        const double bw = w * rng.range(0.015, 0.04), bh = h * rng.range(0.015, 0.045);
        cairo_new_path(cr);
        cairo_rectangle(cr, x, h * 0.5 - bh, bw, bh + h * 0.02);
        setColour(cr, hex(0x8A4A5A), 0.7);
        cairo_fill(cr);
        if (rng.uniform() < 0.3) {
            cairo_new_path(cr);
            cairo_arc(cr, x + bw / 2, h * 0.5 - bh, bw * 0.4, M_PI, 2 * M_PI);
            setColour(cr, hex(0x8A4A5A), 0.7);
            cairo_fill(cr);
        }
        x += bw + w * rng.range(0.0, 0.02);
    }
    const std::uint64_t seed = hashText("Arabia");
    ridge(cr, w, h * 0.52, h * 0.02, w * 0.3, seed, h, lighter(p.far, 0.1), p.far);
    // The hanging gardens at both sides.
    gardenTerraces(cr, w * 0.09, h * 0.6, w * 0.2, h * 0.26, rng);
    gardenTerraces(cr, w * 0.92, h * 0.6, w * 0.18, h * 0.22, rng);
    ridge(cr, w, h * 0.6, h * 0.03, w * 0.25, seed + 1, h, p.mid, darker(p.mid, 0.15));
    for (int i = 0; i < 3; ++i) {
        ridge(cr, w, h * (0.68 + i * 0.1), h * 0.04, w * 0.5, seed + 10 + static_cast<std::uint64_t>(i), h,
              lighter(p.ground, 0.1 - i * 0.05), darker(p.ground, 0.2 + i * 0.05));
    }
}

// A warm haze over the whole landscape and lanterns hanging into the top corners of the stage.
void atmosphere(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(pat, 0, 0.35, 0.1, 0.3, 0.3);
    cairo_pattern_add_color_stop_rgba(pat, 0.4, 0.9, 0.5, 0.3, 0.0);
    cairo_pattern_add_color_stop_rgba(pat, 1, 0.9, 0.5, 0.3, 0.0);
    fillWith(cr, pat);
    // Lanterns on chains: low enough to hang into the stage even where its top is cut off.
    const double lw = w * 0.024;
    const struct {
        double x, y;
    } lanterns[] = {{0.085, 0.27}, {0.035, 0.33}, {0.972, 0.31}};
    for (const auto& l : lanterns) {
        const double x = w * l.x, y = h * l.y;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, y - lw * 1.2);
        setColour(cr, hex(0x3A2414));
        cairo_set_line_width(cr, lw * 0.08);
        cairo_stroke(cr);
        glow(cr, x, y, lw * 2.2, hex(0xFFC107), 0.7);
        // Cap, pierced body and foot.
        cairo_new_path(cr);
        polygon(cr, {{x - lw * 0.3, y - lw * 0.9}, {x, y - lw * 1.3}, {x + lw * 0.3, y - lw * 0.9}});
        setColour(cr, GILT);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x - lw * 0.3, y - lw * 0.9);
        cairo_curve_to(cr, x - lw * 0.75, y - lw * 0.5, x - lw * 0.75, y + lw * 0.5, x - lw * 0.25, y + lw * 0.9);
        cairo_line_to(cr, x + lw * 0.25, y + lw * 0.9);
        cairo_curve_to(cr, x + lw * 0.75, y + lw * 0.5, x + lw * 0.75, y - lw * 0.5, x + lw * 0.3, y - lw * 0.9);
        cairo_close_path(cr);
        fillVertical(cr, y - lw, y + lw, hex(0xFFE082), hex(0xE07A10), 1, true);
        ink(cr, lw * 0.06);
        for (int k = -1; k <= 1; ++k) {
            cairo_new_path(cr);
            cairo_move_to(cr, x + k * lw * 0.3, y - lw * 0.8);
            cairo_line_to(cr, x + k * lw * 0.3, y + lw * 0.8);
            setColour(cr, GILT, 0.9);
            cairo_set_line_width(cr, lw * 0.06);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        polygon(cr, {{x - lw * 0.25, y + lw * 0.9}, {x, y + lw * 1.3}, {x + lw * 0.25, y + lw * 0.9}});
        setColour(cr, GILT);
        cairo_fill(cr);
    }
}

// A walled city of domes and minarets along the whole landscape, its tallest minarets and
// greatest domes at both ends, where they rise beside the cards.
void domeCity(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    const double foot = h * 0.98;
    // Houses, back row first.
    for (int row = 0; row < 2; ++row) {
        double x = -w * 0.005;
        while (x < w) {
            const double bw = w * rng.range(0.025, 0.055), bh = h * rng.range(0.18, 0.32) * (row == 0 ? 1.3 : 1.0);
            const Rgb wall = mix(PLASTER, CLAY, rng.uniform() * (row == 0 ? 0.6 : 0.3));
            house(cr, std::max(x, w * 0.002), foot - row * h * 0.02, std::min(bw, w * 0.998 - x), bh, row == 0 ? darker(wall, 0.1) : wall);
            x += bw + w * rng.range(0.0, 0.008);
        }
        if (row == 0) {
            // Domes over the back row, big at the ends.
            for (const double dx : {0.06, 0.17, 0.33, 0.5, 0.67, 0.83, 0.93}) {
                const bool end = dx < 0.1 || dx > 0.9;
                const double r = w * (end ? 0.03 : 0.018);
                const double y = foot - h * (end ? 0.38 : 0.34);
                cairo_new_path(cr);
                cairo_rectangle(cr, w * dx - r * 1.1, y, r * 2.2, foot - y);
                fillVertical(cr, y, foot, PLASTER, darker(PLASTER, 0.25), 1, true);
                ink(cr, r * 0.05, 0.4);
                onionDome(cr, w * dx, y, r, end ? GILT : TEAL);
            }
        }
    }
    // Minarets: the tallest at both ends.
    const struct {
        double x, height;
    } towers[] = {{0.02, 0.93}, {0.115, 0.8}, {0.42, 0.62}, {0.58, 0.6}, {0.885, 0.82}, {0.975, 0.92}};
    for (const auto& t : towers) {
        minaret(cr, w * t.x, foot - h * 0.02, h * t.height, w * 0.014);
    }
    // The city wall with its gate along the foot.
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.001, foot - h * 0.12, w * 0.998, h * 0.12);
    fillVertical(cr, foot - h * 0.12, foot, lighter(CLAY, 0.05), darker(CLAY, 0.3), 1, true);
    ink(cr, h * 0.004, 0.4);
    for (double x = w * 0.005; x < w * 0.99; x += w * 0.012) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, foot - h * 0.145, w * 0.006, h * 0.03);
        setColour(cr, darker(CLAY, 0.05));
        cairo_fill(cr);
    }
    for (const double gx : {0.08, 0.5, 0.92}) {
        pointedArch(cr, w * gx, foot, w * 0.022, h * 0.1, hex(0x2A160C), 0.85);
    }
}

// The Tigris winding through palm groves: reeds on its banks, a dhow under its lateen sail at
// the left and a water wheel at the right.
void tigris(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Arabia");
    Rng& rng = *job.rng;
    // Green banks and the water between them.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.26);
    cairo_curve_to(cr, w * 0.3, h * 0.22, w * 0.6, h * 0.3, w, h * 0.25);
    cairo_line_to(cr, w, h * 0.85);
    cairo_curve_to(cr, w * 0.6, h * 0.9, w * 0.3, h * 0.82, 0, h * 0.86);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.22, h * 0.9, hex(0x6E8A3A), hex(0x4A6A2A));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.34);
    cairo_curve_to(cr, w * 0.3, h * 0.3, w * 0.6, h * 0.4, w, h * 0.33);
    cairo_line_to(cr, w, h * 0.7);
    cairo_curve_to(cr, w * 0.6, h * 0.76, w * 0.3, h * 0.66, 0, h * 0.72);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.3, h * 0.76, lighter(p.water, 0.3), darker(p.water, 0.25));
    for (int i = 0; i < 50; ++i) {
        const double x = rng.uniform() * w * 0.97, y = h * rng.range(0.4, 0.66);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w * rng.range(0.01, 0.025), y);
        cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.35);
        cairo_set_line_width(cr, h * 0.005);
        cairo_stroke(cr);
    }
    // Reeds along both banks.
    for (double x = w * 0.005; x < w * 0.995; x += w * 0.006) {
        for (const double bank : {0.34, 0.7}) {
            const double y = h * (bank + 0.02 * std::sin(x / w * 9));
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + w * rng.range(-0.003, 0.003), y - h * rng.range(0.04, 0.09));
            setColour(cr, mix(hex(0x8A9A4A), hex(0x5A6A2A), rng.uniform()));
            cairo_set_line_width(cr, h * 0.006);
            cairo_stroke(cr);
        }
    }
    // Palm groves, thickest at the sides of the stage.
    for (double x = w * 0.02; x < w * 0.98; x += w * rng.range(0.03, 0.07)) {
        const bool side = x < w * 0.2 || x > w * 0.8;
        if (!side && rng.uniform() < 0.6) {
            continue;
        }
        // A palm's crown reaches about a tenth of its height above its top.
        const double bank = h * rng.range(0.3, 0.34);
        const double height = std::min(h * (side ? 0.32 : 0.22), (bank - h * 0.02) / 1.12);
        datePalm(cr, x, bank, height, rng.range(-0.12, 0.12), rng);
    }
    // The dhow: a curved hull and its lateen sail.
    const double bx = w * 0.1, by = h * 0.56, bs = w * 0.035;
    cairo_new_path(cr);
    cairo_move_to(cr, bx - bs, by - bs * 0.2);
    cairo_curve_to(cr, bx - bs * 0.6, by + bs * 0.3, bx + bs * 0.6, by + bs * 0.3, bx + bs * 1.1, by - bs * 0.3);
    cairo_close_path(cr);
    fillVertical(cr, by - bs * 0.3, by + bs * 0.3, hex(0x8A5A2B), hex(0x4A2A12), 1, true);
    ink(cr, bs * 0.04);
    cairo_new_path(cr);
    cairo_move_to(cr, bx, by - bs * 0.15);
    cairo_line_to(cr, bx, by - bs * 1.6);
    setColour(cr, hex(0x4A2A12));
    cairo_set_line_width(cr, bs * 0.05);
    cairo_stroke(cr);
    cairo_new_path(cr);
    polygon(cr, {{bx - bs * 0.8, by - bs * 0.4}, {bx + bs * 0.6, by - bs * 1.9}, {bx + bs * 0.5, by - bs * 0.4}});
    fillVertical(cr, by - bs * 1.9, by - bs * 0.4, hex(0xFFF6E0), hex(0xD8C8A8), 1, true);
    ink(cr, bs * 0.03);
    // The water wheel on the far bank at the right.
    const double wx = w * 0.9, wy = h * 0.46, wr = h * 0.12;
    cairo_new_path(cr);
    cairo_arc(cr, wx, wy, wr, 0, 2 * M_PI);
    setColour(cr, hex(0x6A4A2A));
    cairo_set_line_width(cr, wr * 0.12);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        cairo_new_path(cr);
        cairo_move_to(cr, wx, wy);
        cairo_line_to(cr, wx + wr * std::cos(a), wy + wr * std::sin(a));
        cairo_set_line_width(cr, wr * 0.06);
        cairo_stroke(cr);
    }
}

// A camel caravan crossing the sands: riders in turbans, packs and bright saddle cloths. The
// camels walk in the upper half of the picture, which shows between the cards and the bar.
void caravan(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Rgb hide = hex(0xB07A44), hideDark = hex(0x7A4E26);
    const Rgb cloths[] = {hex(0xC0392B), hex(0x1B7F79), hex(0xE8B04A), hex(0x6A2A7A)};
    // Their shadows on the sand, under them.
    for (int i = 0; i < 5; ++i) {
        const double s = h * 0.42, x = w * 0.06 + s * 0.7 + i * (w * 0.86 - s * 1.4) / 4;
        cairo_new_path(cr);
        ellipsePath(cr, x + s * 0.1, h * 0.61, s * 0.45, h * 0.025);
        cairo_set_source_rgba(cr, 0.3, 0.15, 0.05, 0.2);
        cairo_fill(cr);
    }
    for (int i = 0; i < 5; ++i) {
        const double s = h * 0.42;
        const double x = w * 0.06 + s * 0.7 + i * (w * 0.86 - s * 1.4) / 4, foot = h * 0.6;
        // Legs, in two pairs.
        for (const double lx : {-0.3, -0.18, 0.16, 0.28}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x + s * lx, foot - s * 0.55);
            cairo_line_to(cr, x + s * (lx + 0.02), foot - s * 0.25);
            cairo_line_to(cr, x + s * lx, foot);
            setColour(cr, lx < 0 && std::fabs(lx) < 0.2 ? hideDark : hide);
            cairo_set_line_width(cr, s * 0.05);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        // Body with its hump, the neck curving up to the head at the front (left).
        cairo_new_path(cr);
        cairo_move_to(cr, x + s * 0.32, foot - s * 0.5);
        cairo_curve_to(cr, x + s * 0.34, foot - s * 0.7, x + s * 0.2, foot - s * 0.78, x + s * 0.05, foot - s * 0.9);
        cairo_curve_to(cr, x - s * 0.08, foot - s * 0.8, x - s * 0.2, foot - s * 0.72, x - s * 0.32, foot - s * 0.66);
        cairo_curve_to(cr, x - s * 0.42, foot - s * 0.8, x - s * 0.5, foot - s * 0.92, x - s * 0.56, foot - s * 0.92);
        cairo_line_to(cr, x - s * 0.66, foot - s * 0.86);
        cairo_line_to(cr, x - s * 0.6, foot - s * 0.8);
        cairo_curve_to(cr, x - s * 0.5, foot - s * 0.72, x - s * 0.45, foot - s * 0.56, x - s * 0.32, foot - s * 0.5);
        cairo_close_path(cr);
        fillVertical(cr, foot - s * 0.92, foot - s * 0.5, lighter(hide, 0.15), hideDark, 1, true);
        ink(cr, s * 0.015);
        // Saddle cloth and packs, and a rider on every other camel.
        const Rgb cloth = cloths[i % 4];
        cairo_new_path(cr);
        polygon(cr, {{x - s * 0.15, foot - s * 0.82}, {x + s * 0.22, foot - s * 0.78}, {x + s * 0.2, foot - s * 0.58},
                     {x - s * 0.12, foot - s * 0.6}});
        setColour(cr, cloth);
        cairo_fill_preserve(cr);
        ink(cr, s * 0.012);
        if (i % 2 == 0) {
            cairo_new_path(cr);
            roundedRect(cr, x - s * 0.04, foot - s * 1.18, s * 0.14, s * 0.34, s * 0.05);
            setColour(cr, hex(0xF0E6D0));
            cairo_fill_preserve(cr);
            ink(cr, s * 0.012);
            cairo_new_path(cr);
            ellipsePath(cr, x + s * 0.03, foot - s * 1.24, s * 0.07, s * 0.06);
            setColour(cr, hex(0xFFFFFF));
            cairo_fill_preserve(cr);
            ink(cr, s * 0.012);
        } else {
            for (int k = 0; k < 2; ++k) {
                cairo_new_path(cr);
                roundedRect(cr, x - s * (0.1 - k * 0.16), foot - s * 1.02, s * 0.14, s * 0.2, s * 0.04);
                setColour(cr, k == 0 ? hex(0x8A6A3A) : hex(0xA8884A));
                cairo_fill_preserve(cr);
                ink(cr, s * 0.012);
            }
        }
    }
}

} // namespace

void registerArabiaScenery(SceneMap& map) {
    map["arabia-bg"] = arabiaBase;
    map["arabia-bg-Atmosphere"] = atmosphere;
    map["arabia-bg-city"] = domeCity;
    map["arabia-bg-River"] = tigris;
    map["arabia-bg-Caravan"] = caravan;
}

} // namespace artgen
