// Britannia's backdrop pieces: Stonehenge on its plain, Camelot's towers on a crag, Glastonbury
// Tor with its tower, the loch with a castle ruin and its monster, a knoll with an old oak and a
// white chalk horse, and downs of patchwork fields, hedgerows, sheep and standing stones.
#include "Materials.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

const Rgb SARSEN = hex(0xA8A496);
const Rgb CASTLE_STONE = hex(0xB8B2A2);
const Rgb LINE = hex(0x2A2A22);
const Rgb HEDGE = hex(0x2E5A2A);
const Rgb OAK = hex(0x3E6A2E);

void ink(cairo_t* cr, double width, double alpha = 0.55) { inkStroke(cr, LINE, width, alpha); }

// A weathered standing stone from (x, baseY), sw wide and sh tall, a little irregular.
void standingStone(cairo_t* cr, double x, double baseY, double sw, double sh, Rng& rng) {
    cairo_new_path(cr);
    polygon(cr, {{x - sw * 0.5, baseY}, {x - sw * rng.range(0.42, 0.5), baseY - sh * 0.9}, {x - sw * 0.2, baseY - sh},
                 {x + sw * 0.3, baseY - sh * rng.range(0.95, 1.0)}, {x + sw * 0.5, baseY - sh * 0.85}, {x + sw * 0.48, baseY}});
    fillVertical(cr, baseY - sh, baseY, lighter(SARSEN, 0.15), darker(SARSEN, 0.35), 1, true);
    ink(cr, sw * 0.04);
    cairo_new_path(cr);
    cairo_move_to(cr, x + sw * 0.1, baseY - sh * 0.8);
    cairo_line_to(cr, x + sw * 0.05, baseY - sh * 0.3);
    cairo_set_source_rgba(cr, 0.2, 0.2, 0.15, 0.3);
    cairo_set_line_width(cr, sw * 0.05);
    cairo_stroke(cr);
}

void sheep(cairo_t* cr, double x, double y, double s) {
    for (int k = 0; k < 5; ++k) {
        cairo_new_path(cr);
        ellipsePath(cr, x + (k - 2) * s * 0.18, y - (k % 2) * s * 0.08, s * 0.22, s * 0.18);
        setColour(cr, hex(0xF4F2EA));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    ellipsePath(cr, x - s * 0.5, y - s * 0.02, s * 0.12, s * 0.09);
    setColour(cr, hex(0x2A2A2A));
    cairo_fill(cr);
    for (const double lx : {-0.25, 0.2}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x + s * lx, y + s * 0.1, s * 0.05, s * 0.16);
        setColour(cr, hex(0x2A2A2A));
        cairo_fill(cr);
    }
}

// An old oak: a thick trunk and a broad crown of dark clumps.
void oak(cairo_t* cr, double x, double baseY, double height, Rng& rng) {
    cairo_new_path(cr);
    polygon(cr, {{x - height * 0.07, baseY}, {x - height * 0.04, baseY - height * 0.45}, {x - height * 0.14, baseY - height * 0.6},
                 {x, baseY - height * 0.5}, {x + height * 0.13, baseY - height * 0.62}, {x + height * 0.05, baseY - height * 0.45},
                 {x + height * 0.08, baseY}});
    setColour(cr, hex(0x4A3424));
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        const double cx = x + height * rng.range(-0.38, 0.38), cy = baseY - height * rng.range(0.6, 0.88);
        const double r = height * rng.range(0.14, 0.2);
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy, r, r * 0.8);
        fillVertical(cr, cy - r, cy + r, lighter(OAK, 0.2), darker(OAK, 0.3));
    }
}

// Rolling downs across the picture: a crest that dips low in the middle, patchwork fields
// divided by hedgerows, and a few sheep.
double downsCrest(std::uint64_t seed, double x, double w, double h, double side, double middle) {
    const double t = x / w;
    const double bowl = std::pow(std::sin(M_PI * t), 2.0);
    return h * (side + (middle - side) * bowl) + h * 0.05 * noise1(seed, t * 4, 2);
}

void downs(const PaintJob& job, const Rgb& grass, double side, double middle, bool stones) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    const std::uint64_t seed = hashText(job.picture->name);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 96; ++i) {
        const double x = w * i / 96.0;
        cairo_line_to(cr, x, downsCrest(seed, x, w, h, side, middle));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_path_t* shape = cairo_copy_path(cr);
    fillVertical(cr, h * std::min(side, middle) - h * 0.05, h, lighter(grass, 0.12), darker(grass, 0.3));
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    // Fields in slightly different greens, and the hedgerows between them.
    for (int i = 0; i < 14; ++i) {
        const double x = w * i / 14.0 + w * rng.range(-0.01, 0.01);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + w * rng.range(-0.05, 0.05), h);
        setColour(cr, HEDGE, 0.7);
        cairo_set_line_width(cr, h * 0.012);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        for (int k = 0; k <= 48; ++k) {
            const double x = w * k / 48.0;
            cairo_line_to(cr, x, downsCrest(seed, x, w, h, side, middle) + h * (0.12 + i * 0.14));
        }
        setColour(cr, HEDGE, 0.7);
        cairo_set_line_width(cr, h * 0.012);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_path_destroy(shape);
    // Bushes along the crest and sheep on the slopes near the sides.
    for (double x = w * 0.01; x < w * 0.99; x += w * rng.range(0.02, 0.05)) {
        const double y = downsCrest(seed, x, w, h, side, middle) + h * 0.01;
        const double r = std::min(h * rng.range(0.025, 0.045), y * 0.6);
        cairo_new_path(cr);
        ellipsePath(cr, x, y, r * 1.3, r);
        fillVertical(cr, y - r, y + r, lighter(HEDGE, 0.2), darker(HEDGE, 0.2));
    }
    for (int i = 0; i < 8; ++i) {
        const double x = i < 4 ? w * rng.range(0.03, 0.2) : w * rng.range(0.8, 0.97);
        sheep(cr, x, downsCrest(seed, x, w, h, side, middle) + h * rng.range(0.08, 0.25), h * 0.05);
    }
    if (stones) {
        // Lone standing stones on the heights at both sides.
        for (const double sx : {0.05, 0.09, 0.93}) {
            const double y = downsCrest(seed, w * sx, w, h, side, middle) + h * 0.04;
            standingStone(cr, w * sx, y, w * 0.012, std::min(h * 0.14, y - h * 0.02), rng);
        }
    }
}

// ---- the pieces ----

// A grey-blue sky of soft clouds over green country: far downs, a church spire at the left and
// an old oak at the right.
void britanniaBase(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Britannia");
    Rng& rng = *job.rng;
    sky(cr, 0, 0, w, h, p);
    glow(cr, w * 0.7, h * 0.3, h * 0.28, hex(0xFFFDF0), 0.6);
    clouds(cr, w, h * 0.85, rng, 11, 0.55);
    birds(cr, w, h, rng, 5);
    const std::uint64_t seed = hashText("Britannia");
    ridge(cr, w, h * 0.5, h * 0.04, w * 0.3, seed, h, mix(p.far, p.skyBottom, 0.3), p.far);
    // A village church with its spire at the left.
    const double cx = w * 0.1, cy = h * 0.52;
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - w * 0.03, cy - h * 0.035, w * 0.05, h * 0.035);
    setColour(cr, hex(0x9A9484));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx + w * 0.02, cy - h * 0.06, w * 0.016, h * 0.06);
    setColour(cr, hex(0x8A8474));
    cairo_fill(cr);
    cairo_new_path(cr);
    polygon(cr, {{cx + w * 0.018, cy - h * 0.06}, {cx + w * 0.028, cy - h * 0.13}, {cx + w * 0.038, cy - h * 0.06}});
    setColour(cr, hex(0x6A6A64));
    cairo_fill(cr);
    ridge(cr, w, h * 0.6, h * 0.04, w * 0.25, seed + 1, h, p.mid, darker(p.mid, 0.15));
    oak(cr, w * 0.93, h * 0.62, h * 0.12, rng);
    ridge(cr, w, h * 0.75, h * 0.03, w * 0.2, seed + 2, h, p.near, darker(p.near, 0.25));
}

// Stonehenge: the ring of sarsens with their lintels, the great trilithons within, and fallen
// stones, on the open plain.
void stonehenge(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    const double foot = h * 0.9;
    cairo_new_path(cr);
    ellipsePath(cr, w * 0.5, foot, w * 0.47, h * 0.06);
    fillVertical(cr, foot - h * 0.06, foot + h * 0.06, hex(0x7A9A58), hex(0x5A7A40));
    // The back of the ring first, smaller and paler, then the great trilithons, then the front.
    auto trilithon = [&](double cx, double baseY, double sh, double sw, const Rgb& tint) {
        (void)tint;
        standingStone(cr, cx - sw * 0.75, baseY, sw, sh, rng);
        standingStone(cr, cx + sw * 0.75, baseY, sw, sh, rng);
        cairo_new_path(cr);
        roundedRect(cr, cx - sw * 1.4, baseY - sh - sw * 0.45, sw * 2.8, sw * 0.5, sw * 0.12);
        fillVertical(cr, baseY - sh - sw * 0.5, baseY - sh, lighter(SARSEN, 0.2), darker(SARSEN, 0.25), 1, true);
        ink(cr, sw * 0.04);
    };
    for (int i = 0; i < 7; ++i) {
        trilithon(w * (0.2 + i * 0.1), foot - h * 0.08, h * 0.33, w * 0.028, SARSEN);
    }
    trilithon(w * 0.42, foot - h * 0.03, h * 0.5, w * 0.04, SARSEN);
    trilithon(w * 0.6, foot - h * 0.03, h * 0.46, w * 0.04, SARSEN);
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.12 + i * 0.19);
        if (i == 2) {
            continue;
        }
        trilithon(x, foot, h * 0.4, w * 0.032, SARSEN);
    }
    // Fallen stones lying in the grass.
    for (const double fx : {0.3, 0.72}) {
        cairo_new_path(cr);
        roundedRect(cr, w * fx, foot - h * 0.02, w * 0.09, h * 0.06, h * 0.02);
        fillVertical(cr, foot - h * 0.02, foot + h * 0.04, lighter(SARSEN, 0.1), darker(SARSEN, 0.3), 1, true);
        ink(cr, h * 0.005);
    }
}

// The downs in front: low in the middle, where the scenery stands, higher at the sides.
void frontDowns(const PaintJob& job) { downs(job, paletteOf("Britannia").near, 0.22, 0.55, true); }
void middleDowns(const PaintJob& job) { downs(job, paletteOf("Britannia").mid, 0.2, 0.5, false); }

// Far blue-green hills round a loch: a castle ruin on its shore at the right, and the monster's
// humps and head in the water at the left.
void lochHills(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Britannia");
    Rng& rng = *job.rng;
    const std::uint64_t seed = hashText(job.picture->name);
    ridgePath(cr, 0, w, h * 0.3, h * 0.2, w * 0.3, seed, h);
    fillVertical(cr, h * 0.1, h, mix(p.far, hex(0x6A8A9A), 0.3), darker(p.far, 0.2));
    // The loch, long and dark, across most of the valley floor.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.02, h * 0.62);
    cairo_curve_to(cr, w * 0.3, h * 0.5, w * 0.7, h * 0.5, w * 0.98, h * 0.6);
    cairo_curve_to(cr, w * 0.7, h * 0.72, w * 0.3, h * 0.74, w * 0.02, h * 0.62);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.5, h * 0.74, lighter(p.water, 0.25), darker(p.water, 0.2));
    for (int i = 0; i < 30; ++i) {
        const double x = w * rng.range(0.1, 0.9), y = h * rng.range(0.56, 0.68);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w * 0.02, y);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
        cairo_set_line_width(cr, h * 0.004);
        cairo_stroke(cr);
    }
    // The monster: two humps and a long neck, with the rings it makes.
    const double nx = w * 0.1, ny = h * 0.62, ns = h * 0.07;
    for (int k = 0; k < 2; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, nx + w * 0.02 + k * ns * 1.4, ny, ns * 0.5, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        setColour(cr, hex(0x2E4A3A));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, nx - ns * 0.2, ny);
    cairo_curve_to(cr, nx - ns * 0.3, ny - ns * 1.2, nx - ns * 0.9, ny - ns * 1.6, nx - ns * 1.3, ny - ns * 1.4);
    cairo_line_to(cr, nx - ns * 1.3, ny - ns * 1.1);
    cairo_curve_to(cr, nx - ns * 0.8, ny - ns * 1.2, nx - ns * 0.5, ny - ns * 0.8, nx + ns * 0.2, ny);
    cairo_close_path(cr);
    setColour(cr, hex(0x2E4A3A));
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        ellipsePath(cr, nx + w * 0.02, ny + h * 0.01, ns * (1.5 + k * 0.7), ns * (0.2 + k * 0.08));
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35 - k * 0.1);
        cairo_set_line_width(cr, h * 0.004);
        cairo_stroke(cr);
    }
    // The castle ruin on its point at the right.
    const double cx = w * 0.88, cy = h * 0.58;
    cairo_new_path(cr);
    polygon(cr, {{cx - w * 0.05, cy + h * 0.04}, {cx - w * 0.03, cy}, {cx + w * 0.05, cy}, {cx + w * 0.07, cy + h * 0.05}});
    setColour(cr, hex(0x5A6A4A));
    cairo_fill(cr);
    cairo_new_path(cr);
    polygon(cr, {{cx, cy}, {cx, cy - h * 0.2}, {cx + w * 0.008, cy - h * 0.22}, {cx + w * 0.016, cy - h * 0.19},
                 {cx + w * 0.025, cy - h * 0.21}, {cx + w * 0.03, cy - h * 0.17}, {cx + w * 0.03, cy}});
    fillVertical(cr, cy - h * 0.22, cy, lighter(CASTLE_STONE, 0.05), darker(CASTLE_STONE, 0.3), 1, true);
    ink(cr, h * 0.004);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - w * 0.035, cy - h * 0.08, w * 0.035, h * 0.08);
    fillVertical(cr, cy - h * 0.08, cy, CASTLE_STONE, darker(CASTLE_STONE, 0.3), 1, true);
    ink(cr, h * 0.004);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_rectangle(cr, cx + w * 0.01, cy - h * (0.16 - k * 0.05), w * 0.008, h * 0.025);
        setColour(cr, hex(0x2A2A22), 0.8);
        cairo_fill(cr);
    }
}

// A lone knoll with an old oak on its crown and a white chalk horse cut into its slope.
void knollWithHorse(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Britannia");
    Rng& rng = *job.rng;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.02, h * 0.98);
    cairo_curve_to(cr, w * 0.2, h * 0.4, w * 0.5, h * 0.28, w * 0.7, h * 0.3);
    cairo_curve_to(cr, w * 0.85, h * 0.32, w * 0.95, h * 0.6, w * 0.98, h * 0.98);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.28, h, lighter(p.mid, 0.1), darker(p.mid, 0.3));
    // The chalk horse, long and running, on the slope.
    cairo_save(cr);
    cairo_translate(cr, w * 0.62, h * 0.55);
    cairo_scale(cr, w * 0.0012, h * 0.0015);
    cairo_new_path(cr);
    cairo_move_to(cr, -120, 0);
    cairo_curve_to(cr, -60, -30, 40, -30, 100, -10);
    cairo_line_to(cr, 130, -40);
    cairo_line_to(cr, 150, -35);
    cairo_line_to(cr, 120, 0);
    cairo_move_to(cr, -80, 5);
    cairo_line_to(cr, -110, 40);
    cairo_move_to(cr, -50, 5);
    cairo_line_to(cr, -30, 45);
    cairo_move_to(cr, 60, 0);
    cairo_line_to(cr, 40, 45);
    cairo_move_to(cr, 90, -5);
    cairo_line_to(cr, 110, 40);
    cairo_move_to(cr, -120, 0);
    cairo_line_to(cr, -150, 10);
    cairo_restore(cr);
    setColour(cr, hex(0xF4F2EA));
    cairo_set_line_width(cr, h * 0.02);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    oak(cr, w * 0.72, h * 0.33, h * 0.28, rng);
}

// Glastonbury Tor: its terraced green cone and the tower of St Michael on the top.
void glastonburyTor(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Britannia");
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.02, h * 0.98);
    cairo_curve_to(cr, w * 0.25, h * 0.6, w * 0.35, h * 0.3, w * 0.5, h * 0.28);
    cairo_curve_to(cr, w * 0.65, h * 0.3, w * 0.75, h * 0.6, w * 0.98, h * 0.98);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.28, h, lighter(p.mid, 0.1), darker(p.mid, 0.35));
    for (int i = 0; i < 5; ++i) {
        const double y = h * (0.4 + i * 0.11);
        cairo_new_path(cr);
        cairo_move_to(cr, w * (0.38 - i * 0.06), y);
        cairo_curve_to(cr, w * 0.45, y + h * 0.02, w * 0.55, y + h * 0.02, w * (0.62 + i * 0.06), y);
        setColour(cr, darker(p.mid, 0.2), 0.6);
        cairo_set_line_width(cr, h * 0.008);
        cairo_stroke(cr);
    }
    // The tower, roofless, with its arched doorway and belfry openings.
    const double tx = w * 0.5, ty = h * 0.3;
    cairo_new_path(cr);
    cairo_rectangle(cr, tx - w * 0.04, ty - h * 0.26, w * 0.08, h * 0.26);
    fillVertical(cr, ty - h * 0.26, ty, lighter(CASTLE_STONE, 0.05), darker(CASTLE_STONE, 0.3), 1, true);
    ink(cr, h * 0.004);
    for (int k = 0; k < 4; ++k) {
        cairo_new_path(cr);
        cairo_rectangle(cr, tx - w * 0.046 + k * w * 0.03, ty - h * 0.29, w * 0.016, h * 0.03);
        setColour(cr, CASTLE_STONE);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, tx - w * 0.015, ty);
    cairo_line_to(cr, tx - w * 0.015, ty - h * 0.06);
    cairo_arc(cr, tx, ty - h * 0.06, w * 0.015, M_PI, 2 * M_PI);
    cairo_line_to(cr, tx + w * 0.015, ty);
    cairo_close_path(cr);
    setColour(cr, hex(0x2A2A22), 0.85);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, tx - w * 0.01, ty - h * 0.2, w * 0.02, h * 0.05);
    setColour(cr, hex(0x2A2A22), 0.8);
    cairo_fill(cr);
}

// Camelot: a castle of white towers with blue roofs and banners on a crag at the left, its
// tallest tower nearest the edge, where it rises beside the cards.
void camelot(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Britannia");
    // The crag.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.98);
    cairo_line_to(cr, 0, h * 0.5);
    cairo_curve_to(cr, w * 0.1, h * 0.45, w * 0.25, h * 0.47, w * 0.33, h * 0.55);
    cairo_curve_to(cr, w * 0.4, h * 0.7, w * 0.45, h * 0.85, w * 0.5, h * 0.98);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.45, h, hex(0x8A8C82), hex(0x4A4C44));
    auto tower = [&](double cx, double baseY, double tw, double th, const Rgb& banner) {
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - tw / 2, baseY - th, tw, th);
        cairo_pattern_t* pat = cairo_pattern_create_linear(cx - tw / 2, 0, cx + tw / 2, 0);
        cairo_pattern_add_color_stop_rgb(pat, 0, darker(CASTLE_STONE, 0.3).r, darker(CASTLE_STONE, 0.3).g,
                                         darker(CASTLE_STONE, 0.3).b);
        cairo_pattern_add_color_stop_rgb(pat, 0.65, lighter(CASTLE_STONE, 0.25).r, lighter(CASTLE_STONE, 0.25).g,
                                         lighter(CASTLE_STONE, 0.25).b);
        cairo_pattern_add_color_stop_rgb(pat, 1, CASTLE_STONE.r, CASTLE_STONE.g, CASTLE_STONE.b);
        fillWith(cr, pat, true);
        ink(cr, tw * 0.03);
        for (int k = 0; k < 3; ++k) {
            cairo_new_path(cr);
            roundedRect(cr, cx - tw * 0.1, baseY - th * (0.85 - k * 0.25), tw * 0.2, th * 0.08, tw * 0.08);
            setColour(cr, hex(0x2A2A22), 0.8);
            cairo_fill(cr);
        }
        // The conical roof and its banner.
        cairo_new_path(cr);
        polygon(cr, {{cx - tw * 0.62, baseY - th}, {cx, baseY - th - tw * 1.3}, {cx + tw * 0.62, baseY - th}});
        fillVertical(cr, baseY - th - tw * 1.3, baseY - th, lighter(p.accent, 0.25), darker(p.accent, 0.3), 1, true);
        ink(cr, tw * 0.03);
        const double poleTop = baseY - th - tw * 1.75;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, baseY - th - tw * 1.3);
        cairo_line_to(cr, cx, poleTop);
        setColour(cr, hex(0x333333));
        cairo_set_line_width(cr, tw * 0.05);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, poleTop);
        cairo_curve_to(cr, cx + tw * 0.4, poleTop + tw * 0.05, cx + tw * 0.6, poleTop + tw * 0.15, cx + tw * 0.9, poleTop + tw * 0.1);
        cairo_line_to(cr, cx + tw * 0.75, poleTop + tw * 0.22);
        cairo_line_to(cr, cx + tw * 0.9, poleTop + tw * 0.36);
        cairo_curve_to(cr, cx + tw * 0.6, poleTop + tw * 0.4, cx + tw * 0.4, poleTop + tw * 0.3, cx, poleTop + tw * 0.3);
        cairo_close_path(cr);
        setColour(cr, banner);
        cairo_fill(cr);
    };
    // Curtain wall, then the towers from the back.
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.03, h * 0.38, w * 0.26, h * 0.12);
    fillVertical(cr, h * 0.38, h * 0.5, lighter(CASTLE_STONE, 0.1), darker(CASTLE_STONE, 0.3), 1, true);
    ink(cr, h * 0.004);
    for (double x = w * 0.035; x < w * 0.28; x += w * 0.016) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, h * 0.365, w * 0.009, h * 0.016);
        setColour(cr, CASTLE_STONE);
        cairo_fill(cr);
    }
    tower(w * 0.2, h * 0.46, w * 0.04, h * 0.22, hex(0xC62828));
    tower(w * 0.12, h * 0.44, w * 0.05, h * 0.28, hex(0xF2C14E));
    tower(w * 0.28, h * 0.5, w * 0.035, h * 0.16, hex(0x1F4E8C));
    tower(w * 0.045, h * 0.5, w * 0.045, h * 0.36, hex(0xC62828));
    // The gate with its portcullis.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.15, h * 0.5);
    cairo_line_to(cr, w * 0.15, h * 0.45);
    cairo_arc(cr, w * 0.165, h * 0.45, w * 0.015, M_PI, 2 * M_PI);
    cairo_line_to(cr, w * 0.18, h * 0.5);
    cairo_close_path(cr);
    setColour(cr, hex(0x2A1A10));
    cairo_fill(cr);
}

} // namespace

void registerBritanniaScenery(SceneMap& map) {
    map["brittania-bg"] = britanniaBase;
    map["brittania-bg-Stonehenge"] = stonehenge;
    map["brittania-bg-Hill3"] = frontDowns;
    map["brittania-bg-Hill2"] = middleDowns;
    map["brittania-bg-BackgroundHills"] = lochHills;
    map["brittania-bg-Hill"] = knollWithHorse;
    map["brittania-bg-Glastonbury"] = glastonburyTor;
    map["brittania-bg-Camelot"] = camelot;
}

} // namespace artgen
