// China's backdrop pieces: misty karst peaks with pines and a pagoda framing every stage, the
// gate of the Forbidden Palace with its golden roofs and corner towers, and the Great Wall
// climbing the ridges with its watchtowers.
#include "Materials.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

const Rgb VERMILION = hex(0xB8322A);
const Rgb ROOF_GOLD = hex(0xE8B33A);
const Rgb ROOF_SHADE = hex(0xA8741A);
const Rgb WALL_STONE = hex(0xA89A7C);
const Rgb MARBLE = hex(0xEEE8DA);
const Rgb LINE = hex(0x2A1A12);
const Rgb PINE = hex(0x2F5A3A);

void ink(cairo_t* cr, double width, double alpha = 0.55) { inkStroke(cr, LINE, width, alpha); }

// A hipped roof with upswept eaves, from x0 to x1 along eaveY, its ridge `rise` above.
void chineseRoof(cairo_t* cr, double x0, double x1, double eaveY, double rise) {
    const double w = x1 - x0, up = rise * 0.35;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - w * 0.04, eaveY - up);
    cairo_curve_to(cr, x0 + w * 0.05, eaveY, x0 + w * 0.12, eaveY, x0 + w * 0.2, eaveY - rise * 0.1);
    cairo_line_to(cr, x0 + w * 0.3, eaveY - rise);
    cairo_line_to(cr, x1 - w * 0.3, eaveY - rise);
    cairo_line_to(cr, x1 - w * 0.2, eaveY - rise * 0.1);
    cairo_curve_to(cr, x1 - w * 0.12, eaveY, x1 - w * 0.05, eaveY, x1 + w * 0.04, eaveY - up);
    cairo_line_to(cr, x1 - w * 0.02, eaveY + rise * 0.12);
    cairo_line_to(cr, x0 + w * 0.02, eaveY + rise * 0.12);
    cairo_close_path(cr);
    fillVertical(cr, eaveY - rise, eaveY + rise * 0.12, lighter(ROOF_GOLD, 0.2), ROOF_SHADE, 1, true);
    ink(cr, rise * 0.05);
    // Rows of tiles down the roof.
    cairo_save(cr);
    cairo_new_path(cr);
    polygon(cr, {{x0 + w * 0.02, eaveY + rise * 0.1}, {x0 + w * 0.3, eaveY - rise}, {x1 - w * 0.3, eaveY - rise},
                 {x1 - w * 0.02, eaveY + rise * 0.1}});
    cairo_clip(cr);
    for (double x = x0; x < x1; x += rise * 0.22) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, eaveY + rise * 0.1);
        cairo_line_to(cr, x0 + w * 0.3 + (x - x0) * 0.4, eaveY - rise);
        cairo_set_source_rgba(cr, 0.5, 0.3, 0.05, 0.35);
        cairo_set_line_width(cr, rise * 0.03);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The ridge and its end ornaments.
    cairo_new_path(cr);
    cairo_rectangle(cr, x0 + w * 0.28, eaveY - rise - rise * 0.1, w * 0.44, rise * 0.12);
    setColour(cr, ROOF_SHADE);
    cairo_fill(cr);
    for (const double ex : {x0 + w * 0.28, x1 - w * 0.28}) {
        cairo_new_path(cr);
        ellipsePath(cr, ex, eaveY - rise - rise * 0.12, rise * 0.08, rise * 0.14);
        setColour(cr, ROOF_SHADE);
        cairo_fill(cr);
    }
}

// A hall of red columns under a roof, or a tower of several roofs one over another.
void hall(cairo_t* cr, double cx, double baseY, double width, double height, int tiers) {
    const double bodyH = height * 0.45 / tiers;
    double y = baseY, w = width;
    for (int t = 0; t < tiers; ++t) {
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - w * 0.4, y - bodyH, w * 0.8, bodyH);
        fillVertical(cr, y - bodyH, y, VERMILION, darker(VERMILION, 0.35), 1, true);
        ink(cr, width * 0.004);
        const int cols = 6;
        for (int i = 0; i <= cols; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - w * 0.4 + w * 0.8 * i / cols, y);
            cairo_line_to(cr, cx - w * 0.4 + w * 0.8 * i / cols, y - bodyH);
            setColour(cr, darker(VERMILION, 0.5));
            cairo_set_line_width(cr, width * 0.008);
            cairo_stroke(cr);
        }
        // Lattice windows and the painted beam under the eaves.
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - w * 0.4, y - bodyH, w * 0.8, bodyH * 0.16);
        setColour(cr, hex(0x2E6A8A));
        cairo_fill(cr);
        const double rise = height * 0.55 / tiers * 0.55;
        chineseRoof(cr, cx - w * 0.52, cx + w * 0.52, y - bodyH, rise);
        y -= bodyH + rise;
        w *= 0.78;
    }
}

// A pine with layered flat sprays of needles, leaning from (x, baseY).
void pine(cairo_t* cr, double x, double baseY, double height, double lean) {
    const double topX = x + lean * height;
    cairo_new_path(cr);
    cairo_move_to(cr, x - height * 0.025, baseY);
    cairo_curve_to(cr, x, baseY - height * 0.4, topX - height * 0.1, baseY - height * 0.6, topX, baseY - height);
    cairo_line_to(cr, topX + height * 0.02, baseY - height * 0.98);
    cairo_curve_to(cr, topX - height * 0.07, baseY - height * 0.6, x + height * 0.03, baseY - height * 0.4, x + height * 0.03,
                   baseY);
    cairo_close_path(cr);
    setColour(cr, hex(0x4A3424));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        const double t = 0.35 + i * 0.15;
        const double px = x + (topX - x) * t, py = baseY - height * t;
        const double side = (i % 2 == 0 ? 1 : -1) * height * 0.12;
        cairo_new_path(cr);
        ellipsePath(cr, px + side, py, height * (0.2 - i * 0.02), height * 0.05);
        fillVertical(cr, py - height * 0.05, py + height * 0.05, lighter(PINE, 0.2), darker(PINE, 0.25));
    }
}

// A karst peak: a tall rounded tower of rock from baseY up to topY around cx.
void karstPeak(cairo_t* cr, double cx, double baseY, double topY, double halfW, const Rgb& c, double mist) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - halfW, baseY);
    cairo_curve_to(cr, cx - halfW * 0.95, baseY - (baseY - topY) * 0.5, cx - halfW * 0.7, topY, cx - halfW * 0.1, topY);
    cairo_curve_to(cr, cx + halfW * 0.5, topY, cx + halfW * 0.85, baseY - (baseY - topY) * 0.55, cx + halfW, baseY);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, topY, 0, baseY);
    cairo_pattern_add_color_stop_rgba(p, 0, lighter(c, 0.12).r, lighter(c, 0.12).g, lighter(c, 0.12).b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.7, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, lighter(c, 0.5).r, lighter(c, 0.5).g, lighter(c, 0.5).b, 1 - mist);
    fillWith(cr, p);
}

// A stretch of crenellated wall along a path of points, `thick` high.
void greatWallPath(cairo_t* cr, const std::vector<Point>& path, double thick) {
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Point a = path[i], b = path[i + 1];
        cairo_new_path(cr);
        polygon(cr, {{a.x, a.y}, {b.x, b.y}, {b.x, b.y + thick}, {a.x, a.y + thick}});
        fillVertical(cr, std::min(a.y, b.y), std::max(a.y, b.y) + thick, lighter(WALL_STONE, 0.1), darker(WALL_STONE, 0.3));
        // The walkway's crenellations.
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const int teeth = std::max(1, static_cast<int>(len / (thick * 0.6)));
        for (int k = 0; k < teeth; k += 2) {
            const double t = (k + 0.5) / teeth;
            const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
            cairo_new_path(cr);
            cairo_rectangle(cr, x - thick * 0.15, y - thick * 0.3, thick * 0.3, thick * 0.32);
            setColour(cr, darker(WALL_STONE, 0.1));
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y + thick);
        cairo_line_to(cr, b.x, b.y + thick);
        ink(cr, thick * 0.06, 0.4);
    }
}

void watchtower(cairo_t* cr, double cx, double baseY, double size) {
    cairo_new_path(cr);
    polygon(cr, {{cx - size * 0.5, baseY}, {cx - size * 0.42, baseY - size}, {cx + size * 0.42, baseY - size}, {cx + size * 0.5, baseY}});
    fillVertical(cr, baseY - size, baseY, lighter(WALL_STONE, 0.15), darker(WALL_STONE, 0.3), 1, true);
    ink(cr, size * 0.03);
    for (int k = -1; k <= 1; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + k * size * 0.22 - size * 0.06, baseY - size * 0.45);
        cairo_line_to(cr, cx + k * size * 0.22 - size * 0.06, baseY - size * 0.65);
        cairo_arc(cr, cx + k * size * 0.22, baseY - size * 0.65, size * 0.06, M_PI, 2 * M_PI);
        cairo_line_to(cr, cx + k * size * 0.22 + size * 0.06, baseY - size * 0.45);
        cairo_close_path(cr);
        setColour(cr, hex(0x2A1E14), 0.8);
        cairo_fill(cr);
    }
    for (int k = 0; k < 5; ++k) {
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - size * 0.42 + k * size * 0.2, baseY - size * 1.12, size * 0.1, size * 0.13);
        setColour(cr, darker(WALL_STONE, 0.05));
        cairo_fill(cr);
    }
}

// ---- the pieces ----

// A pale jade sky over misty valleys, far peaks, a river and a pagoda on the far hills.
void chinaBase(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("China");
    Rng& rng = *job.rng;
    sky(cr, 0, 0, w, h, p);
    glow(cr, w * 0.7, h * 0.32, h * 0.3, hex(0xFFF8E1), 0.7);
    cairo_new_path(cr);
    ellipsePath(cr, w * 0.7, h * 0.32, h * 0.04, h * 0.04);
    setColour(cr, hex(0xE86A4A), 0.85);
    cairo_fill(cr);
    clouds(cr, w, h * 0.7, rng, 4, 0.35);
    birds(cr, w, h, rng, 6);
    for (int layer = 0; layer < 3; ++layer) {
        const Rgb c = mix(p.far, p.mid, layer / 2.0);
        for (int i = 0; i < 9; ++i) {
            const double cx = w * (i / 8.0) + rng.range(-0.04, 0.04) * w;
            const double top = h * (0.28 + layer * 0.08 + rng.range(0, 0.08));
            karstPeak(cr, cx, h * (0.62 + layer * 0.08), top, w * rng.range(0.04, 0.07), c, 0.8);
        }
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, h * (0.5 + layer * 0.08), w, h * 0.06);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_fill(cr);
    }
    // The river winding through the valley floor.
    ridge(cr, w, h * 0.74, h * 0.02, w * 0.3, hashText("China"), h, p.mid, darker(p.mid, 0.15));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.8);
    cairo_curve_to(cr, w * 0.3, h * 0.76, w * 0.6, h * 0.86, w, h * 0.79);
    cairo_line_to(cr, w, h * 0.84);
    cairo_curve_to(cr, w * 0.6, h * 0.92, w * 0.3, h * 0.82, 0, h * 0.86);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.76, h * 0.92, lighter(p.water, 0.3), p.water);
    ridge(cr, w, h * 0.9, h * 0.02, w * 0.2, hashText("China") + 2, h, p.ground, darker(p.ground, 0.2));
}

// Dark karst towers rising at both sides of the stage, pines clinging to them, a pagoda on
// the right-hand one and mist drifting at their feet; the middle stays clear.
void karstFrame(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("China");
    Rng& rng = *job.rng;
    const double peaks[][4] = {{0.02, 0.24, 0.055, 0}, {0.075, 0.38, 0.045, 0}, {0.98, 0.34, 0.055, 1},
                               {0.925, 0.3, 0.045, 0}};
    for (const auto& pk : peaks) {
        const Rgb c = mix(darker(p.near, 0.35), p.mid, (pk[1] - 0.2) * 1.2);
        karstPeak(cr, w * pk[0], h, h * pk[1], w * pk[2], c, 0.0);
        // Strata and a pine or two on the rock.
        for (int k = 0; k < 4; ++k) {
            const double y = h * (pk[1] + 0.08 + k * 0.1);
            cairo_new_path(cr);
            cairo_move_to(cr, w * (pk[0] - pk[2] * 0.7), y);
            cairo_curve_to(cr, w * pk[0], y - h * 0.01, w * pk[0], y + h * 0.01, w * (pk[0] + pk[2] * 0.7), y);
            cairo_set_source_rgba(cr, 0.1, 0.15, 0.1, 0.3);
            cairo_set_line_width(cr, h * 0.003);
            cairo_stroke(cr);
        }
        pine(cr, w * (pk[0] + pk[2] * 0.2), h * (pk[1] + 0.01), h * 0.07, pk[0] < 0.5 ? 0.3 : -0.3);
        pine(cr, w * (pk[0] - pk[2] * 0.5), h * (pk[1] + 0.2), h * 0.06, -0.2);
        if (pk[3] > 0) {
            // The pagoda on the right-hand peak.
            hall(cr, w * pk[0], h * pk[1] + h * 0.005, w * 0.05, h * 0.16, 4);
        }
    }
    // Mist at the feet of the peaks.
    for (int i = 0; i < 16; ++i) {
        const double x = i < 8 ? w * rng.range(0.0, 0.12) : w * rng.range(0.88, 1.0);
        const double y = h * rng.range(0.55, 0.85), s = w * rng.range(0.03, 0.06);
        cairo_new_path(cr);
        ellipsePath(cr, std::clamp(x, s, w - s), y, s, s * 0.3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }
    // A pine bough reaching in over the top-left corner from the edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.25);
    cairo_curve_to(cr, w * 0.04, h * 0.23, w * 0.07, h * 0.24, w * 0.1, h * 0.21);
    setColour(cr, hex(0x4A3424));
    cairo_set_line_width(cr, h * 0.008);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        const double x = w * (0.02 + i * 0.025), y = h * (0.24 - i * 0.008);
        cairo_new_path(cr);
        ellipsePath(cr, x, y, w * 0.025, h * 0.012);
        fillVertical(cr, y - h * 0.012, y + h * 0.012, lighter(PINE, 0.2), darker(PINE, 0.2));
    }
    // Red lanterns hanging into the top corners.
    for (const double lx : {0.105, 0.965}) {
        const double x = w * lx, y = h * 0.3, r = w * 0.011;
        cairo_new_path(cr);
        cairo_move_to(cr, x, lx < 0.5 ? h * 0.21 : 0);
        cairo_line_to(cr, x, y - r);
        setColour(cr, LINE);
        cairo_set_line_width(cr, r * 0.1);
        cairo_stroke(cr);
        glow(cr, x, y, r * 2.5, hex(0xFF8A50), 0.5);
        cairo_new_path(cr);
        ellipsePath(cr, x, y, r, r * 0.85);
        fillVertical(cr, y - r, y + r, hex(0xF05A3A), hex(0xA01E14), 1, true);
        ink(cr, r * 0.06);
        cairo_new_path(cr);
        cairo_rectangle(cr, x - r * 0.45, y - r * 1.0, r * 0.9, r * 0.2);
        cairo_rectangle(cr, x - r * 0.45, y + r * 0.8, r * 0.9, r * 0.2);
        setColour(cr, ROOF_GOLD);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + r);
        cairo_line_to(cr, x, y + r * 1.7);
        setColour(cr, ROOF_GOLD);
        cairo_set_line_width(cr, r * 0.15);
        cairo_stroke(cr);
    }
}

// The gate of the Forbidden Palace: the great gate tower in the middle under its double
// golden roof, red walls to both sides ending in corner towers, the marble terrace and stairs.
void palaceGate(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const double terrace = h * 0.8;
    // The red walls with their golden coping.
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.002, h * 0.52, w * 0.996, terrace - h * 0.52);
    fillVertical(cr, h * 0.52, terrace, VERMILION, darker(VERMILION, 0.4), 1, true);
    ink(cr, h * 0.003);
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.002, h * 0.5, w * 0.996, h * 0.025);
    fillVertical(cr, h * 0.5, h * 0.525, lighter(ROOF_GOLD, 0.2), ROOF_SHADE);
    // Gates in the wall.
    for (const double gx : {0.3, 0.7}) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * gx - w * 0.02, terrace);
        cairo_line_to(cr, w * gx - w * 0.02, h * 0.66);
        cairo_arc(cr, w * gx, h * 0.66, w * 0.02, M_PI, 2 * M_PI);
        cairo_line_to(cr, w * gx + w * 0.02, terrace);
        cairo_close_path(cr);
        setColour(cr, hex(0x3A1410));
        cairo_fill(cr);
    }
    // Corner towers at both ends: the sides of the stage.
    for (const double cx : {0.15, 0.85}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, w * cx - w * 0.07, h * 0.42, w * 0.14, terrace - h * 0.42);
        fillVertical(cr, h * 0.42, terrace, VERMILION, darker(VERMILION, 0.4), 1, true);
        ink(cr, h * 0.003);
        hall(cr, w * cx, h * 0.42, w * 0.13, h * 0.36, 3);
    }
    // The gate tower in the middle: a massive base with three arches under a double-roofed hall.
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.36, h * 0.38, w * 0.28, terrace - h * 0.38);
    fillVertical(cr, h * 0.38, terrace, VERMILION, darker(VERMILION, 0.4), 1, true);
    ink(cr, h * 0.004);
    for (int k = -1; k <= 1; ++k) {
        const double ax = w * (0.5 + k * 0.07), aw = w * (k == 0 ? 0.03 : 0.022);
        cairo_new_path(cr);
        cairo_move_to(cr, ax - aw, terrace);
        cairo_line_to(cr, ax - aw, h * 0.62);
        cairo_arc(cr, ax, h * 0.62, aw, M_PI, 2 * M_PI);
        cairo_line_to(cr, ax + aw, terrace);
        cairo_close_path(cr);
        setColour(cr, hex(0x3A1410));
        cairo_fill(cr);
    }
    hall(cr, w * 0.5, h * 0.385, w * 0.3, h * 0.38, 2);
    // The marble terrace, its balustrade and the stairs down the middle.
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.002, terrace, w * 0.996, h * 0.12);
    fillVertical(cr, terrace, terrace + h * 0.12, MARBLE, darker(MARBLE, 0.2), 1, true);
    ink(cr, h * 0.003, 0.35);
    for (double x = w * 0.006; x < w * 0.995; x += w * 0.012) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, terrace - h * 0.025, w * 0.004, h * 0.025);
        setColour(cr, MARBLE);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.002, terrace - h * 0.03, w * 0.996, h * 0.008);
    setColour(cr, MARBLE);
    cairo_fill(cr);
    for (int s = 0; s < 6; ++s) {
        cairo_new_path(cr);
        cairo_rectangle(cr, w * (0.44 - s * 0.006), terrace + s * h * 0.02, w * (0.12 + s * 0.012), h * 0.02);
        setColour(cr, s % 2 ? MARBLE : darker(MARBLE, 0.1));
        cairo_fill(cr);
    }
    // Red lanterns hung along the wall.
    for (const double lx : {0.2, 0.4, 0.6, 0.8}) {
        const double x = w * lx, y = h * 0.58, r = h * 0.02;
        cairo_new_path(cr);
        ellipsePath(cr, x, y, r * 0.8, r);
        fillVertical(cr, y - r, y + r, hex(0xF05A3A), hex(0xA01E14));
        cairo_new_path(cr);
        cairo_rectangle(cr, x - r * 0.4, y - r * 1.1, r * 0.8, r * 0.2);
        setColour(cr, ROOF_GOLD);
        cairo_fill(cr);
    }
}

// The Great Wall climbing steep ridges on both sides, watchtowers on the heights, and crossing
// the valley in front.
void greatWall(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("China");
    for (int k = 0; k < 3; ++k) {
        ridgePath(cr, 0, w, h * (0.42 + k * 0.15), h * 0.12, w * 0.18, 40 + static_cast<std::uint64_t>(k), h);
        fillVertical(cr, h * (0.3 + k * 0.15), h, mix(p.far, p.near, k / 2.0), darker(p.near, 0.4));
    }
    // Steep ridges at both sides carrying the wall up to their towers.
    for (int side = 0; side < 2; ++side) {
        const double edge = side == 0 ? 0.0 : 1.0, dir = side == 0 ? 1 : -1;
        cairo_new_path(cr);
        cairo_move_to(cr, w * edge, h * 0.28);
        cairo_curve_to(cr, w * (edge + dir * 0.08), h * 0.3, w * (edge + dir * 0.16), h * 0.5, w * (edge + dir * 0.3), h * 0.9);
        cairo_line_to(cr, w * edge, h * 0.9);
        cairo_close_path(cr);
        fillVertical(cr, h * 0.28, h * 0.9, darker(p.near, 0.05), darker(p.near, 0.45));
        std::vector<Point> path;
        for (int i = 0; i <= 12; ++i) {
            const double t = i / 12.0;
            const double x = w * (edge + dir * (0.01 + 0.27 * t));
            const double y = h * (0.3 + 0.52 * std::pow(t, 1.3)) - h * 0.03;
            path.push_back({x, y});
        }
        greatWallPath(cr, path, h * 0.025);
        watchtower(cr, w * (edge + dir * 0.045), h * 0.305, h * 0.06);
        watchtower(cr, w * (edge + dir * 0.16), h * 0.52, h * 0.05);
        for (int i = 0; i < 4; ++i) {
            pine(cr, w * (edge + dir * (0.05 + i * 0.05)), h * (0.45 + i * 0.1), h * 0.05, dir * 0.2);
        }
    }
    // The wall across the valley in front, with a tower in its middle.
    std::vector<Point> front;
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        front.push_back({w * (0.002 + 0.996 * t), h * (0.8 + 0.03 * std::sin(t * M_PI * 3))});
    }
    greatWallPath(cr, front, h * 0.03);
    watchtower(cr, w * 0.5, h * 0.8, h * 0.06);
    watchtower(cr, w * 0.12, h * 0.815, h * 0.05);
    watchtower(cr, w * 0.88, h * 0.82, h * 0.05);
}

} // namespace

void registerChinaScenery(SceneMap& map) {
    map["china-bg"] = chinaBase;
    map["china-bg-Mountains2"] = karstFrame;
    map["china-bg-Gate"] = palaceGate;
    map["china-bg-Mountains"] = greatWall;
}

} // namespace artgen
