// Greece's backdrop pieces: the Acropolis with the Parthenon, Delphi's round temple under its
// cliffs, ruined sanctuaries, Mount Olympus with the gods' temple, an olive hill and the
// amphitheatre; the base shows the Aegean with a white village and a temple on its cape.
#include "Materials.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

const Rgb MARBLE = hex(0xF4F1EA);
const Rgb MARBLE_SHADE = hex(0xC9C2B2);
const Rgb ROCK = hex(0xC8B48A);
const Rgb LINE = hex(0x4A4236);
const Rgb OLIVE = hex(0x7F9A5A);
const Rgb CYPRESS = hex(0x2E4A24);

void ink(cairo_t* cr, double width, double alpha = 0.6) { inkStroke(cr, LINE, width, alpha); }

// A Doric column from baseY up height: fluted shaft, capital; a broken one ends jaggedly.
void doricColumn(cairo_t* cr, double cx, double baseY, double height, double width, double broken) {
    const double top = baseY - height * (broken > 0 ? broken : 0.9);
    cairo_new_path(cr);
    polygon(cr, {{cx - width / 2, baseY}, {cx - width * 0.42, top}, {cx + width * 0.42, top}, {cx + width / 2, baseY}});
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - width / 2, 0, cx + width / 2, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, MARBLE_SHADE.r, MARBLE_SHADE.g, MARBLE_SHADE.b);
    cairo_pattern_add_color_stop_rgb(p, 0.65, MARBLE.r, MARBLE.g, MARBLE.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lighter(MARBLE_SHADE, 0.3).r, lighter(MARBLE_SHADE, 0.3).g,
                                     lighter(MARBLE_SHADE, 0.3).b);
    fillWith(cr, p, true);
    ink(cr, width * 0.05);
    for (int k = -1; k <= 1; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + k * width * 0.2, baseY);
        cairo_line_to(cr, cx + k * width * 0.17, top);
        cairo_set_source_rgba(cr, 0.4, 0.37, 0.3, 0.3);
        cairo_set_line_width(cr, width * 0.05);
        cairo_stroke(cr);
    }
    if (broken > 0) {
        cairo_new_path(cr);
        polygon(cr, {{cx - width * 0.42, top}, {cx - width * 0.2, top - width * 0.3}, {cx + width * 0.05, top - width * 0.1},
                     {cx + width * 0.42, top - width * 0.25}, {cx + width * 0.42, top}});
        setColour(cr, MARBLE);
        cairo_fill(cr);
        return;
    }
    cairo_new_path(cr);
    polygon(cr, {{cx - width * 0.42, top}, {cx - width * 0.62, top - height * 0.05}, {cx + width * 0.62, top - height * 0.05},
                 {cx + width * 0.42, top}});
    setColour(cr, MARBLE);
    cairo_fill_preserve(cr);
    ink(cr, width * 0.04);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - width * 0.66, top - height * 0.1, width * 1.32, height * 0.05);
    setColour(cr, lighter(MARBLE_SHADE, 0.35));
    cairo_fill_preserve(cr);
    ink(cr, width * 0.04);
}

// A Doric temple standing on baseY, `columns` across its front: steps, columns, the frieze of
// triglyphs and the pediment. A ruined one has lost its roof and some of its columns.
void doricTemple(cairo_t* cr, double cx, double baseY, double width, int columns, bool ruined, Rng& rng) {
    const double h = width * 0.5;
    for (int s = 0; s < 3; ++s) {
        const double sw = width * (1.0 - s * 0.025);
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - sw / 2, baseY - (s + 1) * h * 0.045, sw, h * 0.045);
        fillVertical(cr, baseY - (s + 1) * h * 0.045, baseY - s * h * 0.045, MARBLE, MARBLE_SHADE, 1, true);
        ink(cr, width * 0.003);
    }
    const double stylobate = baseY - h * 0.135;
    const double colH = h * 0.62, colW = width * 0.92 / (columns * 1.75);
    const double span = width * 0.88 - colW;
    // The shadowed cella wall behind the columns.
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - width * 0.42, stylobate - colH * 0.9, width * 0.84, colH * 0.9);
    setColour(cr, darker(MARBLE_SHADE, 0.25));
    cairo_fill(cr);
    for (int i = 0; i < columns; ++i) {
        const double x = cx - span / 2 + span * i / (columns - 1);
        const double broken = ruined && rng.uniform() < 0.45 ? rng.range(0.25, 0.75) : 0;
        doricColumn(cr, x, stylobate, colH, colW, broken);
    }
    const double entTop = stylobate - colH;
    if (ruined) {
        // A stretch of architrave still lies on the columns at the left.
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - width * 0.47, entTop - h * 0.09, width * 0.38, h * 0.09);
        fillVertical(cr, entTop - h * 0.09, entTop, MARBLE, MARBLE_SHADE, 1, true);
        ink(cr, width * 0.003);
        return;
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - width * 0.47, entTop - h * 0.08, width * 0.94, h * 0.08);
    fillVertical(cr, entTop - h * 0.08, entTop, MARBLE, MARBLE_SHADE, 1, true);
    ink(cr, width * 0.003);
    const double friezeTop = entTop - h * 0.16;
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - width * 0.47, friezeTop, width * 0.94, h * 0.08);
    setColour(cr, lighter(MARBLE_SHADE, 0.2));
    cairo_fill_preserve(cr);
    ink(cr, width * 0.003);
    for (int i = 0; i <= columns * 2; ++i) {
        const double x = cx - width * 0.45 + width * 0.9 * i / (columns * 2);
        cairo_new_path(cr);
        cairo_rectangle(cr, x - width * 0.008, friezeTop + h * 0.01, width * 0.016, h * 0.06);
        setColour(cr, hex(0x3E6A9A), 0.65);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - width * 0.49, friezeTop - h * 0.03, width * 0.98, h * 0.03);
    setColour(cr, MARBLE);
    cairo_fill_preserve(cr);
    ink(cr, width * 0.003);
    const double pedTop = friezeTop - h * 0.03 - h * 0.2;
    cairo_new_path(cr);
    polygon(cr, {{cx - width * 0.49, friezeTop - h * 0.03}, {cx, pedTop}, {cx + width * 0.49, friezeTop - h * 0.03}});
    fillVertical(cr, pedTop, friezeTop, MARBLE, MARBLE_SHADE, 1, true);
    ink(cr, width * 0.004);
    cairo_new_path(cr);
    polygon(cr, {{cx - width * 0.42, friezeTop - h * 0.045}, {cx, pedTop + h * 0.035}, {cx + width * 0.42, friezeTop - h * 0.045}});
    setColour(cr, hex(0x6E8FB8), 0.55);
    cairo_fill(cr);
    // Figures in the pediment, as a row of pale shapes.
    for (int i = -4; i <= 4; ++i) {
        const double fx = cx + i * width * 0.07;
        const double fh = h * 0.12 * (1 - std::fabs(i) / 5.5);
        cairo_new_path(cr);
        roundedRect(cr, fx - width * 0.012, friezeTop - h * 0.05 - fh, width * 0.024, fh, width * 0.01);
        setColour(cr, MARBLE);
        cairo_fill(cr);
    }
}

// An olive tree: a twisted grey trunk under a cloud of silvery leaves.
void oliveTree(cairo_t* cr, double x, double baseY, double height, Rng& rng) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - height * 0.06, baseY);
    cairo_curve_to(cr, x - height * 0.02, baseY - height * 0.2, x - height * 0.1, baseY - height * 0.35, x - height * 0.04,
                   baseY - height * 0.5);
    cairo_line_to(cr, x + height * 0.05, baseY - height * 0.5);
    cairo_curve_to(cr, x + height * 0.02, baseY - height * 0.3, x + height * 0.1, baseY - height * 0.15, x + height * 0.07,
                   baseY);
    cairo_close_path(cr);
    setColour(cr, hex(0x6A5E4E));
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        const double bx = x + rng.range(-0.3, 0.3) * height, by = baseY - height * rng.range(0.55, 0.85);
        const double r = height * rng.range(0.14, 0.22);
        cairo_new_path(cr);
        ellipsePath(cr, bx, by, r * 1.2, r * 0.8);
        fillVertical(cr, by - r, by + r, lighter(OLIVE, 0.25), darker(OLIVE, 0.2));
    }
}

void cypress(cairo_t* cr, double x, double baseY, double height) { artgen::cypress(cr, x, baseY, height, CYPRESS); }

// A whitewashed house with a blue door, or a chapel with a blue dome.
void whiteHouse(cairo_t* cr, double x, double baseY, double w, double h, bool dome) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, baseY - h, w, h);
    fillVertical(cr, baseY - h, baseY, hex(0xFFFFFF), hex(0xDCE4EC), 1, true);
    ink(cr, w * 0.03, 0.4);
    cairo_new_path(cr);
    cairo_rectangle(cr, x + w * 0.55, baseY - h * 0.5, w * 0.22, h * 0.5);
    setColour(cr, hex(0x2F6FB5));
    cairo_fill(cr);
    if (dome) {
        cairo_new_path(cr);
        cairo_arc(cr, x + w / 2, baseY - h, w * 0.42, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillVertical(cr, baseY - h - w * 0.42, baseY - h, hex(0x4A8FD8), hex(0x1F4E8C));
        cairo_new_path(cr);
        cairo_move_to(cr, x + w / 2, baseY - h - w * 0.42);
        cairo_line_to(cr, x + w / 2, baseY - h - w * 0.62);
        cairo_move_to(cr, x + w / 2 - w * 0.08, baseY - h - w * 0.55);
        cairo_line_to(cr, x + w / 2 + w * 0.08, baseY - h - w * 0.55);
        setColour(cr, hex(0xFFFFFF));
        cairo_set_line_width(cr, w * 0.04);
        cairo_stroke(cr);
    }
}

void sail(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    polygon(cr, {{x - s, y}, {x + s, y}, {x + s * 0.7, y + s * 0.35}, {x - s * 0.7, y + s * 0.35}});
    setColour(cr, hex(0x6A4A2A));
    cairo_fill(cr);
    cairo_new_path(cr);
    polygon(cr, {{x, y - s * 1.6}, {x + s * 0.9, y - s * 0.1}, {x, y - s * 0.1}});
    setColour(cr, hex(0xFFFFFF));
    cairo_fill(cr);
}

// ---- the pieces ----

// The Aegean: bright sky, the sea with its islands, a white village on the headland at the
// left and the temple on the cape at the right.
void greeceBase(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Greece");
    Rng& rng = *job.rng;
    skyWithSun(cr, w, h, p, w * 0.72, h * 0.3);
    clouds(cr, w, h * 0.8, rng, 6, 0.45);
    birds(cr, w, h, rng, 6);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h * 0.55, w, h * 0.45);
    fillVertical(cr, h * 0.55, h, lighter(p.water, 0.25), darker(p.water, 0.35));
    for (int i = 0; i < 90; ++i) {
        const double y = h * rng.range(0.57, 0.97), x = rng.uniform() * w;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w * rng.range(0.01, 0.04), y);
        cairo_set_line_width(cr, h * 0.0016);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
        cairo_stroke(cr);
    }
    ridge(cr, w, h * 0.545, h * 0.04, w * 0.25, hashText("Greece"), h * 0.56, p.far, darker(p.far, 0.1));
    // The headland at the left, with its village climbing to a chapel.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.66);
    cairo_curve_to(cr, w * 0.08, h * 0.65, w * 0.17, h * 0.62, w * 0.2, h * 0.6);
    cairo_curve_to(cr, w * 0.16, h * 0.55, w * 0.1, h * 0.45, w * 0.05, h * 0.42);
    cairo_curve_to(cr, w * 0.03, h * 0.41, w * 0.01, h * 0.41, 0, h * 0.415);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.41, h * 0.66, hex(0xC9A877), hex(0x8A6E48));
    const double hw = w * 0.018;
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 5 - row; ++k) {
            const double x = w * (0.01 + row * 0.02 + k * 0.028) + rng.range(-1, 1) * hw * 0.2;
            const double y = h * (0.62 - row * 0.045);
            whiteHouse(cr, x, y, hw * rng.range(0.9, 1.3), hw * rng.range(0.7, 1.0), row == 3 && k == 0);
        }
    }
    // A windmill on the crest.
    const double mx = w * 0.035, my = h * 0.42;
    cairo_new_path(cr);
    polygon(cr, {{mx - hw * 0.5, my}, {mx - hw * 0.35, my - hw * 1.6}, {mx + hw * 0.35, my - hw * 1.6}, {mx + hw * 0.5, my}});
    setColour(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 4 + i * M_PI / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, mx, my - hw * 1.6);
        cairo_line_to(cr, mx + hw * 1.4 * std::cos(a), my - hw * 1.6 + hw * 1.4 * std::sin(a));
        setColour(cr, hex(0x8A6E48));
        cairo_set_line_width(cr, hw * 0.12);
        cairo_stroke(cr);
    }
    // The cape at the right with the temple of the sea god on its cliff.
    cairo_new_path(cr);
    cairo_move_to(cr, w, h * 0.66);
    cairo_curve_to(cr, w * 0.93, h * 0.65, w * 0.86, h * 0.6, w * 0.84, h * 0.58);
    cairo_curve_to(cr, w * 0.86, h * 0.52, w * 0.9, h * 0.49, w * 0.94, h * 0.485);
    cairo_line_to(cr, w, h * 0.48);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.48, h * 0.66, hex(0xB89A6A), hex(0x7A5E3A));
    doricTemple(cr, w * 0.95, h * 0.49, w * 0.085, 6, true, rng);
    sail(cr, w * 0.3, h * 0.6, w * 0.01);
    sail(cr, w * 0.7, h * 0.63, w * 0.008);
}

// The Acropolis: the great rock with its walls, the Parthenon on top, the smaller temple at
// the right and the gateway at the left; olives and cypresses on the slopes.
void acropolis(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    const double top = h * 0.5;
    // The rock, its cliffs and its strata.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.01, h * 0.99);
    cairo_curve_to(cr, w * 0.015, h * 0.8, w * 0.02, h * 0.6, w * 0.03, top + h * 0.02);
    cairo_line_to(cr, w * 0.9, top);
    cairo_curve_to(cr, w * 0.93, h * 0.62, w * 0.97, h * 0.82, w * 0.99, h * 0.99);
    cairo_close_path(cr);
    cairo_path_t* rock = cairo_copy_path(cr);
    fillVertical(cr, top, h, lighter(ROCK, 0.12), darker(ROCK, 0.3), 1, true);
    ink(cr, h * 0.005);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, rock);
    cairo_clip(cr);
    for (int i = 0; i < 7; ++i) {
        const double y = top + h * (0.07 + i * 0.06);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        for (int k = 1; k <= 24; ++k) {
            cairo_line_to(cr, w * k / 24.0, y + h * 0.008 * rng.range(-1, 1));
        }
        cairo_set_source_rgba(cr, 0.35, 0.25, 0.15, 0.25);
        cairo_set_line_width(cr, h * 0.004);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.55, top, w * 0.45, h);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(rock);
    // The walls along the rock's rim.
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.025, top - h * 0.035, w * 0.885, h * 0.05);
    fillVertical(cr, top - h * 0.035, top + h * 0.015, hex(0xD8C8A0), hex(0xA89870), 1, true);
    ink(cr, h * 0.004);
    // The Parthenon stands at the rock's left end and the smaller temple at its right end: the
    // narrow boards of Athens cover the middle of the picture.
    doricTemple(cr, w * 0.2, top - h * 0.03, w * 0.33, 8, false, rng);
    doricTemple(cr, w * 0.86, top - h * 0.03, w * 0.16, 5, false, rng);
    // The gateway in the middle, and the ramp up to it.
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.5, top - h * 0.16, w * 0.1, h * 0.13);
    fillVertical(cr, top - h * 0.16, top - h * 0.03, MARBLE, MARBLE_SHADE, 1, true);
    ink(cr, h * 0.004);
    for (int i = 0; i < 4; ++i) {
        doricColumn(cr, w * (0.515 + i * 0.023), top - h * 0.035, h * 0.12, w * 0.013, 0);
    }
    cairo_new_path(cr);
    polygon(cr, {{w * 0.42, h * 0.9}, {w * 0.5, top}, {w * 0.54, top}, {w * 0.48, h * 0.9}});
    setColour(cr, hex(0xE0D2AE), 0.8);
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        const double x = w * rng.range(0.04, 0.96);
        const double y = h * rng.range(0.82, 0.97);
        if (i % 3 == 0) {
            cypress(cr, x, y, h * rng.range(0.12, 0.18));
        } else {
            oliveTree(cr, x, y, h * rng.range(0.1, 0.15), rng);
        }
    }
}

// The olive hill in front of every Greek scene: its crest lined with olives and cypresses, a
// small chapel and a shepherd's goats.
void oliveHill(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Greece");
    Rng& rng = *job.rng;
    const std::uint64_t seed = hashText(job.picture->name);
    auto crest = [&](double x) { return h * 0.34 + h * 0.1 * noise1(seed, x / (w * 0.45), 3); };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 96; ++i) {
        cairo_line_to(cr, w * i / 96.0, crest(w * i / 96.0));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.2, h, lighter(p.near, 0.15), darker(p.near, 0.35));
    // Terraces along the slope.
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        for (int k = 0; k <= 48; ++k) {
            const double x = w * k / 48.0;
            cairo_line_to(cr, x, crest(x) + h * (0.12 + i * 0.12));
        }
        cairo_set_source_rgba(cr, 0.85, 0.8, 0.55, 0.25);
        cairo_set_line_width(cr, h * 0.012);
        cairo_stroke(cr);
    }
    // Trees along the crest: their tops stay inside the picture.
    for (double x = w * 0.01; x < w * 0.99; x += w * rng.range(0.018, 0.04)) {
        const double y = crest(x) + h * 0.03;
        if (rng.uniform() < 0.35) {
            cypress(cr, x, y, std::min(h * rng.range(0.22, 0.32), y - h * 0.02));
        } else {
            oliveTree(cr, x, y, std::min(h * rng.range(0.15, 0.22), (y - h * 0.02) / 0.95), rng);
        }
    }
    // A chapel at each end, where the board leaves the hill to be seen.
    for (double x : {w * 0.06, w * 0.9}) {
        const double y = crest(x) + h * 0.08;
        whiteHouse(cr, x, y, w * 0.02, h * 0.07, true);
    }
    for (int i = 0; i < 6; ++i) {
        const double x = w * (i < 3 ? rng.range(0.02, 0.15) : rng.range(0.85, 0.98));
        const double y = crest(x) + h * rng.range(0.15, 0.3);
        cairo_new_path(cr);
        ellipsePath(cr, x, y, w * 0.006, h * 0.018);
        ellipsePath(cr, x - w * 0.006, y - h * 0.015, w * 0.0025, h * 0.012);
        setColour(cr, hex(0xF2EEE4));
        cairo_fill(cr);
    }
}

// The amphitheatre's stone tiers in a curve.
void amphitheatre(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    for (int i = 0; i < 7; ++i) {
        const double y = h * (0.12 + i * 0.12);
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.02, y + h * 0.1);
        cairo_curve_to(cr, w * 0.3, y, w * 0.7, y, w * 0.98, y + h * 0.1);
        cairo_line_to(cr, w * 0.98, h * 0.98);
        cairo_line_to(cr, w * 0.02, h * 0.98);
        cairo_close_path(cr);
        fillVertical(cr, y, h, lighter(MARBLE_SHADE, 0.25 - i * 0.03), darker(MARBLE_SHADE, 0.1 + i * 0.04));
    }
    for (int i = 1; i < 8; ++i) {
        const double x = w * i / 8.0;
        cairo_new_path(cr);
        cairo_move_to(cr, x, h * 0.15);
        cairo_line_to(cr, w / 2 + (x - w / 2) * 0.8, h * 0.98);
        cairo_set_source_rgba(cr, 0.3, 0.28, 0.22, 0.3);
        cairo_set_line_width(cr, h * 0.01);
        cairo_stroke(cr);
    }
}

// Delphi: the round temple on its terrace under the shining cliffs, at the right.
void delphi(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    // The two shining cliffs rising behind, falling away on both sides.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.25, h * 0.75);
    cairo_curve_to(cr, w * 0.35, h * 0.45, w * 0.5, h * 0.2, w * 0.6, h * 0.08);
    cairo_line_to(cr, w * 0.7, h * 0.18);
    cairo_line_to(cr, w * 0.8, h * 0.04);
    cairo_curve_to(cr, w * 0.88, h * 0.1, w * 0.95, h * 0.4, w * 0.98, h * 0.75);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.04, h * 0.75, hex(0xD8C2A0), hex(0x9A8262), 1, true);
    ink(cr, h * 0.005);
    for (int i = 0; i < 8; ++i) {
        const double x = w * (0.45 + i * 0.065);
        cairo_new_path(cr);
        cairo_move_to(cr, x, h * 0.2);
        cairo_line_to(cr, x - w * 0.03, h * 0.7);
        cairo_set_source_rgba(cr, 0.35, 0.25, 0.15, 0.25);
        cairo_set_line_width(cr, h * 0.006);
        cairo_stroke(cr);
    }
    // The terrace and the rock ledge it stands on.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.1, h * 0.99);
    cairo_curve_to(cr, w * 0.15, h * 0.85, w * 0.25, h * 0.72, w * 0.35, h * 0.7);
    cairo_line_to(cr, w * 0.9, h * 0.68);
    cairo_curve_to(cr, w * 0.95, h * 0.72, w * 0.98, h * 0.85, w * 0.99, h * 0.99);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.68, h, hex(0xB8A07A), hex(0x7A6446), 1, true);
    ink(cr, h * 0.005);
    // The tholos: a drum of columns round a wall, under a low conical roof.
    const double cx = w * 0.66, base = h * 0.69, tw = w * 0.46;
    for (int s = 0; s < 3; ++s) {
        cairo_new_path(cr);
        ellipsePath(cr, cx, base - s * h * 0.015, tw * (0.5 - s * 0.015), h * 0.03);
        fillVertical(cr, base - h * 0.05, base + h * 0.03, MARBLE, MARBLE_SHADE, 1, true);
        ink(cr, h * 0.003, 0.4);
    }
    const double top = base - h * 0.3;
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - tw * 0.3, top, tw * 0.6, base - h * 0.04 - top);
    setColour(cr, darker(MARBLE_SHADE, 0.2));
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        const double a = M_PI * (i + 0.5) / 7;
        const double x = cx - std::cos(a) * tw * 0.42;
        doricColumn(cr, x, base - h * 0.04, base - h * 0.04 - top + h * 0.02, tw * 0.065, i == 5 ? 0.55 : 0);
    }
    // The round entablature, curving with the drum, and the low cone of the roof.
    const double band = h * 0.05, curve = h * 0.025;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - tw * 0.47, top - band - h * 0.01);
    cairo_curve_to(cr, cx - tw * 0.3, top - band - h * 0.01 + curve, cx + tw * 0.3, top - band - h * 0.01 + curve,
                   cx + tw * 0.47, top - band - h * 0.01);
    cairo_line_to(cr, cx + tw * 0.47, top - h * 0.01);
    cairo_curve_to(cr, cx + tw * 0.3, top - h * 0.01 + curve, cx - tw * 0.3, top - h * 0.01 + curve, cx - tw * 0.47,
                   top - h * 0.01);
    cairo_close_path(cr);
    fillVertical(cr, top - h * 0.06, top + curve, MARBLE, MARBLE_SHADE, 1, true);
    ink(cr, h * 0.003);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - tw * 0.45, top - h * 0.06);
    cairo_line_to(cr, cx, top - h * 0.17);
    cairo_line_to(cr, cx + tw * 0.45, top - h * 0.06);
    cairo_curve_to(cr, cx + tw * 0.3, top - h * 0.06 + curve, cx - tw * 0.3, top - h * 0.06 + curve, cx - tw * 0.45,
                   top - h * 0.06);
    cairo_close_path(cr);
    fillVertical(cr, top - h * 0.17, top - h * 0.04, hex(0xB06A4A), hex(0x7A3E2A), 1, true);
    ink(cr, h * 0.003);
    for (int i = 0; i < 5; ++i) {
        cypress(cr, w * (0.16 + i * 0.035), h * (0.96 - i * 0.035), h * rng.range(0.14, 0.2));
    }
}

// A ruined sanctuary across the whole landscape: standing columns, their tallest groups at
// both ends, fallen drums and a broken pediment in the grass.
void ruinedSanctuary(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    const double foot = h * 0.95;
    ridgePath(cr, 0, w, h * 0.93, h * 0.02, w * 0.05, 17, h);
    setColour(cr, hex(0x7F9A45));
    cairo_fill(cr);
    // Column groups: the ends are tallest, so they stand out beside the cards.
    const double groups[][3] = {{0.02, 0.12, 0.82}, {0.3, 0.42, 0.55}, {0.56, 0.68, 0.5}, {0.86, 0.98, 0.85}};
    for (const auto& g : groups) {
        const int n = 4;
        const double colW = w * (g[1] - g[0]) / (n * 1.25);
        for (int i = 0; i < n; ++i) {
            const double x = w * g[0] + colW * 0.7 + (w * (g[1] - g[0]) - colW * 1.4) * i / (n - 1);
            const double broken = (i == 1 || rng.uniform() < 0.3) ? rng.range(0.4, 0.8) : 0;
            doricColumn(cr, x, foot, h * g[2], colW, broken);
        }
        if (g[2] > 0.7) {
            cairo_new_path(cr);
            const double y = foot - h * g[2];
            cairo_rectangle(cr, w * g[0] + colW * 0.2, y - h * 0.05, w * (g[1] - g[0]) * 0.55, h * 0.05);
            fillVertical(cr, y - h * 0.05, y, MARBLE, MARBLE_SHADE, 1, true);
            ink(cr, h * 0.003);
        }
    }
    // Fallen drums and a pediment block in the grass.
    for (int i = 0; i < 9; ++i) {
        const double r = h * rng.range(0.025, 0.04);
        const double x = rng.range(r * 2, w - r * 2);
        cairo_new_path(cr);
        roundedRect(cr, x - r * 2, foot - r * 1.6, r * 4, r * 1.6, r * 0.4);
        fillVertical(cr, foot - r * 1.6, foot, lighter(MARBLE_SHADE, 0.3), darker(MARBLE_SHADE, 0.2), 1, true);
        ink(cr, h * 0.002, 0.4);
    }
    cairo_new_path(cr);
    polygon(cr, {{w * 0.2, foot}, {w * 0.26, foot - h * 0.06}, {w * 0.32, foot}});
    fillVertical(cr, foot - h * 0.06, foot, MARBLE, MARBLE_SHADE, 1, true);
    ink(cr, h * 0.003);
}

// Mount Olympus: a snowy massif whose two summits stand left and right of the middle, the
// gods' temple shining on the right one among clouds.
void olympus(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    const Rgb rock = hex(0x8E97A8), rockDark = hex(0x5E6878);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.02, h * 0.98);
    cairo_line_to(cr, w * 0.14, h * 0.72);
    cairo_line_to(cr, w * 0.3, h * 0.46);
    cairo_line_to(cr, w * 0.38, h * 0.54);
    cairo_line_to(cr, w * 0.5, h * 0.5);
    cairo_line_to(cr, w * 0.64, h * 0.62);
    cairo_line_to(cr, w * 0.86, h * 0.5);
    cairo_line_to(cr, w * 0.94, h * 0.6);
    cairo_line_to(cr, w * 0.98, h * 0.7);
    cairo_line_to(cr, w * 0.98, h * 0.98);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.46, h, rock, rockDark, 1, true);
    ink(cr, h * 0.004);
    // Snow on the summits and in the gullies.
    auto snow = [&](double px, double py, double spread) {
        cairo_new_path(cr);
        polygon(cr, {{px, py}, {px + w * spread, py + h * 0.09}, {px + w * spread * 0.5, py + h * 0.075},
                     {px + w * spread * 0.2, py + h * 0.11}, {px - w * spread * 0.3, py + h * 0.08},
                     {px - w * spread * 0.7, py + h * 0.1}, {px - w * spread, py + h * 0.07}});
        setColour(cr, hex(0xF5F7FA));
        cairo_fill(cr);
    };
    snow(w * 0.3, h * 0.46, 0.09);
    snow(w * 0.86, h * 0.5, 0.07);
    snow(w * 0.5, h * 0.5, 0.05);
    for (int i = 0; i < 10; ++i) {
        const double x = w * rng.range(0.1, 0.95);
        cairo_new_path(cr);
        cairo_move_to(cr, x, h * 0.6);
        cairo_line_to(cr, x + w * rng.range(-0.05, 0.05), h * 0.9);
        cairo_set_source_rgba(cr, 0.25, 0.28, 0.35, 0.3);
        cairo_set_line_width(cr, h * 0.005);
        cairo_stroke(cr);
    }
    // The gods' temple on the right summit, in a golden light among clouds.
    glow(cr, w * 0.86, h * 0.45, h * 0.12, hex(0xFFE082), 0.8);
    doricTemple(cr, w * 0.86, h * 0.51, w * 0.13, 6, false, rng);
    for (int i = 0; i < 3; ++i) {
        const double cx = w * (0.76 + i * 0.09), cy = h * (0.55 + (i % 2) * 0.02), s = w * 0.035;
        for (int k = 0; k < 4; ++k) {
            cairo_new_path(cr);
            ellipsePath(cr, cx + (k - 1.5) * s * 0.6, cy - (k % 2) * s * 0.25, s * 0.6, s * 0.32);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
            cairo_fill(cr);
        }
    }
}

} // namespace

void registerGreeceScenery(SceneMap& map) {
    map["greece-bg"] = greeceBase;
    map["greece-bg-Acropolis"] = acropolis;
    map["greece-bg-Hill"] = oliveHill;
    map["greece-bg-Ampitheatre"] = amphitheatre;
    map["greece-bg-new Delphi"] = delphi;
    map["greece-bg-ruins"] = ruinedSanctuary;
    map["greece-bg-Olympus"] = olympus;
}

} // namespace artgen
