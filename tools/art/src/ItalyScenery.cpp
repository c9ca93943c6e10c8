// Italy's backdrop pieces: the Leaning Tower of Pisa, Vesuvius smoking over the ruins of
// Pompeii, a Roman aqueduct, and the Tuscan hills with their cypress lanes, vineyards, farms and
// towered hill towns; the base shows stone pines and a domed city far off.
#include "Materials.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

const Rgb MARBLE = hex(0xF4EEE0);
const Rgb MARBLE_SHADE = hex(0xCFC4AE);
const Rgb TERRACOTTA = hex(0xC0623A);
const Rgb STUCCO = hex(0xE8D2A8);
const Rgb TUFA = hex(0xC9A97A);
const Rgb LINE = hex(0x3A2A1A);
const Rgb CYPRESS = hex(0x2E4A24);

void ink(cairo_t* cr, double width, double alpha = 0.55) { inkStroke(cr, LINE, width, alpha); }

void cypress(cairo_t* cr, double x, double baseY, double height) { artgen::cypress(cr, x, baseY, height, CYPRESS); }

// A stone pine: a bare trunk under a wide flat umbrella of a crown.
void stonePine(cairo_t* cr, double x, double baseY, double height) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - height * 0.03, baseY);
    cairo_curve_to(cr, x - height * 0.02, baseY - height * 0.4, x + height * 0.05, baseY - height * 0.6, x + height * 0.04,
                   baseY - height * 0.78);
    cairo_line_to(cr, x + height * 0.07, baseY - height * 0.78);
    cairo_curve_to(cr, x + height * 0.08, baseY - height * 0.6, x + height * 0.02, baseY - height * 0.4, x + height * 0.03,
                   baseY);
    cairo_close_path(cr);
    setColour(cr, hex(0x6A4A30));
    cairo_fill(cr);
    // The crown in two layers of dense, dark clumps, domed above and flat beneath.
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = -3; i <= 3; ++i) {
            const double cx = x + height * 0.05 + i * height * (0.09 - layer * 0.015);
            const double cy = baseY - height * (0.8 + layer * 0.07 - 0.025 * std::fabs(i));
            cairo_new_path(cr);
            ellipsePath(cr, cx, cy, height * 0.12, height * (0.08 + layer * 0.01));
            fillVertical(cr, cy - height * 0.09, cy + height * 0.08, layer ? hex(0x4E7A32) : hex(0x3A6428),
                         layer ? hex(0x2E5420) : hex(0x1E3E18));
        }
    }
}

// A farmhouse: stucco walls under a terracotta roof, with a dovecote tower.
void farmhouse(cairo_t* cr, double x, double baseY, double w) {
    const double h = w * 0.45;
    cairo_new_path(cr);
    cairo_rectangle(cr, x, baseY - h, w, h);
    fillVertical(cr, baseY - h, baseY, lighter(STUCCO, 0.1), darker(STUCCO, 0.2), 1, true);
    ink(cr, w * 0.015, 0.4);
    cairo_new_path(cr);
    polygon(cr, {{x - w * 0.05, baseY - h}, {x + w * 0.5, baseY - h * 1.45}, {x + w * 1.05, baseY - h}});
    fillVertical(cr, baseY - h * 1.45, baseY - h, lighter(TERRACOTTA, 0.15), darker(TERRACOTTA, 0.2), 1, true);
    ink(cr, w * 0.015, 0.4);
    cairo_new_path(cr);
    cairo_rectangle(cr, x + w * 0.72, baseY - h * 1.7, w * 0.22, h * 0.9);
    fillVertical(cr, baseY - h * 1.7, baseY, lighter(STUCCO, 0.1), darker(STUCCO, 0.2), 1, true);
    ink(cr, w * 0.015, 0.4);
    cairo_new_path(cr);
    polygon(cr, {{x + w * 0.69, baseY - h * 1.7}, {x + w * 0.83, baseY - h * 1.95}, {x + w * 0.97, baseY - h * 1.7}});
    setColour(cr, TERRACOTTA);
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x + w * (0.12 + k * 0.18), baseY - h * 0.6, w * 0.07, h * 0.25);
        setColour(cr, hex(0x5A3A24), 0.8);
        cairo_fill(cr);
    }
}

// A hill town's tall tower houses, as around the old Tuscan towns.
void towerTown(cairo_t* cr, double x0, double x1, double baseY, double height, Rng& rng) {
    double x = x0;
    while (x < x1) {
        const double tw = (x1 - x0) * rng.range(0.08, 0.14), th = height * rng.range(0.45, 1.0);
        const Rgb c = mix(STUCCO, TUFA, rng.uniform());
        cairo_new_path(cr);
        cairo_rectangle(cr, x, baseY - th, tw, th);
        fillVertical(cr, baseY - th, baseY, lighter(c, 0.1), darker(c, 0.25), 1, true);
        ink(cr, tw * 0.04, 0.4);
        for (int k = 0; k < 3; ++k) {
            cairo_new_path(cr);
            cairo_rectangle(cr, x + tw * 0.35, baseY - th * (0.85 - k * 0.2), tw * 0.3, th * 0.07);
            setColour(cr, hex(0x3A2A1A), 0.7);
            cairo_fill(cr);
        }
        x += tw * rng.range(0.9, 1.3);
    }
    // Red roofs crowding round the feet of the towers.
    for (double rx = x0; rx < x1; rx += (x1 - x0) * 0.06) {
        cairo_new_path(cr);
        polygon(cr, {{rx, baseY}, {rx + (x1 - x0) * 0.04, baseY - height * 0.22}, {rx + (x1 - x0) * 0.09, baseY}});
        setColour(cr, TERRACOTTA);
        cairo_fill(cr);
    }
}

// The hills' crest and fill, with a line of its contour for trees to stand on.
double hillCrest(std::uint64_t seed, double x, double w, double h, double top, double amp) {
    return h * top + h * amp * noise1(seed, x / (w * 0.35), 3);
}

void hillShape(cairo_t* cr, double w, double h, double top, double amp, std::uint64_t seed, const Rgb& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 96; ++i) {
        const double x = w * i / 96.0;
        cairo_line_to(cr, x, hillCrest(seed, x, w, h, top, amp));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillVertical(cr, h * (top - amp), h, lighter(c, 0.15), darker(c, 0.3));
}

// ---- the pieces ----

// A warm sky over the Tuscan countryside: far blue hills, a domed city on one of them, and
// stone pines at both sides.
void italyBase(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Italy");
    Rng& rng = *job.rng;
    skyWithSun(cr, w, h, p, w * 0.7, h * 0.32);
    clouds(cr, w, h * 0.8, rng, 6, 0.45);
    birds(cr, w, h, rng, 6);
    const std::uint64_t seed = hashText("Italy");
    ridge(cr, w, h * 0.48, h * 0.05, w * 0.3, seed, h, mix(p.far, hex(0x9AB0D0), 0.6), mix(p.far, hex(0x9AB0D0), 0.4));
    // The far city with its great dome and bell tower, at the left.
    const double cx = w * 0.12, cy = h * 0.47;
    for (int i = 0; i < 12; ++i) {
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - w * 0.08 + i * w * 0.014, cy - h * rng.range(0.01, 0.03), w * 0.013, h * 0.04);
        setColour(cr, hex(0xC8A888), 0.85);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.022, cy - h * 0.03);
    cairo_curve_to(cr, cx - w * 0.022, cy - h * 0.075, cx - w * 0.006, cy - h * 0.085, cx, cy - h * 0.088);
    cairo_curve_to(cr, cx + w * 0.006, cy - h * 0.085, cx + w * 0.022, cy - h * 0.075, cx + w * 0.022, cy - h * 0.03);
    cairo_close_path(cr);
    fillVertical(cr, cy - h * 0.088, cy - h * 0.03, hex(0xD07A50), hex(0x9A4A2A));
    cairo_new_path(cr);
    cairo_rectangle(cr, cx + w * 0.035, cy - h * 0.09, w * 0.007, h * 0.07);
    setColour(cr, hex(0xE8D8C0));
    cairo_fill(cr);
    ridge(cr, w, h * 0.58, h * 0.04, w * 0.25, seed + 1, h, p.far, darker(p.far, 0.1));
    ridge(cr, w, h * 0.68, h * 0.03, w * 0.2, seed + 2, h, p.mid, darker(p.mid, 0.15));
    for (int i = 0; i < 4; ++i) {
        stonePine(cr, w * (i < 2 ? 0.03 + i * 0.07 : 0.86 + (i - 2) * 0.08), h * (0.68 + (i % 2) * 0.02), h * 0.14);
    }
    ridge(cr, w, h * 0.8, h * 0.03, w * 0.2, seed + 3, h, p.ground, darker(p.ground, 0.25));
}

// The rolling middle hills: vineyard rows, cypress lanes up to farms, and towered hill towns at
// both sides of the stage.
void tuscanHills(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Italy");
    Rng& rng = *job.rng;
    const std::uint64_t seed = hashText(job.picture->name);
    const double top = 0.42, amp = 0.14;
    hillShape(cr, w, h, top, amp, seed, p.mid);
    // Vineyard rows down the slopes.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 96; ++i) {
        cairo_line_to(cr, w * i / 96.0, hillCrest(seed, w * i / 96.0, w, h, top, amp));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (int i = 0; i < 70; ++i) {
        const double x = w * i / 70.0;
        cairo_new_path(cr);
        cairo_move_to(cr, x, hillCrest(seed, x, w, h, top, amp) + h * 0.06);
        cairo_line_to(cr, x + w * 0.02, h);
        cairo_set_source_rgba(cr, 0.25, 0.35, 0.12, 0.3);
        cairo_set_line_width(cr, h * 0.008);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // A lane of cypresses winding up to a farm, in the middle and at each side.
    for (const double fx : {0.06, 0.5, 0.9}) {
        const double fy = hillCrest(seed, w * fx, w, h, top, amp) + h * 0.06;
        farmhouse(cr, w * fx, fy, w * 0.035);
        for (int k = 0; k < 6; ++k) {
            const double lane = fx < 0.3 ? 1 : -1;
            const double x = w * (fx + lane * (0.01 + k * 0.012)), y = fy + h * (0.05 + k * 0.07);
            cypress(cr, x, y, std::min(h * 0.16, (y - h * 0.02) / 1.0));
        }
    }
    for (double x = w * 0.02; x < w * 0.98; x += w * rng.range(0.02, 0.05)) {
        const double y = hillCrest(seed, x, w, h, top, amp) + h * 0.02;
        cypress(cr, x, y, std::min(h * rng.range(0.14, 0.24), y - h * 0.02));
    }
    // Hill towns with their towers at both ends.
    towerTown(cr, w * 0.11, w * 0.19, hillCrest(seed, w * 0.15, w, h, top, amp) + h * 0.04, h * 0.3, rng);
    towerTown(cr, w * 0.8, w * 0.88, hillCrest(seed, w * 0.84, w, h, top, amp) + h * 0.04, h * 0.3, rng);
}

// The deep green hills in front, their crest lined with cypresses.
void frontHills(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Italy");
    Rng& rng = *job.rng;
    const std::uint64_t seed = hashText(job.picture->name);
    hillShape(cr, w, h, 0.3, 0.12, seed, p.near);
    for (double x = w * 0.01; x < w * 0.99; x += w * rng.range(0.015, 0.04)) {
        const double y = hillCrest(seed, x, w, h, 0.3, 0.12) + h * 0.03;
        cypress(cr, x, y, std::min(h * rng.range(0.2, 0.34), y - h * 0.02));
    }
}

// The Leaning Tower at the left of its picture: six arcaded galleries over a blind-arcaded
// base, the bell chamber on top, leaning away from the middle of the stage.
void pisaTower(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const double baseY = h * 0.97, towerH = h * 0.72, towerW = towerH * 0.17;
    // The lawn of its square.
    cairo_new_path(cr);
    ellipsePath(cr, w * 0.3, baseY, w * 0.28, h * 0.025);
    fillVertical(cr, baseY - h * 0.025, baseY + h * 0.025, hex(0x7AA04A), hex(0x4A7A2A));
    cairo_save(cr);
    cairo_translate(cr, w * 0.27, baseY);
    cairo_rotate(cr, -0.085);
    const int storeys = 8;
    const double storeyH = towerH / storeys;
    for (int i = 0; i < storeys; ++i) {
        const bool belfry = i == storeys - 1;
        const double sw = belfry ? towerW * 0.7 : towerW;
        const double y = -(i + 1) * storeyH;
        cairo_new_path(cr);
        cairo_rectangle(cr, -sw / 2, y, sw, storeyH);
        cairo_pattern_t* p = cairo_pattern_create_linear(-sw / 2, 0, sw / 2, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, MARBLE_SHADE.r, MARBLE_SHADE.g, MARBLE_SHADE.b);
        cairo_pattern_add_color_stop_rgb(p, 0.6, MARBLE.r, MARBLE.g, MARBLE.b);
        cairo_pattern_add_color_stop_rgb(p, 1, darker(MARBLE_SHADE, 0.05).r, darker(MARBLE_SHADE, 0.05).g,
                                         darker(MARBLE_SHADE, 0.05).b);
        fillWith(cr, p, true);
        ink(cr, towerW * 0.015);
        // The arcade of the storey: dark arches between slim columns.
        const int arches = i == 0 ? 4 : 5;
        for (int k = 0; k < arches; ++k) {
            const double ax = -sw / 2 + sw * (k + 0.5) / arches, aw = sw / arches * 0.62;
            cairo_new_path(cr);
            cairo_move_to(cr, ax - aw / 2, y + storeyH * 0.92);
            cairo_line_to(cr, ax - aw / 2, y + storeyH * 0.3 + aw / 2);
            cairo_arc(cr, ax, y + storeyH * 0.3 + aw / 2, aw / 2, M_PI, 2 * M_PI);
            cairo_line_to(cr, ax + aw / 2, y + storeyH * 0.92);
            cairo_close_path(cr);
            setColour(cr, i == 0 ? darker(MARBLE_SHADE, 0.2) : hex(0x4A4436), i == 0 ? 0.6 : 0.85);
            cairo_fill(cr);
        }
        // The gallery's cornice.
        cairo_new_path(cr);
        cairo_rectangle(cr, -sw / 2 - towerW * 0.03, y - storeyH * 0.04, sw + towerW * 0.06, storeyH * 0.08);
        setColour(cr, MARBLE);
        cairo_fill_preserve(cr);
        ink(cr, towerW * 0.01);
    }
    // The bell chamber's little roof.
    cairo_new_path(cr);
    cairo_rectangle(cr, -towerW * 0.3, -towerH - storeyH * 0.15, towerW * 0.6, storeyH * 0.12);
    setColour(cr, MARBLE_SHADE);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Vesuvius at the right of its picture, its plume of smoke drifting up and away to the right,
// the columns of Pompeii at its foot.
void vesuvius(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Rgb rock = hex(0x7A6A5E), rockDark = hex(0x4A3E36);
    // The summit stands high at the right, so it rises above the top row of the board.
    const double baseY = h * 0.97, summitX = w * 0.78, summitY = h * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.02, baseY);
    cairo_curve_to(cr, w * 0.3, baseY - h * 0.1, w * 0.5, summitY + h * 0.2, summitX - w * 0.07, summitY);
    cairo_line_to(cr, summitX - w * 0.03, summitY + h * 0.03);
    cairo_line_to(cr, summitX + w * 0.03, summitY + h * 0.025);
    cairo_line_to(cr, summitX + w * 0.07, summitY);
    cairo_curve_to(cr, summitX + w * 0.12, summitY + h * 0.15, w * 0.92, baseY - h * 0.2, w * 0.98, baseY);
    cairo_close_path(cr);
    cairo_path_t* mountain = cairo_copy_path(cr);
    fillVertical(cr, summitY, baseY, lighter(rock, 0.1), rockDark, 1, true);
    ink(cr, h * 0.005);
    // Gullies down its flanks and green vineyards low on its slopes.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, mountain);
    cairo_clip(cr);
    cairo_path_destroy(mountain);
    for (int i = 0; i < 9; ++i) {
        const double x = summitX + w * (i - 4) * 0.025;
        cairo_new_path(cr);
        cairo_move_to(cr, x, summitY + h * 0.05);
        cairo_line_to(cr, x + w * (i - 4) * 0.06, baseY - h * 0.15);
        cairo_set_source_rgba(cr, 0.2, 0.15, 0.1, 0.3);
        cairo_set_line_width(cr, h * 0.006);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.1, baseY);
    cairo_curve_to(cr, w * 0.35, baseY - h * 0.12, w * 0.7, baseY - h * 0.14, w * 0.96, baseY);
    cairo_close_path(cr);
    fillVertical(cr, baseY - h * 0.14, baseY, hex(0x7A9A4A), hex(0x4A6A2A));
    cairo_restore(cr);
    // The plume: puffs growing and greying as they drift up and to the right.
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        const double x = summitX + w * (0.02 + 0.15 * t), y = summitY - h * (0.04 + 0.12 * t);
        const double r = w * (0.03 + 0.025 * t);
        cairo_new_path(cr);
        ellipsePath(cr, std::min(x, w - r * 1.05), std::max(y, r * 0.8), r, r * 0.75);
        cairo_set_source_rgba(cr, 0.55 - 0.1 * t, 0.52 - 0.1 * t, 0.5 - 0.1 * t, 0.8 - 0.35 * t);
        cairo_fill(cr);
    }
    glow(cr, summitX, summitY, w * 0.05, hex(0xFF7043), 0.5);
    // The ruins of Pompeii at its foot, on the right.
    for (int i = 0; i < 6; ++i) {
        const double x = w * (0.8 + i * 0.03), colH = h * (i % 3 == 1 ? 0.08 : 0.14);
        cairo_new_path(cr);
        cairo_rectangle(cr, x - w * 0.006, baseY - h * 0.04 - colH, w * 0.012, colH);
        fillVertical(cr, baseY - h * 0.04 - colH, baseY, MARBLE, MARBLE_SHADE, 1, true);
        ink(cr, w * 0.002);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.79, baseY - h * 0.04 - h * 0.15, w * 0.08, h * 0.02);
    setColour(cr, MARBLE);
    cairo_fill(cr);
}

// A Roman aqueduct: two tiers of arches of dressed stone, both ends broken off in steps.
void aqueduct(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const double baseY = h * 0.99, topY = h * 0.14;
    const double lowerTop = h * 0.5;
    const double archW = (baseY - lowerTop) * 0.62;
    // The broken ends: the walls step down towards each end.
    auto heightAt = [&](double x) {
        const double edge = std::min(x, w - x) / w;
        if (edge < 0.03) {
            return lowerTop + (baseY - lowerTop) * 0.35;
        }
        if (edge < 0.07) {
            return lowerTop;
        }
        return topY;
    };
    cairo_push_group(cr);
    for (double x = 0; x < w; x += archW * 0.25) {
        const double top = heightAt(x + archW * 0.125);
        cairo_new_path(cr);
        cairo_rectangle(cr, x, top, std::min(archW * 0.25 + 1, w - x), baseY - top);
        fillVertical(cr, topY, baseY, lighter(TUFA, 0.12), darker(TUFA, 0.3));
    }
    // Open the arches.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (double x = archW * 0.2; x + archW * 0.9 < w; x += archW * 1.2) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, baseY + 1);
        cairo_line_to(cr, x, lowerTop + archW * 0.55);
        cairo_arc(cr, x + archW * 0.45, lowerTop + archW * 0.55, archW * 0.45, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + archW * 0.9, baseY + 1);
        cairo_close_path(cr);
        cairo_fill(cr);
        for (int k = 0; k < 2; ++k) {
            const double ax = x + k * archW * 0.6, aw = archW * 0.42;
            cairo_new_path(cr);
            cairo_move_to(cr, ax, lowerTop - h * 0.04);
            cairo_line_to(cr, ax, topY + h * 0.06 + aw / 2);
            cairo_arc(cr, ax + aw / 2, topY + h * 0.06 + aw / 2, aw / 2, M_PI, 2 * M_PI);
            cairo_line_to(cr, ax + aw, lowerTop - h * 0.04);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Courses of stone and the water channel's lip along the top.
    for (double y = topY + h * 0.03; y < baseY; y += h * 0.045) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        cairo_set_source_rgba(cr, 0.35, 0.25, 0.12, 0.2);
        cairo_set_line_width(cr, h * 0.004);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_stroke(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.07, topY - h * 0.025, w * 0.86, h * 0.03);
    fillVertical(cr, topY - h * 0.025, topY + h * 0.005, lighter(TUFA, 0.25), TUFA);
    // Ivy hanging from the broken ends.
    for (const double ex : {0.07, 0.93}) {
        for (int k = 0; k < 5; ++k) {
            cairo_new_path(cr);
            ellipsePath(cr, w * ex + (ex < 0.5 ? 1 : -1) * w * 0.005 * k, topY + h * (0.05 + k * 0.06), w * 0.008, h * 0.03);
            setColour(cr, hex(0x4A7A2A), 0.85);
            cairo_fill(cr);
        }
    }
}

} // namespace

void registerItalyScenery(SceneMap& map) {
    map["italy-bg"] = italyBase;
    map["italy-bg-Midgrouundhills"] = tuscanHills;
    map["italy-bg-FGhills"] = frontHills;
    map["italy-bg-PisaTower"] = pisaTower;
    map["italy-bg-Volcano"] = vesuvius;
    map["italy-bg-Aquaduct"] = aqueduct;
}

} // namespace artgen
