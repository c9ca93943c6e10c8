// The New World's backdrop pieces: Machu Picchu's terraced peaks, the stepped pyramid of the
// Maya with its feathered serpents, the hummingbird of the Nazca plain, an Olmec colossal head
// on its hill, cloud-forest hills with a waterfall and a jungle of palms and parrots.
#include "Materials.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

const Rgb STONE = hex(0xB9A47E);
const Rgb STONE_DARK = hex(0x7A6A4E);
const Rgb BASALT = hex(0x6E6A62);
const Rgb FOREST = hex(0x3F8A4F);
const Rgb FOREST_DARK = hex(0x22602E);
const Rgb LINE = hex(0x2A2016);

void ink(cairo_t* cr, double width, double alpha = 0.55) { inkStroke(cr, LINE, width, alpha); }

// A sugarloaf peak of rock and cloud forest, from its foot at baseY to its top at topY.
void sugarloaf(cairo_t* cr, double cx, double baseY, double topY, double halfW, Rng& rng) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - halfW, baseY);
    cairo_curve_to(cr, cx - halfW * 0.7, baseY - (baseY - topY) * 0.5, cx - halfW * 0.45, topY, cx - halfW * 0.05, topY);
    cairo_curve_to(cr, cx + halfW * 0.4, topY, cx + halfW * 0.65, baseY - (baseY - topY) * 0.55, cx + halfW, baseY);
    cairo_close_path(cr);
    cairo_path_t* outline = cairo_copy_path(cr);
    fillVertical(cr, topY, baseY, hex(0x5E8C4F), hex(0x2E4A26), 1, true);
    ink(cr, halfW * 0.01);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    // Bare rock showing through, and clumps of forest.
    for (int i = 0; i < 6; ++i) {
        const double y = topY + (baseY - topY) * rng.range(0.1, 0.8);
        cairo_new_path(cr);
        ellipsePath(cr, cx + halfW * rng.range(-0.5, 0.5), y, halfW * rng.range(0.08, 0.16), (baseY - topY) * 0.04);
        setColour(cr, hex(0x8A8272), 0.6);
        cairo_fill(cr);
    }
    for (int i = 0; i < 30; ++i) {
        const double y = topY + (baseY - topY) * rng.range(0.0, 1.0);
        cairo_new_path(cr);
        ellipsePath(cr, cx + halfW * rng.range(-0.9, 0.9), y, halfW * 0.09, halfW * 0.07);
        setColour(cr, rng.uniform() < 0.5 ? FOREST : FOREST_DARK, 0.7);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_path_destroy(outline);
}

// Terraces of dry stone stepping down a slope, from (x0, y0) one below another.
void terraces(cairo_t* cr, double x0, double x1, double y0, double step, int count, double shift) {
    for (int i = 0; i < count; ++i) {
        const double y = y0 + i * step;
        cairo_new_path(cr);
        cairo_rectangle(cr, x0 + i * shift, y, x1 - x0 - 2 * i * shift * 0.2, step * 0.35);
        fillVertical(cr, y, y + step * 0.35, STONE, STONE_DARK);
        cairo_new_path(cr);
        cairo_rectangle(cr, x0 + i * shift, y - step * 0.65, x1 - x0 - 2 * i * shift * 0.2, step * 0.65);
        setColour(cr, hex(0x7AAA5A));
        cairo_fill(cr);
    }
}

// A stone house of the Inca with a thatched gable roof.
void incaHouse(cairo_t* cr, double x, double baseY, double w) {
    const double h = w * 0.5;
    cairo_new_path(cr);
    cairo_rectangle(cr, x, baseY - h, w, h);
    fillVertical(cr, baseY - h, baseY, lighter(STONE, 0.1), STONE_DARK, 1, true);
    ink(cr, w * 0.02, 0.4);
    cairo_new_path(cr);
    polygon(cr, {{x + w * 0.1, baseY - h}, {x + w * 0.5, baseY - h - w * 0.45}, {x + w * 0.9, baseY - h}});
    fillVertical(cr, baseY - h - w * 0.45, baseY - h, hex(0xD8B86A), hex(0x9A7A3A));
    cairo_new_path(cr);
    polygon(cr, {{x + w * 0.4, baseY}, {x + w * 0.43, baseY - h * 0.6}, {x + w * 0.57, baseY - h * 0.6}, {x + w * 0.6, baseY}});
    setColour(cr, hex(0x2A2016), 0.8);
    cairo_fill(cr);
}

// A banana plant's broad leaves.
void bananaLeaves(cairo_t* cr, double x, double baseY, double size, Rng& rng) {
    for (int i = 0; i < 6; ++i) {
        const double a = -M_PI / 2 + (i - 2.5) * 0.45 + rng.range(-0.1, 0.1);
        const double len = size * rng.range(0.7, 1.0);
        const double ex = x + std::cos(a) * len, ey = baseY + std::sin(a) * len * 0.8 + len * 0.15;
        cairo_new_path(cr);
        cairo_move_to(cr, x, baseY);
        cairo_curve_to(cr, x + std::cos(a - 0.3) * len * 0.6, baseY + std::sin(a - 0.3) * len * 0.6, ex, ey, ex, ey);
        cairo_curve_to(cr, ex, ey, x + std::cos(a + 0.3) * len * 0.6, baseY + std::sin(a + 0.3) * len * 0.6, x, baseY);
        cairo_close_path(cr);
        fillVertical(cr, baseY - len, baseY, hex(0x6ABA5A), hex(0x2A6A2A), 1, true);
        ink(cr, size * 0.015, 0.4);
    }
}

// A macaw perched on a branch: red body, blue and yellow wings, long tail.
void macaw(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    polygon(cr, {{x - s * 0.05, y + s * 0.3}, {x + s * 0.05, y + s * 0.3}, {x + s * 0.02, y + s * 1.1}});
    setColour(cr, hex(0xC62828));
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, x, y, s * 0.16, s * 0.32);
    setColour(cr, hex(0xE53935));
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, x + s * 0.06, y + s * 0.05, s * 0.1, s * 0.25);
    setColour(cr, hex(0x1E88E5));
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, x + s * 0.05, y - s * 0.05, s * 0.08, s * 0.12);
    setColour(cr, hex(0xFDD835));
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, x - s * 0.02, y - s * 0.36, s * 0.12, s * 0.11);
    setColour(cr, hex(0xE53935));
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, x - s * 0.05, y - s * 0.38, s * 0.04, s * 0.04);
    setColour(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_new_path(cr);
    polygon(cr, {{x - s * 0.1, y - s * 0.38}, {x - s * 0.2, y - s * 0.3}, {x - s * 0.1, y - s * 0.28}});
    setColour(cr, hex(0x3A3A3A));
    cairo_fill(cr);
}

// ---- the pieces ----

// A humid sky over the Andes: snowy peaks far off at both sides, green ranges and mist, and
// condors gliding.
void newWorldBase(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("New World");
    Rng& rng = *job.rng;
    sky(cr, 0, 0, w, h, p);
    glow(cr, w * 0.7, h * 0.3, h * 0.3, hex(0xFFF8E1), 0.75);
    clouds(cr, w, h * 0.8, rng, 7, 0.45);
    // Snowy Andean peaks at both sides.
    for (const double cx : {0.07, 0.17, 0.85, 0.95}) {
        const double top = h * (cx < 0.5 ? 0.3 + (cx - 0.07) * 0.5 : 0.32 + (0.95 - cx) * 0.4);
        cairo_new_path(cr);
        polygon(cr, {{w * (cx - 0.12), h * 0.55}, {w * cx, top}, {w * (cx + 0.12), h * 0.55}});
        setColour(cr, mix(hex(0x8A9AAA), p.skyBottom, 0.35));
        cairo_fill(cr);
        cairo_new_path(cr);
        polygon(cr, {{w * (cx - 0.035), top + h * 0.05}, {w * cx, top}, {w * (cx + 0.035), top + h * 0.05},
                     {w * (cx + 0.015), top + h * 0.04}, {w * cx, top + h * 0.06}, {w * (cx - 0.015), top + h * 0.04}});
        setColour(cr, hex(0xF5F7FA));
        cairo_fill(cr);
    }
    const std::uint64_t seed = hashText("New World");
    ridge(cr, w, h * 0.52, h * 0.06, w * 0.25, seed, h, p.far, darker(p.far, 0.1));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h * 0.54, w, h * 0.05);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    ridge(cr, w, h * 0.62, h * 0.05, w * 0.2, seed + 1, h, p.mid, darker(p.mid, 0.2));
    ridge(cr, w, h * 0.78, h * 0.03, w * 0.2, seed + 2, h, p.near, darker(p.near, 0.25));
    // Condors high over the peaks.
    for (int i = 0; i < 3; ++i) {
        const double x = w * (i == 0 ? 0.1 : i == 1 ? 0.9 : 0.95), y = h * (0.28 + i * 0.03), s = w * 0.012;
        cairo_new_path(cr);
        cairo_move_to(cr, x - s * 2, y - s * 0.3);
        cairo_curve_to(cr, x - s, y - s * 0.6, x - s * 0.3, y, x, y);
        cairo_curve_to(cr, x + s * 0.3, y, x + s, y - s * 0.6, x + s * 2, y - s * 0.3);
        setColour(cr, hex(0x2A2A2A), 0.7);
        cairo_set_line_width(cr, s * 0.3);
        cairo_stroke(cr);
    }
}

// Machu Picchu: the sharp peak above the city at the left, its own terraces climbing it, the
// stone houses and terraces on the saddle, and the old mountain at the right.
void machuPicchu(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    sugarloaf(cr, w * 0.78, h * 0.98, h * 0.14, w * 0.2, rng);
    // The saddle and the city on it.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.02, h * 0.98);
    cairo_curve_to(cr, w * 0.2, h * 0.62, w * 0.35, h * 0.52, w * 0.55, h * 0.5);
    cairo_curve_to(cr, w * 0.7, h * 0.5, w * 0.8, h * 0.7, w * 0.98, h * 0.98);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.5, h * 0.98, hex(0x6E9A5A), hex(0x3A5A2E));
    terraces(cr, w * 0.3, w * 0.75, h * 0.56, h * 0.045, 7, w * 0.01);
    for (int i = 0; i < 7; ++i) {
        incaHouse(cr, w * (0.35 + i * 0.055), h * (0.53 + (i % 2) * 0.02), w * 0.04);
    }
    // Huayna Picchu at the left, tall enough to rise above the cards, with its own terraces.
    sugarloaf(cr, w * 0.2, h * 0.9, h * 0.04, w * 0.16, rng);
    for (int i = 0; i < 4; ++i) {
        const double y = h * (0.12 + i * 0.05), half = w * (0.03 + i * 0.012);
        cairo_new_path(cr);
        cairo_rectangle(cr, w * 0.2 - half, y, half * 2, h * 0.012);
        setColour(cr, STONE);
        cairo_fill(cr);
    }
    incaHouse(cr, w * 0.185, h * 0.12, w * 0.03);
    // Mist drifting through the valley.
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, w * (0.1 + i * 0.16), h * (0.8 + (i % 2) * 0.05), w * 0.08, h * 0.025);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_fill(cr);
    }
}

// A far hill of cloud forest with a waterfall down its right flank.
void cloudForestHill(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    const Palette& p = paletteOf("New World");
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.01, h * 0.98);
    cairo_curve_to(cr, w * 0.2, h * 0.3, w * 0.45, h * 0.08, w * 0.62, h * 0.08);
    cairo_curve_to(cr, w * 0.8, h * 0.08, w * 0.92, h * 0.5, w * 0.99, h * 0.98);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.08, h, mix(p.far, p.mid, 0.5), darker(p.mid, 0.25));
    for (int i = 0; i < 40; ++i) {
        const double x = w * rng.range(0.15, 0.92), y = h * rng.range(0.2, 0.95);
        cairo_new_path(cr);
        ellipsePath(cr, x, y, w * 0.025, h * 0.02);
        setColour(cr, rng.uniform() < 0.5 ? p.mid : darker(p.mid, 0.15), 0.6);
        cairo_fill(cr);
    }
    // The waterfall and its spray.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.84, h * 0.35);
    cairo_curve_to(cr, w * 0.85, h * 0.5, w * 0.86, h * 0.7, w * 0.87, h * 0.9);
    cairo_set_source_rgba(cr, 0.92, 0.97, 1, 0.9);
    cairo_set_line_width(cr, w * 0.012);
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipsePath(cr, w * 0.87, h * 0.9, w * 0.04, h * 0.03);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, w * (0.5 + i * 0.15), h * (0.12 + (i % 2) * 0.04), w * 0.07, h * 0.025);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_fill(cr);
    }
}

// The jungle along the bottom: palm crowns and broad leaves rising along its top edge, and
// macaws perched at both sides.
void jungle(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("New World");
    Rng& rng = *job.rng;
    for (int layer = 0; layer < 3; ++layer) {
        const Rgb c = mix(p.mid, p.near, layer / 2.0);
        for (double x = 0; x < w; x += w * rng.range(0.02, 0.045)) {
            const double r = h * rng.range(0.13, 0.28) * (1 - layer * 0.15);
            const double y = h * (0.28 + layer * 0.2);
            cairo_new_path(cr);
            ellipsePath(cr, std::clamp(x, r * 1.1, w - r * 1.1), std::max(y, r * 0.75), r * 1.1, r * 0.75);
            fillVertical(cr, y - r, y + r, lighter(c, 0.15), darker(c, 0.3));
        }
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
    setColour(cr, darker(p.near, 0.3));
    cairo_fill(cr);
    for (double x = w * 0.03; x < w * 0.97; x += w * rng.range(0.05, 0.12)) {
        bananaLeaves(cr, x, h * 0.45, h * 0.35, rng);
    }
    macaw(cr, w * 0.05, h * 0.25, h * 0.35);
    macaw(cr, w * 0.93, h * 0.28, h * 0.32);
}

// The hummingbird of the Nazca plain, drawn in pale lines on a plateau seen from above it.
void nazcaLines(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    // The plateau as a tilted plane, its far edge a line of hills.
    cairo_new_path(cr);
    polygon(cr, {{w * 0.1, h * 0.3}, {w * 0.98, h * 0.26}, {w * 0.98, h * 0.97}, {w * 0.02, h * 0.97}});
    fillVertical(cr, h * 0.26, h * 0.97, hex(0xC9A06A), hex(0x9A7040), 1, true);
    ink(cr, h * 0.005, 0.35);
    // The bird, on the right half of the plateau: beak, head, spread wings and the tail.
    const double cx = w * 0.72, cy = h * 0.62, s = h * 0.3;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 1.2, -s * 0.5);
    cairo_line_to(cr, -s * 0.25, -s * 0.12);
    cairo_curve_to(cr, -s * 0.15, -s * 0.3, s * 0.05, -s * 0.3, s * 0.1, -s * 0.1);
    cairo_line_to(cr, s * 0.6, -s * 0.7);
    for (int i = 0; i < 4; ++i) {
        cairo_line_to(cr, s * (0.7 + i * 0.05), -s * (0.55 - i * 0.12));
        cairo_line_to(cr, s * (0.4 + i * 0.04), -s * (0.3 - i * 0.08));
    }
    cairo_line_to(cr, s * 0.15, s * 0.1);
    cairo_line_to(cr, s * 0.3, s * 0.6);
    cairo_line_to(cr, s * 0.1, s * 0.45);
    cairo_line_to(cr, 0, s * 0.7);
    cairo_line_to(cr, -s * 0.1, s * 0.45);
    cairo_line_to(cr, -s * 0.3, s * 0.6);
    cairo_line_to(cr, -s * 0.1, s * 0.1);
    cairo_line_to(cr, -s * 0.5, s * 0.2);
    cairo_line_to(cr, -s * 0.2, -s * 0.05);
    cairo_restore(cr);
    setColour(cr, hex(0xF3E2BE));
    cairo_set_line_width(cr, h * 0.012);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Long straight lines running off across the plain.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.15, h * 0.9);
    cairo_line_to(cr, w * 0.55, h * 0.35);
    cairo_move_to(cr, w * 0.3, h * 0.95);
    cairo_line_to(cr, w * 0.95, h * 0.45);
    setColour(cr, hex(0xF3E2BE), 0.6);
    cairo_set_line_width(cr, h * 0.006);
    cairo_stroke(cr);
}

// The stepped pyramid of the Maya: nine terraces, the great staircase with feathered serpent
// heads at its foot, and the temple on top.
void mayanPyramid(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    // Its foot stands high in the picture, so that the serpents at the stair's foot show
    // between the cards and the bar.
    const double baseY = h * 0.74, topY = h * 0.2, cx = w * 0.5;
    const int steps = 9;
    const double stepH = (baseY - topY) / steps;
    for (int i = 0; i < steps; ++i) {
        const double sw = w * (0.94 - i * 0.075), y = baseY - (i + 1) * stepH;
        cairo_new_path(cr);
        polygon(cr, {{cx - sw / 2, y + stepH}, {cx - sw / 2 + stepH * 0.25, y}, {cx + sw / 2 - stepH * 0.25, y},
                     {cx + sw / 2, y + stepH}});
        fillVertical(cr, y, y + stepH, lighter(STONE, 0.15), darker(STONE, 0.25), 1, true);
        ink(cr, stepH * 0.04, 0.45);
        // Panels along each terrace.
        for (double x = cx - sw / 2 + stepH * 0.4; x < cx + sw / 2 - stepH * 0.6; x += stepH * 0.9) {
            cairo_new_path(cr);
            cairo_rectangle(cr, x, y + stepH * 0.25, stepH * 0.55, stepH * 0.5);
            setColour(cr, darker(STONE, 0.15), 0.8);
            cairo_fill(cr);
        }
    }
    // The staircase up the middle and its balustrades.
    cairo_new_path(cr);
    polygon(cr, {{cx - w * 0.09, baseY}, {cx - w * 0.05, topY}, {cx + w * 0.05, topY}, {cx + w * 0.09, baseY}});
    fillVertical(cr, topY, baseY, lighter(STONE, 0.25), STONE, 1, true);
    ink(cr, stepH * 0.04, 0.45);
    for (int i = 1; i < 36; ++i) {
        const double t = i / 36.0, y = topY + (baseY - topY) * t, half = w * (0.05 + 0.04 * t);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - half, y);
        cairo_line_to(cr, cx + half, y);
        cairo_set_source_rgba(cr, 0.35, 0.28, 0.18, 0.45);
        cairo_set_line_width(cr, stepH * 0.05);
        cairo_stroke(cr);
    }
    // Serpent heads at the foot of the staircase.
    for (int side = -1; side <= 1; side += 2) {
        const double sx = cx + side * w * 0.1, sy = baseY - stepH * 0.35;
        cairo_new_path(cr);
        ellipsePath(cr, sx, sy, w * 0.035, stepH * 0.4);
        fillVertical(cr, sy - stepH * 0.4, sy + stepH * 0.4, lighter(STONE, 0.1), STONE_DARK, 1, true);
        ink(cr, stepH * 0.04);
        cairo_new_path(cr);
        ellipsePath(cr, sx - side * w * 0.012, sy - stepH * 0.12, w * 0.006, stepH * 0.08);
        setColour(cr, LINE);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, sx + side * w * 0.02, sy + stepH * 0.1);
        cairo_line_to(cr, sx + side * w * 0.035, sy + stepH * 0.1);
        setColour(cr, hex(0xC62828));
        cairo_set_line_width(cr, stepH * 0.08);
        cairo_stroke(cr);
    }
    // The temple on top: its doorway and roof comb.
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - w * 0.09, topY - h * 0.11, w * 0.18, h * 0.11);
    fillVertical(cr, topY - h * 0.11, topY, lighter(STONE, 0.2), darker(STONE, 0.2), 1, true);
    ink(cr, stepH * 0.04);
    for (int k = -1; k <= 1; ++k) {
        cairo_new_path(cr);
        cairo_rectangle(cr, cx + k * w * 0.05 - w * 0.015, topY - h * 0.07, w * 0.03, h * 0.07);
        setColour(cr, LINE, 0.85);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    polygon(cr, {{cx - w * 0.07, topY - h * 0.11}, {cx - w * 0.04, topY - h * 0.17}, {cx + w * 0.04, topY - h * 0.17},
                 {cx + w * 0.07, topY - h * 0.11}});
    fillVertical(cr, topY - h * 0.17, topY - h * 0.11, lighter(STONE, 0.25), STONE, 1, true);
    ink(cr, stepH * 0.04);
    // The plaza before it, and the jungle crowding its sides.
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.02, baseY, w * 0.96, h * 0.06);
    fillVertical(cr, baseY, baseY + h * 0.06, hex(0xC9B48A), hex(0x9A8460));
    Rng& rng = *job.rng;
    for (const double side : {0.1, 0.9}) {
        for (int k = 0; k < 4; ++k) {
            datePalm(cr, w * (side + (side < 0.5 ? 1 : -1) * k * 0.03), baseY + h * 0.05, h * rng.range(0.3, 0.45),
                     rng.range(-0.1, 0.1), rng);
        }
    }
}

// A near jungle hill carrying an Olmec colossal head, and a smaller one at the left.
void olmecHill(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("New World");
    Rng& rng = *job.rng;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.98);
    cairo_line_to(cr, 0, h * 0.55);
    cairo_curve_to(cr, w * 0.2, h * 0.4, w * 0.5, h * 0.45, w * 0.75, h * 0.58);
    cairo_curve_to(cr, w * 0.88, h * 0.65, w * 0.95, h * 0.8, w * 0.99, h * 0.98);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.4, h, lighter(p.mid, 0.1), darker(p.near, 0.2));
    for (int i = 0; i < 30; ++i) {
        const double x = w * rng.range(0.02, 0.9), y = h * rng.range(0.5, 0.95);
        cairo_new_path(cr);
        ellipsePath(cr, x, y, w * 0.02, h * 0.03);
        setColour(cr, darker(p.mid, rng.range(0.0, 0.3)), 0.7);
        cairo_fill(cr);
    }
    auto head = [&](double cx, double baseY, double s) {
        // A helmeted face of basalt: the helmet band, heavy brows, broad nose, full lips.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.5, baseY);
        cairo_curve_to(cr, cx - s * 0.58, baseY - s * 0.6, cx - s * 0.45, baseY - s * 1.05, cx, baseY - s * 1.08);
        cairo_curve_to(cr, cx + s * 0.45, baseY - s * 1.05, cx + s * 0.58, baseY - s * 0.6, cx + s * 0.5, baseY);
        cairo_close_path(cr);
        fillVertical(cr, baseY - s * 1.08, baseY, lighter(BASALT, 0.2), darker(BASALT, 0.3), 1, true);
        ink(cr, s * 0.02);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.5, baseY - s * 0.72);
        cairo_curve_to(cr, cx - s * 0.3, baseY - s * 0.82, cx + s * 0.3, baseY - s * 0.82, cx + s * 0.5, baseY - s * 0.72);
        setColour(cr, darker(BASALT, 0.35));
        cairo_set_line_width(cr, s * 0.08);
        cairo_stroke(cr);
        for (int e = -1; e <= 1; e += 2) {
            cairo_new_path(cr);
            ellipsePath(cr, cx + e * s * 0.18, baseY - s * 0.55, s * 0.1, s * 0.045);
            setColour(cr, darker(BASALT, 0.45));
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_rectangle(cr, cx + e * s * 0.52 - s * 0.05, baseY - s * 0.6, s * 0.1, s * 0.3);
            setColour(cr, darker(BASALT, 0.2));
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        polygon(cr, {{cx - s * 0.05, baseY - s * 0.5}, {cx - s * 0.15, baseY - s * 0.3}, {cx + s * 0.15, baseY - s * 0.3},
                     {cx + s * 0.05, baseY - s * 0.5}});
        setColour(cr, darker(BASALT, 0.1));
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipsePath(cr, cx, baseY - s * 0.18, s * 0.17, s * 0.06);
        setColour(cr, darker(BASALT, 0.3));
        cairo_fill(cr);
    };
    // The great head stands where boards with two peaks leave a gap between them.
    head(w * 0.84, h * 0.68, h * 0.34);
    head(w * 0.06, h * 0.5, h * 0.16);
    for (double x = w * 0.03; x < w * 0.97; x += w * rng.range(0.05, 0.1)) {
        const double y = h * rng.range(0.8, 0.95);
        bananaLeaves(cr, x, y, h * 0.12, rng);
    }
}

} // namespace

void registerNewWorldScenery(SceneMap& map) {
    map["newWorld-bg"] = newWorldBase;
    map["newWorld-bg-MachuPichu"] = machuPicchu;
    map["newWorld-bg-Hill2"] = cloudForestHill;
    map["newWorld-bg-Jungle"] = jungle;
    map["newWorld-bg-nazca"] = nazcaLines;
    map["newWorld-bg-AztecPyramid"] = mayanPyramid;
    map["newWorld-bg-Hill"] = olmecHill;
}

} // namespace artgen
