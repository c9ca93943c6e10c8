// Atlantis's backdrop pieces: the Pillars of Hercules rising from the sea, an island volcano
// glowing under its plume, coral-edged islands with white terraces and temples, the statue of
// the sea god with his trident, and the golden-domed forum; the base shows a turquoise sea with
// the columns of drowned buildings standing in it.
#include "Materials.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace artgen {

namespace {

const Rgb MARBLE = hex(0xF6F3EC);
const Rgb MARBLE_SHADE = hex(0xBFC8C8);
const Rgb ORICHALC = hex(0xE8A848);
const Rgb CORAL = hex(0xE8785A);
const Rgb LINE = hex(0x1E3A40);

void ink(cairo_t* cr, double width, double alpha = 0.55) { inkStroke(cr, LINE, width, alpha); }

void marbleFill(cairo_t* cr, double x0, double x1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, MARBLE_SHADE.r, MARBLE_SHADE.g, MARBLE_SHADE.b);
    cairo_pattern_add_color_stop_rgb(p, 0.65, MARBLE.r, MARBLE.g, MARBLE.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lighter(MARBLE_SHADE, 0.3).r, lighter(MARBLE_SHADE, 0.3).g,
                                     lighter(MARBLE_SHADE, 0.3).b);
    fillWith(cr, p, true);
}

// A fluted column with gilded bands; broken ones end in a jagged top.
void column(cairo_t* cr, double cx, double baseY, double topY, double width, bool broken) {
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - width / 2, topY, width, baseY - topY);
    marbleFill(cr, cx - width / 2, cx + width / 2);
    ink(cr, width * 0.04);
    for (int k = -2; k <= 2; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + k * width * 0.17, topY);
        cairo_line_to(cr, cx + k * width * 0.17, baseY);
        cairo_set_source_rgba(cr, 0.3, 0.4, 0.42, 0.25);
        cairo_set_line_width(cr, width * 0.04);
        cairo_stroke(cr);
    }
    for (const double t : {0.15, 0.55}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - width / 2, topY + (baseY - topY) * t, width, width * 0.12);
        setColour(cr, ORICHALC, 0.85);
        cairo_fill(cr);
    }
    if (broken) {
        cairo_new_path(cr);
        polygon(cr, {{cx - width / 2, topY}, {cx - width * 0.2, topY - width * 0.3}, {cx + width * 0.1, topY - width * 0.1},
                     {cx + width / 2, topY - width * 0.25}, {cx + width / 2, topY}});
        setColour(cr, MARBLE);
        cairo_fill(cr);
        return;
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - width * 0.7, topY - width * 0.3, width * 1.4, width * 0.3);
    fillVertical(cr, topY - width * 0.3, topY, lighter(ORICHALC, 0.3), darker(ORICHALC, 0.2), 1, true);
    ink(cr, width * 0.04);
}

// A white temple front: a row of columns under a gilded pediment.
void templeFront(cairo_t* cr, double cx, double baseY, double width, int columns) {
    const double h = width * 0.55, colW = width / (columns * 1.7);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - width / 2, baseY - h * 0.1, width, h * 0.1);
    marbleFill(cr, cx - width / 2, cx + width / 2);
    ink(cr, width * 0.005);
    for (int i = 0; i < columns; ++i) {
        const double x = cx - width / 2 + colW + (width - 2 * colW) * i / (columns - 1);
        column(cr, x, baseY - h * 0.1, baseY - h * 0.72, colW, false);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - width * 0.52, baseY - h * 0.84, width * 1.04, h * 0.1);
    marbleFill(cr, cx - width / 2, cx + width / 2);
    ink(cr, width * 0.005);
    cairo_new_path(cr);
    polygon(cr, {{cx - width * 0.54, baseY - h * 0.84}, {cx, baseY - h * 1.08}, {cx + width * 0.54, baseY - h * 0.84}});
    fillVertical(cr, baseY - h * 1.08, baseY - h * 0.84, lighter(ORICHALC, 0.3), darker(ORICHALC, 0.15), 1, true);
    ink(cr, width * 0.005);
}

// A dome of radius r on (cx, baseY), gilded.
void goldenDome(cairo_t* cr, double cx, double baseY, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, baseY, r, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx + r * 0.35, baseY - r * 0.6, r * 0.05, cx, baseY - r * 0.3, r * 1.1);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.95, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0.5, ORICHALC.r, ORICHALC.g, ORICHALC.b);
    cairo_pattern_add_color_stop_rgb(p, 1, darker(ORICHALC, 0.4).r, darker(ORICHALC, 0.4).g, darker(ORICHALC, 0.4).b);
    fillWith(cr, p, true);
    ink(cr, r * 0.03);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, baseY - r);
    cairo_line_to(cr, cx, baseY - r * 1.3);
    setColour(cr, ORICHALC);
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
}

// The sea at the foot of a piece: a band of water fading out at both ends and at the bottom.
void seaFoot(cairo_t* cr, double x0, double x1, double y, double depth) {
    const Palette& p = paletteOf("Atlantis");
    cairo_save(cr);
    cairo_translate(cr, (x0 + x1) / 2, y);
    cairo_scale(cr, (x1 - x0) / 2, depth);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_pattern_t* sea = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(sea, 0, p.water.r, p.water.g, p.water.b, 0.95);
    cairo_pattern_add_color_stop_rgba(sea, 0.7, lighter(p.water, 0.2).r, lighter(p.water, 0.2).g,
                                      lighter(p.water, 0.2).b, 0.85);
    cairo_pattern_add_color_stop_rgba(sea, 1, lighter(p.water, 0.4).r, lighter(p.water, 0.4).g, lighter(p.water, 0.4).b, 0);
    fillWith(cr, sea);
    cairo_restore(cr);
}

// An island of green rock with a rim of coral, its crest from (x0) to (x1) peaking at peakX.
void island(cairo_t* cr, double x0, double x1, double baseY, double peakX, double peakY, Rng& rng) {
    const Palette& p = paletteOf("Atlantis");
    cairo_new_path(cr);
    cairo_move_to(cr, x0, baseY);
    cairo_curve_to(cr, x0 + (peakX - x0) * 0.4, baseY - (baseY - peakY) * 0.3, peakX - (peakX - x0) * 0.3, peakY, peakX, peakY);
    cairo_curve_to(cr, peakX + (x1 - peakX) * 0.3, peakY, x1 - (x1 - peakX) * 0.4, baseY - (baseY - peakY) * 0.3, x1, baseY);
    cairo_close_path(cr);
    fillVertical(cr, peakY, baseY, lighter(p.mid, 0.15), darker(p.near, 0.25), 1, true);
    ink(cr, (baseY - peakY) * 0.008);
    for (double x = x0 + (x1 - x0) * 0.05; x < x1 - (x1 - x0) * 0.05; x += (x1 - x0) * rng.range(0.02, 0.05)) {
        const double r = (baseY - peakY) * rng.range(0.02, 0.04);
        cairo_new_path(cr);
        ellipsePath(cr, x, baseY - r * 0.6, r * 1.5, r);
        setColour(cr, mix(CORAL, hex(0xF2C14E), rng.uniform() * 0.5));
        cairo_fill(cr);
    }
}

// ---- the pieces ----

// A glowing sky over a turquoise sea, drowned colonnades standing in the water at both sides,
// and rays of light.
void atlantisBase(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Atlantis");
    Rng& rng = *job.rng;
    sky(cr, 0, 0, w, h, p);
    for (int i = 0; i < 6; ++i) {
        const double x = w * (0.55 + i * 0.06);
        cairo_new_path(cr);
        polygon(cr, {{w * 0.72, h * 0.2}, {x - w * 0.02, h * 0.6}, {x + w * 0.02, h * 0.6}});
        cairo_set_source_rgba(cr, 1, 1, 0.9, 0.08);
        cairo_fill(cr);
    }
    glow(cr, w * 0.72, h * 0.22, h * 0.3, hex(0xFFF8E1), 0.85);
    clouds(cr, w, h * 0.7, rng, 5, 0.4);
    birds(cr, w, h, rng, 5);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h * 0.55, w, h * 0.45);
    fillVertical(cr, h * 0.55, h, lighter(p.water, 0.3), darker(p.water, 0.4));
    for (int i = 0; i < 80; ++i) {
        const double y = h * rng.range(0.57, 0.97), x = rng.uniform() * w;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w * rng.range(0.01, 0.035), y);
        cairo_set_line_width(cr, h * 0.0016);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
        cairo_stroke(cr);
    }
    ridge(cr, w, h * 0.545, h * 0.03, w * 0.3, hashText("Atlantis"), h * 0.56, p.far, darker(p.far, 0.1));
    // Drowned colonnades at both sides, their tops still above the waves.
    for (const double x0 : {0.01, 0.84}) {
        for (int i = 0; i < 5; ++i) {
            const double x = w * (x0 + i * 0.032);
            const bool broken = (i % 2) == 1;
            column(cr, x, h * 0.62, h * (broken ? 0.47 : 0.41), w * 0.013, broken);
        }
        cairo_new_path(cr);
        cairo_rectangle(cr, w * (x0 - 0.005), h * 0.395, w * 0.075, h * 0.018);
        marbleFill(cr, w * x0, w * (x0 + 0.07));
        ink(cr, h * 0.002);
        cairo_new_path(cr);
        cairo_rectangle(cr, w * x0 - w * 0.005, h * 0.6, w * 0.15, h * 0.02);
        setColour(cr, lighter(p.water, 0.35), 0.9);
        cairo_fill(cr);
    }
}

// The Pillars of Hercules: two great columns on rocks in the sea, the left one tall at the
// edge of the stage, its gilded capital high above the cards.
void pillars(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const double sea = h * 0.9;
    seaFoot(cr, w * 0.02, w * 0.98, sea + h * 0.02, h * 0.07);
    for (const auto& [cx, top, cw] : {std::tuple{0.12, 0.1, 0.09}, std::tuple{0.78, 0.22, 0.09}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * (cx - cw * 1.2), sea + h * 0.03);
        cairo_curve_to(cr, w * (cx - cw), sea - h * 0.05, w * (cx + cw), sea - h * 0.05, w * (cx + cw * 1.2), sea + h * 0.03);
        cairo_close_path(cr);
        fillVertical(cr, sea - h * 0.05, sea + h * 0.03, hex(0x6A7A7A), hex(0x3A4A4A));
        column(cr, w * cx, sea - h * 0.03, h * top, w * cw, false);
        // A gilded crown on top of the capital.
        cairo_new_path(cr);
        polygon(cr, {{w * (cx - cw * 0.6), h * top - w * cw * 0.3}, {w * (cx - cw * 0.3), h * top - w * cw * 0.8},
                     {w * cx, h * top - w * cw * 0.45}, {w * (cx + cw * 0.3), h * top - w * cw * 0.8},
                     {w * (cx + cw * 0.6), h * top - w * cw * 0.3}});
        fillVertical(cr, h * top - w * cw * 0.8, h * top, lighter(ORICHALC, 0.35), ORICHALC, 1, true);
        ink(cr, w * cw * 0.03);
    }
    // The surf round their feet.
    for (const double cx : {0.12, 0.78}) {
        cairo_new_path(cr);
        ellipsePath(cr, w * cx, sea + h * 0.02, w * 0.1, h * 0.012);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_fill(cr);
    }
}

// An island volcano at the left, its crater glowing, lava running down and its plume rising
// up into the corner of the sky.
void islandVolcano(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const double baseY = h * 0.95, summitX = w * 0.12, summitY = h * 0.3;
    seaFoot(cr, w * 0.0, w * 0.6, baseY, h * 0.05);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.005, baseY);
    cairo_line_to(cr, w * 0.005, summitY + h * 0.12);
    cairo_line_to(cr, summitX - w * 0.04, summitY);
    cairo_line_to(cr, summitX + w * 0.04, summitY + h * 0.01);
    cairo_curve_to(cr, summitX + w * 0.15, summitY + h * 0.25, w * 0.45, baseY - h * 0.15, w * 0.58, baseY);
    cairo_close_path(cr);
    fillVertical(cr, summitY, baseY, hex(0x5A5462), hex(0x2E2A36), 1, true);
    ink(cr, h * 0.005);
    glow(cr, summitX, summitY, w * 0.08, hex(0xFF7043), 0.9);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, summitX + w * (k - 1) * 0.02, summitY + h * 0.01);
        cairo_curve_to(cr, summitX + w * (0.02 + k * 0.03), summitY + h * 0.15, summitX + w * (0.0 + k * 0.06),
                       summitY + h * 0.3, summitX + w * (0.05 + k * 0.07), summitY + h * (0.45 + k * 0.05));
        setColour(cr, hex(0xFF8A3A), 0.9);
        cairo_set_line_width(cr, h * 0.012);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 7; ++i) {
        const double t = i / 6.0;
        const double r = w * (0.035 + 0.03 * t);
        const double x = std::max(summitX - w * 0.01 + w * 0.05 * t, r * 1.05), y = std::max(summitY - h * (0.06 + 0.22 * t), r * 0.8);
        cairo_new_path(cr);
        ellipsePath(cr, x, y, r, r * 0.75);
        cairo_set_source_rgba(cr, 0.45 - 0.1 * t, 0.42 - 0.1 * t, 0.45 - 0.1 * t, 0.8 - 0.3 * t);
        cairo_fill(cr);
    }
}

// A coral-edged island hill rising to the right, white terraces and a small temple on its peak.
void coralHill(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    seaFoot(cr, w * 0.05, w * 0.99, h * 0.95, h * 0.04);
    island(cr, w * 0.08, w * 0.99, h * 0.95, w * 0.86, h * 0.3, rng);
    for (int i = 0; i < 4; ++i) {
        const double y = h * (0.42 + i * 0.12), x = w * (0.68 - i * 0.04);
        cairo_new_path(cr);
        cairo_rectangle(cr, x, y, w * (0.2 + i * 0.05), h * 0.03);
        fillVertical(cr, y, y + h * 0.03, hex(0xFFFFFF), hex(0xCFC8B8));
    }
    templeFront(cr, w * 0.86, h * 0.31, w * 0.14, 5);
}

// A near island with marble stairs climbing its slope to a colonnade, at the left.
void stairIsland(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    seaFoot(cr, w * 0.0, w * 0.9, h * 0.94, h * 0.05);
    island(cr, w * 0.005, w * 0.95, h * 0.94, w * 0.2, h * 0.3, rng);
    for (int i = 0; i < 14; ++i) {
        const double y = h * (0.33 + i * 0.045);
        cairo_new_path(cr);
        cairo_rectangle(cr, w * (0.16 - i * 0.004), y, w * (0.08 + i * 0.008), h * 0.03);
        fillVertical(cr, y, y + h * 0.03, hex(0xFFFFFF), hex(0xCFC8B8));
    }
    templeFront(cr, w * 0.2, h * 0.31, w * 0.2, 6);
}

// The statue of the sea god: a bearded giant of marble raising his golden trident, on a
// pedestal at the water's edge.
void seaGod(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const double base = h * 0.9;
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.2, base - h * 0.08, w * 0.6, h * 0.08);
    marbleFill(cr, w * 0.2, w * 0.8);
    ink(cr, h * 0.004);
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.25, base - h * 0.15, w * 0.5, h * 0.07);
    setColour(cr, ORICHALC);
    cairo_fill(cr);
    // Robe and body.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.3, base - h * 0.15);
    cairo_curve_to(cr, w * 0.28, h * 0.55, w * 0.32, h * 0.35, w * 0.45, h * 0.3);
    cairo_line_to(cr, w * 0.58, h * 0.3);
    cairo_curve_to(cr, w * 0.7, h * 0.35, w * 0.72, h * 0.55, w * 0.7, base - h * 0.15);
    cairo_close_path(cr);
    marbleFill(cr, w * 0.28, w * 0.72);
    ink(cr, h * 0.004);
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * (0.36 + i * 0.07), h * 0.45);
        cairo_curve_to(cr, w * (0.35 + i * 0.07), h * 0.6, w * (0.38 + i * 0.07), h * 0.7, w * (0.36 + i * 0.07), base - h * 0.16);
        cairo_set_source_rgba(cr, 0.35, 0.4, 0.42, 0.3);
        cairo_set_line_width(cr, h * 0.004);
        cairo_stroke(cr);
    }
    // Head, beard and crown.
    cairo_new_path(cr);
    ellipsePath(cr, w * 0.5, h * 0.24, w * 0.08, h * 0.06);
    marbleFill(cr, w * 0.42, w * 0.58);
    ink(cr, h * 0.004);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.43, h * 0.26);
    cairo_curve_to(cr, w * 0.44, h * 0.33, w * 0.56, h * 0.33, w * 0.57, h * 0.26);
    cairo_close_path(cr);
    setColour(cr, MARBLE_SHADE);
    cairo_fill(cr);
    cairo_new_path(cr);
    polygon(cr, {{w * 0.43, h * 0.2}, {w * 0.45, h * 0.16}, {w * 0.48, h * 0.19}, {w * 0.5, h * 0.15}, {w * 0.52, h * 0.19},
                 {w * 0.55, h * 0.16}, {w * 0.57, h * 0.2}});
    setColour(cr, ORICHALC);
    cairo_fill(cr);
    // The raised arm and the trident at the right, reaching high.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.62, h * 0.34);
    cairo_line_to(cr, w * 0.78, h * 0.2);
    cairo_line_to(cr, w * 0.8, h * 0.23);
    cairo_line_to(cr, w * 0.66, h * 0.38);
    cairo_close_path(cr);
    marbleFill(cr, w * 0.62, w * 0.8);
    ink(cr, h * 0.004);
    drawArtefact(cr, "Atlantis", w * 0.8, h * 0.15, w * 0.28, false);
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.79, h * 0.2, w * 0.022, h * 0.55);
    setColour(cr, ORICHALC);
    cairo_fill(cr);
}

// The forum of Atlantis: colonnades and a great temple under golden domes, a tall rotunda at
// the right end, where it rises beside the balance bar, and a column at the left end.
void forum(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const double base = h * 0.96;
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.02, base - h * 0.04, w * 0.96, h * 0.04);
    marbleFill(cr, w * 0.02, w * 0.98);
    ink(cr, h * 0.003);
    // A long colonnade along the back.
    for (int i = 0; i < 22; ++i) {
        column(cr, w * (0.12 + i * 0.034), base - h * 0.04, h * 0.62, w * 0.012, false);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.1, h * 0.58, w * 0.76, h * 0.04);
    marbleFill(cr, w * 0.1, w * 0.86);
    ink(cr, h * 0.003);
    // The two domed halls and the great temple between them.
    for (const double cx : {0.22, 0.72}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, w * cx - w * 0.08, h * 0.5, w * 0.16, base - h * 0.04 - h * 0.5);
        marbleFill(cr, w * (cx - 0.08), w * (cx + 0.08));
        ink(cr, h * 0.003);
        goldenDome(cr, w * cx, h * 0.5, w * 0.07);
    }
    templeFront(cr, w * 0.47, h * 0.62, w * 0.26, 8);
    // The rotunda at the right end: a drum of columns under a tall golden dome.
    const double rx = w * 0.93;
    cairo_new_path(cr);
    cairo_rectangle(cr, rx - w * 0.05, h * 0.3, w * 0.1, base - h * 0.04 - h * 0.3);
    marbleFill(cr, rx - w * 0.05, rx + w * 0.05);
    ink(cr, h * 0.003);
    for (int i = 0; i < 5; ++i) {
        column(cr, rx - w * 0.04 + i * w * 0.02, h * 0.55, h * 0.3, w * 0.01, false);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, rx - w * 0.055, h * 0.26, w * 0.11, h * 0.04);
    marbleFill(cr, rx - w * 0.055, rx + w * 0.055);
    ink(cr, h * 0.003);
    goldenDome(cr, rx, h * 0.26, w * 0.045);
    // A lone victory column at the left end.
    column(cr, w * 0.04, base - h * 0.04, h * 0.2, w * 0.02, false);
    cairo_new_path(cr);
    ellipsePath(cr, w * 0.04, h * 0.15, w * 0.012, h * 0.03);
    setColour(cr, ORICHALC);
    cairo_fill(cr);
}

} // namespace

void registerAtlantisScenery(SceneMap& map) {
    map["atlantis-bg"] = atlantisBase;
    map["atlantis-bg-PillarsOfHercules"] = pillars;
    map["atlantis-bg-Volcano"] = islandVolcano;
    map["atlantis-bg-Hill2"] = coralHill;
    map["atlantis-bg-Hill"] = stairIsland;
    map["atlantis-bg-Zeus"] = seaGod;
    map["atlantis-bg-Forum"] = forum;
}

} // namespace artgen
