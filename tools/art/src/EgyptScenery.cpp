// Egypt's backdrop pieces: the pyramids, the Sphinx, temple ruins, the lighthouse of Alexandria,
// the colossi of the Nile and date palms. The sun stands to the right, so faces that turn right
// are lit. Each piece puts its landmark where the stages' boards leave it to be seen: at the
// side of the picture nearer the edge of the screen, and tall enough to rise above the cards.
#include "Materials.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// A palm's crown centred on (cx, cy): fronds of about len, feathered with leaflets, drooping
// more the further they reach sideways, and dates hanging below.
void palmCrown(cairo_t* cr, double cx, double cy, double len, double thick, Rng& rng) {
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 6; ++k) {
            cairo_new_path(cr);
            ellipsePath(cr, cx + side * thick * (0.5 + 0.25 * (k % 3)), cy + thick * (0.6 + 0.3 * (k / 3)),
                        thick * 0.22, thick * 0.28);
            setColour(cr, k % 2 ? hex(0xC8641E) : hex(0xA84A14));
            cairo_fill(cr);
        }
    }
    const Rgb leaf = hex(0x3E8A3A), leafDark = hex(0x1F5A24);
    const int fronds = 11;
    for (int i = 0; i < fronds; ++i) {
        // From drooping on the left round the top to drooping on the right.
        const double a = M_PI * (1.05 + 0.9 * i / (fronds - 1)) + rng.range(-0.06, 0.06);
        const double l = len * rng.range(0.85, 1.05);
        const double droop = l * (0.35 + 0.45 * std::fabs(std::cos(a)));
        const Point end{cx + l * std::cos(a) * 1.05, cy + l * std::sin(a) * 0.55 + droop};
        const Point mid{cx + l * std::cos(a) * 0.55, cy + l * std::sin(a) * 0.5};
        for (int k = 1; k <= 12; ++k) {
            const double t = k / 13.0;
            const double px = (1 - t) * (1 - t) * cx + 2 * (1 - t) * t * mid.x + t * t * end.x;
            const double py = (1 - t) * (1 - t) * cy + 2 * (1 - t) * t * mid.y + t * t * end.y;
            const double dx = 2 * (1 - t) * (mid.x - cx) + 2 * t * (end.x - mid.x);
            const double dy = 2 * (1 - t) * (mid.y - cy) + 2 * t * (end.y - mid.y);
            const double n = std::hypot(dx, dy);
            const double leafLen = l * 0.16 * (1 - 0.6 * t);
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px + (-dy / n * s * 0.8 + dx / n * 0.5) * leafLen,
                              py + (dx / n * s * 0.8 + dy / n * 0.5) * leafLen + leafLen * 0.35);
                setColour(cr, s < 0 ? leaf : leafDark);
                cairo_set_line_width(cr, thick * 0.22);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
        }
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, end.x, end.y);
        setColour(cr, darker(leafDark, 0.2));
        cairo_set_line_width(cr, thick * 0.14);
        cairo_stroke(cr);
    }
}

// A palm trunk of rings from (x0, y0) up to (x1, y1), bending as it rises.
void palmTrunk(cairo_t* cr, double x0, double y0, double x1, double y1, double thick) {
    auto along = [&](double t) {
        const double bend = std::sin(t * M_PI * 0.5);
        return Point{x0 + (x1 - x0) * bend, y0 + (y1 - y0) * t};
    };
    for (int i = 0; i < 26; ++i) {
        const double t0 = i / 26.0, t1 = (i + 1) / 26.0;
        const Point a = along(t0), b = along(t1);
        const double w0 = thick * (1 - 0.35 * t0), w1 = thick * (1 - 0.35 * t1);
        cairo_new_path(cr);
        polygon(cr, {{a.x - w0 / 2, a.y}, {b.x - w1 / 2, b.y}, {b.x + w1 / 2, b.y}, {a.x + w0 / 2, a.y}});
        setColour(cr, i % 2 == 0 ? hex(0x7A5530) : hex(0x6A4626));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, b.x - w1 / 2, b.y);
        cairo_line_to(cr, b.x + w1 / 2, b.y + thick * 0.15);
        cairo_set_source_rgba(cr, 0.2, 0.12, 0.05, 0.6);
        cairo_set_line_width(cr, thick * 0.08);
        cairo_stroke(cr);
    }
}

// A date palm standing on baseY, leaning by lean of its height.
void datePalm(cairo_t* cr, double x, double baseY, double height, double lean, Rng& rng) {
    const double thick = height * 0.045;
    palmTrunk(cr, x, baseY, x + lean * height, baseY - height, thick);
    palmCrown(cr, x + lean * height, baseY - height, height * 0.34, thick, rng);
}

namespace {

const Rgb SAND = hex(0xE9C27D);
const Rgb LIMESTONE = hex(0xEDD5A4);
const Rgb SANDSTONE = hex(0xD9A86A);
const Rgb GRANITE = hex(0xB98A6A);
const Rgb DARK = hex(0x4A2E14);
const Rgb LAPIS = hex(0x1F5E8C);

void outline(cairo_t* cr, double width, double alpha = 0.55) { inkStroke(cr, DARK, width, alpha); }

// A drift of sand over the foot of something, from x0 to x1, its crest at crestY; it ends above
// bottom so that no piece stops in a straight edge.
void sandDrift(cairo_t* cr, double x0, double x1, double crestY, double bottom, std::uint64_t seed) {
    const double w = x1 - x0;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, bottom);
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double rise = std::sin(M_PI * t);
        const double y = bottom - (bottom - crestY) * std::pow(rise, 0.6) * (1 + 0.12 * noise1(seed, t * 4, 2));
        cairo_line_to(cr, x0 + w * t, std::min(bottom, y));
    }
    cairo_close_path(cr);
    fillVertical(cr, crestY, bottom, lighter(SAND, 0.18), darker(SAND, 0.12));
}

// A pyramid seen a little from the left: its shaded left face is the wider, its lit right face
// narrower; courses of stone, a worn edge and, when cased, the smooth white cap of its top.
void pyramid(cairo_t* cr, double cx, double baseY, double halfBase, double height, bool cased, std::uint64_t seed) {
    const double ridgeX = cx + halfBase * 0.28;
    const Point apex{cx, baseY - height}, left{cx - halfBase, baseY}, right{cx + halfBase, baseY},
        front{ridgeX, baseY};
    // Its shadow on the sand, away from the sun.
    cairo_new_path(cr);
    polygon(cr, {left, {left.x - halfBase * 0.3, baseY}, {left.x - halfBase * 0.1, baseY - height * 0.05}, apex});
    cairo_set_source_rgba(cr, 0.45, 0.28, 0.1, 0.18);
    cairo_fill(cr);
    const Rgb shade = darker(SANDSTONE, 0.12), lit = lighter(SANDSTONE, 0.25);
    cairo_new_path(cr);
    polygon(cr, {left, apex, front});
    fillVertical(cr, apex.y, baseY, lighter(shade, 0.08), darker(shade, 0.1));
    cairo_new_path(cr);
    polygon(cr, {front, apex, right});
    fillVertical(cr, apex.y, baseY, lighter(lit, 0.15), lit);
    // Courses: lines across each face, a little wavy where the stones have worn.
    const int courses = 16;
    cairo_save(cr);
    cairo_new_path(cr);
    polygon(cr, {left, apex, right});
    cairo_clip(cr);
    for (int i = 1; i < courses; ++i) {
        const double t = static_cast<double>(i) / courses;
        const double y = baseY - height * t;
        cairo_new_path(cr);
        cairo_move_to(cr, left.x + (apex.x - left.x) * t, y);
        cairo_line_to(cr, front.x + (apex.x - front.x) * t, y + height * 0.004 * noise1(seed, i, 1));
        cairo_line_to(cr, right.x + (apex.x - right.x) * t, y);
        cairo_set_source_rgba(cr, 0.35, 0.2, 0.08, 0.22);
        cairo_set_line_width(cr, height * 0.006);
        cairo_stroke(cr);
    }
    // Blocks missing along the edges.
    Rng rng(seed);
    for (int i = 0; i < 9; ++i) {
        const double t = rng.range(0.1, 0.85);
        const double bx = left.x + (apex.x - left.x) * t, by = baseY - height * t;
        cairo_new_path(cr);
        cairo_rectangle(cr, bx - halfBase * 0.01, by, halfBase * rng.range(0.03, 0.07), height / courses);
        cairo_set_source_rgba(cr, 0.3, 0.17, 0.06, 0.28);
        cairo_fill(cr);
    }
    if (cased) {
        const double capT = 0.84;
        cairo_new_path(cr);
        polygon(cr, {{left.x + (apex.x - left.x) * capT, baseY - height * capT}, apex,
                     {front.x + (apex.x - front.x) * capT, baseY - height * capT}});
        setColour(cr, lighter(LIMESTONE, 0.1));
        cairo_fill(cr);
        cairo_new_path(cr);
        polygon(cr, {{front.x + (apex.x - front.x) * capT, baseY - height * capT}, apex,
                     {right.x + (apex.x - right.x) * capT, baseY - height * capT}});
        setColour(cr, lighter(LIMESTONE, 0.45));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    polygon(cr, {left, apex, right});
    outline(cr, height * 0.008);
    cairo_new_path(cr);
    cairo_move_to(cr, apex.x, apex.y);
    cairo_line_to(cr, front.x, front.y);
    outline(cr, height * 0.006, 0.35);
}

// An obelisk: a tapering shaft carved with a column of signs, its gilded tip catching the sun.
void obelisk(cairo_t* cr, double cx, double baseY, double height, const Rgb& stone) {
    const double foot = height * 0.055, top = height * 0.038, tip = height * 0.07;
    const double shaftTop = baseY - height + tip;
    cairo_new_path(cr);
    polygon(cr, {{cx - foot, baseY}, {cx - top, shaftTop}, {cx, shaftTop}, {cx, baseY}});
    fillVertical(cr, shaftTop, baseY, darker(stone, 0.12), darker(stone, 0.3));
    cairo_new_path(cr);
    polygon(cr, {{cx, baseY}, {cx, shaftTop}, {cx + top, shaftTop}, {cx + foot, baseY}});
    fillVertical(cr, shaftTop, baseY, lighter(stone, 0.2), stone);
    cairo_new_path(cr);
    polygon(cr, {{cx - top, shaftTop}, {cx, baseY - height}, {cx + top, shaftTop}});
    fillVertical(cr, baseY - height, shaftTop, lighter(GOLD, 0.4), GOLD_DARK);
    // Signs down the lit face.
    for (int i = 0; i < 9; ++i) {
        const double y = shaftTop + height * (0.06 + i * 0.085);
        const double half = top + (foot - top) * (y - shaftTop) / (baseY - shaftTop);
        cairo_new_path(cr);
        if (i % 3 == 0) {
            ellipsePath(cr, cx + half * 0.5, y, half * 0.22, half * 0.22);
        } else {
            cairo_rectangle(cr, cx + half * 0.3, y - half * 0.18, half * 0.4, half * 0.12);
            cairo_rectangle(cr, cx + half * 0.42, y - half * 0.04, half * 0.16, half * 0.3);
        }
        cairo_set_source_rgba(cr, 0.35, 0.2, 0.08, 0.45);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    polygon(cr, {{cx - foot, baseY}, {cx - top, shaftTop}, {cx, baseY - height}, {cx + top, shaftTop}, {cx + foot, baseY}});
    outline(cr, height * 0.006);
}

// A band of carved signs across a wall.
void glyphBand(cairo_t* cr, double x0, double x1, double y, double size, Rng& rng) {
    for (double x = x0 + size * 0.6; x < x1 - size * 0.6; x += size * 1.25) {
        cairo_new_path(cr);
        switch (rng.below(4)) {
        case 0: ellipsePath(cr, x, y, size * 0.3, size * 0.3); break;
        case 1: cairo_rectangle(cr, x - size * 0.1, y - size * 0.45, size * 0.2, size * 0.9); break;
        case 2:
            polygon(cr, {{x - size * 0.35, y + size * 0.4}, {x, y - size * 0.4}, {x + size * 0.35, y + size * 0.4}});
            break;
        default:
            cairo_rectangle(cr, x - size * 0.35, y - size * 0.1, size * 0.7, size * 0.2);
            cairo_rectangle(cr, x - size * 0.1, y - size * 0.4, size * 0.2, size * 0.3);
            break;
        }
        cairo_set_source_rgba(cr, 0.35, 0.2, 0.08, 0.45);
        cairo_fill(cr);
    }
}

// A temple column with a papyrus capital; broken ones stop short of their capital.
void column(cairo_t* cr, double cx, double baseY, double height, double width, double broken, Rng& rng) {
    const double shaftTop = baseY - height * (broken > 0 ? broken : 0.82);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - width / 2, shaftTop, width, baseY - shaftTop);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - width / 2, 0, cx + width / 2, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, darker(SANDSTONE, 0.25).r, darker(SANDSTONE, 0.25).g,
                                     darker(SANDSTONE, 0.25).b);
    cairo_pattern_add_color_stop_rgb(p, 0.7, lighter(SANDSTONE, 0.25).r, lighter(SANDSTONE, 0.25).g,
                                     lighter(SANDSTONE, 0.25).b);
    cairo_pattern_add_color_stop_rgb(p, 1, SANDSTONE.r, SANDSTONE.g, SANDSTONE.b);
    fillWith(cr, p, true);
    outline(cr, width * 0.04);
    // Painted bands round the shaft.
    for (double t : {0.15, 0.5}) {
        const double y = shaftTop + (baseY - shaftTop) * t;
        if (y > shaftTop + width * 0.3) {
            cairo_new_path(cr);
            cairo_rectangle(cr, cx - width / 2, y, width, width * 0.12);
            setColour(cr, LAPIS, 0.55);
            cairo_fill(cr);
        }
    }
    glyphBand(cr, cx - width / 2, cx + width / 2, shaftTop + (baseY - shaftTop) * 0.32, width * 0.28, rng);
    if (broken > 0) {
        cairo_new_path(cr);
        polygon(cr, {{cx - width / 2, shaftTop}, {cx - width * 0.1, shaftTop - width * 0.25}, {cx + width * 0.2, shaftTop - width * 0.08},
                     {cx + width / 2, shaftTop - width * 0.2}, {cx + width / 2, shaftTop}});
        setColour(cr, SANDSTONE);
        cairo_fill(cr);
        return;
    }
    // The open papyrus capital and its abacus block.
    const double capH = height * 0.13;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - width / 2, shaftTop);
    cairo_curve_to(cr, cx - width * 0.6, shaftTop - capH * 0.4, cx - width * 0.95, shaftTop - capH * 0.8, cx - width * 0.9,
                   shaftTop - capH);
    cairo_line_to(cr, cx + width * 0.9, shaftTop - capH);
    cairo_curve_to(cr, cx + width * 0.95, shaftTop - capH * 0.8, cx + width * 0.6, shaftTop - capH * 0.4, cx + width / 2,
                   shaftTop);
    cairo_close_path(cr);
    fillVertical(cr, shaftTop - capH, shaftTop, lighter(SANDSTONE, 0.3), SANDSTONE, 1, true);
    outline(cr, width * 0.04);
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + i * width * 0.12, shaftTop);
        cairo_line_to(cr, cx + i * width * 0.33, shaftTop - capH * 0.95);
        cairo_set_source_rgba(cr, 0.1, 0.35, 0.3, 0.5);
        cairo_set_line_width(cr, width * 0.05);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - width * 0.6, shaftTop - capH - height * 0.05, width * 1.2, height * 0.05);
    fillVertical(cr, shaftTop - capH - height * 0.05, shaftTop - capH, lighter(SANDSTONE, 0.15), darker(SANDSTONE, 0.1),
                 1, true);
    outline(cr, width * 0.04);
}

// ---- the pieces ----

// The base landscape: hot sky, the sun to the right, far dunes, and at the horizon a green
// ribbon of the Nile with palms at the right and a hazy pyramid field at the left.
void egyptBase(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Egypt");
    Rng& rng = *job.rng;
    sky(cr, 0, 0, w, h, p);
    glow(cr, w * 0.72, h * 0.3, h * 0.32, hex(0xFFF8E1), 0.85);
    cairo_new_path(cr);
    ellipsePath(cr, w * 0.72, h * 0.3, h * 0.045, h * 0.045);
    cairo_set_source_rgba(cr, 1, 0.98, 0.9, 0.95);
    cairo_fill(cr);
    clouds(cr, w, h * 0.7, rng, 4, 0.3);
    birds(cr, w, h, rng, 5);
    const std::uint64_t seed = hashText("Egypt");
    // Hazy pyramids far off at the left.
    for (int i = 0; i < 3; ++i) {
        const double cx = w * (0.05 + i * 0.055), half = w * (0.05 - i * 0.012);
        cairo_new_path(cr);
        polygon(cr, {{cx - half, h * 0.5}, {cx, h * 0.5 - half * 1.25}, {cx + half, h * 0.5}});
        setColour(cr, mix(p.far, p.skyBottom, 0.35), 0.9);
        cairo_fill(cr);
        cairo_new_path(cr);
        polygon(cr, {{cx, h * 0.5 - half * 1.25}, {cx + half * 0.28, h * 0.5}, {cx + half, h * 0.5}});
        setColour(cr, mix(p.far, hex(0xFFFFFF), 0.25), 0.8);
        cairo_fill(cr);
    }
    ridge(cr, w, h * 0.5, h * 0.025, w * 0.35, seed, h, lighter(p.far, 0.1), p.far);
    // The Nile's green banks and a glint of water along the horizon.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h * 0.515, w, h * 0.02);
    setColour(cr, hex(0x6E8F3A), 0.85);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h * 0.522, w, h * 0.007);
    setColour(cr, lighter(p.water, 0.35), 0.9);
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        datePalm(cr, w * (0.8 + i * 0.024) + rng.range(-6, 6) * w / 1920, h * 0.525, h * rng.range(0.05, 0.075),
                 rng.range(-0.15, 0.15), rng);
    }
    ridge(cr, w, h * 0.6, h * 0.035, w * 0.25, seed + 1, h, p.mid, darker(p.mid, 0.15));
    for (int i = 0; i < 3; ++i) {
        ridge(cr, w, h * (0.68 + i * 0.1), h * 0.04, w * 0.5, seed + 10 + static_cast<std::uint64_t>(i), h,
              lighter(p.ground, 0.1 - i * 0.05), darker(p.ground, 0.2 + i * 0.05));
    }
    // Ripples of wind in the sand.
    for (int i = 0; i < 40; ++i) {
        const double y = h * rng.range(0.66, 0.98), x = rng.uniform() * w, len = w * rng.range(0.02, 0.05);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y - len * 0.08, x + len * 0.7, y - len * 0.08, x + len, y);
        cairo_set_source_rgba(cr, 0.55, 0.35, 0.12, 0.18);
        cairo_set_line_width(cr, h * 0.002);
        cairo_stroke(cr);
    }
}

// A temple's pylon gate at the left, one tower whole and its twin broken, with a winged sun
// over the doorway; a fallen column lies before the gate.
void templeGate(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    const double foot = h * 0.9;
    auto tower = [&](double x0, double x1, double top, bool brokenTop) {
        const double batter = (x1 - x0) * 0.1;
        cairo_new_path(cr);
        if (brokenTop) {
            polygon(cr, {{x0, foot}, {x0 + batter, top + h * 0.08}, {x0 + (x1 - x0) * 0.4, top},
                         {x0 + (x1 - x0) * 0.6, top + h * 0.1}, {x1 - batter, top + h * 0.05}, {x1, foot}});
        } else {
            polygon(cr, {{x0, foot}, {x0 + batter, top}, {x1 - batter, top}, {x1, foot}});
        }
        fillVertical(cr, top, foot, lighter(SANDSTONE, 0.2), darker(SANDSTONE, 0.15), 1, true);
        outline(cr, h * 0.006);
        // The lit right flank.
        cairo_new_path(cr);
        polygon(cr, {{x1 - batter, top + (brokenTop ? h * 0.05 : 0)}, {x1, foot}, {x1 - (x1 - x0) * 0.12, foot},
                     {x1 - batter - (x1 - x0) * 0.1, top + (brokenTop ? h * 0.06 : 0)}});
        setColour(cr, lighter(SANDSTONE, 0.35), 0.7);
        cairo_fill(cr);
        for (int band = 0; band < 3; ++band) {
            glyphBand(cr, x0 + batter * 1.5, x1 - batter * 1.5, top + h * (0.16 + band * 0.17), h * 0.035, rng);
        }
        if (!brokenTop) {
            // The cavetto cornice along the top.
            cairo_new_path(cr);
            cairo_rectangle(cr, x0 + batter - h * 0.01, top - h * 0.035, (x1 - x0) - 2 * batter + h * 0.02, h * 0.035);
            fillVertical(cr, top - h * 0.035, top, lighter(SANDSTONE, 0.35), SANDSTONE, 1, true);
            outline(cr, h * 0.005);
            // A flagpole with its pennant against the front.
            cairo_new_path(cr);
            cairo_move_to(cr, x0 + (x1 - x0) * 0.3, foot);
            cairo_line_to(cr, x0 + (x1 - x0) * 0.3, top - h * 0.08);
            setColour(cr, hex(0x6A4420));
            cairo_set_line_width(cr, h * 0.008);
            cairo_stroke(cr);
            cairo_new_path(cr);
            polygon(cr, {{x0 + (x1 - x0) * 0.3, top - h * 0.08}, {x0 + (x1 - x0) * 0.5, top - h * 0.065},
                         {x0 + (x1 - x0) * 0.3, top - h * 0.05}});
            setColour(cr, hex(0xC0392B));
            cairo_fill(cr);
        }
    };
    tower(w * 0.02, w * 0.22, h * 0.12, false);
    tower(w * 0.34, w * 0.52, h * 0.2, true);
    // The gateway between the towers, its lintel carrying the winged sun.
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.215, h * 0.3, w * 0.13, foot - h * 0.3);
    fillVertical(cr, h * 0.3, foot, lighter(SANDSTONE, 0.1), darker(SANDSTONE, 0.2), 1, true);
    outline(cr, h * 0.005);
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.245, h * 0.45, w * 0.07, foot - h * 0.45);
    setColour(cr, hex(0x3A2412), 0.85);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, w * 0.28, h * 0.36, h * 0.022, h * 0.022);
    setColour(cr, hex(0xC0392B));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.28 + side * h * 0.02, h * 0.355);
        cairo_curve_to(cr, w * 0.28 + side * w * 0.03, h * 0.335, w * 0.28 + side * w * 0.05, h * 0.34,
                       w * 0.28 + side * w * 0.06, h * 0.35);
        cairo_line_to(cr, w * 0.28 + side * h * 0.02, h * 0.37);
        cairo_close_path(cr);
        setColour(cr, LAPIS, 0.8);
        cairo_fill(cr);
    }
    // A column drum fallen before the gate, and the sand drifting over the feet.
    cairo_new_path(cr);
    roundedRect(cr, w * 0.58, foot - h * 0.1, w * 0.3, h * 0.09, h * 0.03);
    fillVertical(cr, foot - h * 0.1, foot, lighter(SANDSTONE, 0.2), darker(SANDSTONE, 0.25), 1, true);
    outline(cr, h * 0.005);
    sandDrift(cr, w * 0.0, w * 0.98, foot - h * 0.04, h * 0.99, 71);
}

// A colonnade of papyrus columns under its architrave, across the upper left, some broken.
void colonnade(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    const double foot = h * 0.94, colH = h * 0.78, colW = w * 0.07;
    const double xs[] = {0.07, 0.2, 0.33, 0.46, 0.62, 0.78};
    // The architrave over the first four, whole; it broke off over the last two.
    for (int i = 0; i < 6; ++i) {
        column(cr, w * xs[i], foot, colH, colW, i == 4 ? 0.55 : i == 5 ? 0.35 : 0, rng);
    }
    const double archTop = foot - colH * 0.82 - colH * 0.13 - colH * 0.05 - h * 0.09;
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.02, archTop, w * 0.5, h * 0.09);
    fillVertical(cr, archTop, archTop + h * 0.09, lighter(SANDSTONE, 0.3), darker(SANDSTONE, 0.1), 1, true);
    outline(cr, h * 0.006);
    glyphBand(cr, w * 0.03, w * 0.51, archTop + h * 0.045, h * 0.04, rng);
    // Its broken end.
    cairo_new_path(cr);
    polygon(cr, {{w * 0.52, archTop}, {w * 0.56, archTop + h * 0.03}, {w * 0.54, archTop + h * 0.06}, {w * 0.52, archTop + h * 0.09}});
    setColour(cr, SANDSTONE);
    cairo_fill(cr);
    sandDrift(cr, w * 0.0, w * 0.95, foot - h * 0.03, h * 0.995, 72);
}

// The lighthouse of Alexandria at the right: a square tower, an octagon and a round lantern
// with its fire, on a rocky islet in the surf.
void lighthouse(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const double cx = w * 0.64;
    const Rgb stone = hex(0xF2E6CC);
    // The harbour's water round the islet, fading into the sand of the shore.
    cairo_save(cr);
    cairo_translate(cr, cx - w * 0.05, h * 0.93);
    cairo_scale(cr, w * 0.42, h * 0.065);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_pattern_t* sea = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(sea, 0, 0.23, 0.56, 0.72, 1);
    cairo_pattern_add_color_stop_rgba(sea, 0.75, 0.3, 0.62, 0.76, 0.9);
    cairo_pattern_add_color_stop_rgba(sea, 1, 0.5, 0.72, 0.78, 0);
    fillWith(cr, sea);
    cairo_restore(cr);
    // The islet and the surf round it.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.22, h * 0.97);
    cairo_curve_to(cr, cx - w * 0.2, h * 0.88, cx - w * 0.1, h * 0.85, cx, h * 0.85);
    cairo_curve_to(cr, cx + w * 0.12, h * 0.85, cx + w * 0.2, h * 0.88, cx + w * 0.22, h * 0.97);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.85, h * 0.97, hex(0x9A8A70), hex(0x5E5040), 1, true);
    outline(cr, h * 0.005);
    cairo_new_path(cr);
    ellipsePath(cr, cx, h * 0.965, w * 0.27, h * 0.025);
    setColour(cr, hex(0xFFFFFF), 0.7);
    cairo_fill(cr);
    auto block = [&](double half, double y0, double y1, double taper) {
        cairo_new_path(cr);
        polygon(cr, {{cx - half, y1}, {cx - half * taper, y0}, {cx + half * taper, y0}, {cx + half, y1}});
        fillVertical(cr, y0, y1, lighter(stone, 0.05), darker(stone, 0.18), 1, true);
        outline(cr, h * 0.005);
        // The lit right side.
        cairo_new_path(cr);
        polygon(cr, {{cx + half * 0.35, y1}, {cx + half * taper * 0.35, y0}, {cx + half * taper, y0}, {cx + half, y1}});
        cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
        cairo_fill(cr);
    };
    // The square tower with its windows.
    block(w * 0.13, h * 0.4, h * 0.86, 0.8);
    for (int row = 0; row < 4; ++row) {
        for (int k = -1; k <= 1; ++k) {
            cairo_new_path(cr);
            roundedRect(cr, cx + k * w * 0.055 - w * 0.012, h * (0.47 + row * 0.09), w * 0.024, h * 0.04, w * 0.01);
            setColour(cr, hex(0x5A4630), 0.8);
            cairo_fill(cr);
        }
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - w * 0.115, h * 0.385, w * 0.23, h * 0.025);
    setColour(cr, darker(stone, 0.1));
    cairo_fill(cr);
    // The octagon and the round lantern.
    block(w * 0.08, h * 0.2, h * 0.385, 0.85);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - w * 0.075, h * 0.185, w * 0.15, h * 0.02);
    setColour(cr, darker(stone, 0.1));
    cairo_fill(cr);
    block(w * 0.045, h * 0.1, h * 0.185, 1.0);
    for (int k = -1; k <= 1; ++k) {
        cairo_new_path(cr);
        cairo_rectangle(cr, cx + k * w * 0.025 - w * 0.006, h * 0.115, w * 0.012, h * 0.055);
        setColour(cr, hex(0xFFB74D));
        cairo_fill(cr);
    }
    glow(cr, cx, h * 0.1, h * 0.09, hex(0xFFD54F), 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.03, h * 0.1);
    cairo_curve_to(cr, cx - w * 0.03, h * 0.06, cx - w * 0.005, h * 0.05, cx, h * 0.025);
    cairo_curve_to(cr, cx + w * 0.01, h * 0.05, cx + w * 0.03, h * 0.06, cx + w * 0.03, h * 0.1);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.025, h * 0.1, hex(0xFFF3C4), hex(0xFF8F00));
    // A broken obelisk on the shore at the left.
    obelisk(cr, w * 0.14, h * 0.95, h * 0.55, GRANITE);
    sandDrift(cr, w * 0.02, w * 0.32, h * 0.9, h * 0.99, 73);
}

// Colossi of a rock-cut temple on the Nile: two seated kings in double crowns carved in a
// cliff, a door between them, the sand reaching their knees.
void colossi(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    cairo_new_path(cr);
    polygon(cr, {{w * 0.03, h * 0.97}, {w * 0.08, h * 0.08}, {w * 0.92, h * 0.08}, {w * 0.97, h * 0.97}});
    fillVertical(cr, h * 0.08, h * 0.97, lighter(SANDSTONE, 0.12), darker(SANDSTONE, 0.28), 1, true);
    outline(cr, h * 0.006);
    // The frieze of baboons along the cliff's top, as small rounded bumps.
    for (int i = 0; i < 16; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, w * (0.11 + i * 0.052), h * 0.1, w * 0.016, h * 0.025);
        setColour(cr, darker(SANDSTONE, 0.15));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.44, h * 0.5, w * 0.12, h * 0.47);
    setColour(cr, hex(0x3A2412), 0.9);
    cairo_fill(cr);
    auto king = [&](double cx) {
        const double s = h;
        // Legs and throne block.
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - s * 0.13, s * 0.62, s * 0.26, s * 0.35);
        fillVertical(cr, s * 0.62, s * 0.97, lighter(SANDSTONE, 0.15), darker(SANDSTONE, 0.2), 1, true);
        outline(cr, s * 0.005);
        // Torso and arms resting on the knees.
        cairo_new_path(cr);
        polygon(cr, {{cx - s * 0.14, s * 0.62}, {cx - s * 0.12, s * 0.38}, {cx + s * 0.12, s * 0.38}, {cx + s * 0.14, s * 0.62}});
        fillVertical(cr, s * 0.38, s * 0.62, lighter(SANDSTONE, 0.25), SANDSTONE, 1, true);
        outline(cr, s * 0.005);
        // The nemes headdress with its lappets, and the face.
        cairo_new_path(cr);
        polygon(cr, {{cx - s * 0.1, s * 0.44}, {cx - s * 0.09, s * 0.27}, {cx - s * 0.06, s * 0.22}, {cx + s * 0.06, s * 0.22},
                     {cx + s * 0.09, s * 0.27}, {cx + s * 0.1, s * 0.44}, {cx + s * 0.05, s * 0.44}, {cx + s * 0.05, s * 0.3},
                     {cx - s * 0.05, s * 0.3}, {cx - s * 0.05, s * 0.44}});
        fillVertical(cr, s * 0.22, s * 0.44, lighter(SANDSTONE, 0.3), darker(SANDSTONE, 0.05), 1, true);
        outline(cr, s * 0.005);
        for (int i = 1; i < 5; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - s * 0.095, s * (0.27 + i * 0.035));
            cairo_line_to(cr, cx - s * 0.05, s * (0.27 + i * 0.035));
            cairo_move_to(cr, cx + s * 0.05, s * (0.27 + i * 0.035));
            cairo_line_to(cr, cx + s * 0.095, s * (0.27 + i * 0.035));
            cairo_set_source_rgba(cr, 0.35, 0.2, 0.08, 0.4);
            cairo_set_line_width(cr, s * 0.005);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        roundedRect(cr, cx - s * 0.045, s * 0.26, s * 0.09, s * 0.12, s * 0.03);
        fillVertical(cr, s * 0.26, s * 0.38, lighter(SANDSTONE, 0.35), SANDSTONE, 1, true);
        outline(cr, s * 0.004);
        for (int e = -1; e <= 1; e += 2) {
            cairo_new_path(cr);
            ellipsePath(cr, cx + e * s * 0.02, s * 0.3, s * 0.01, s * 0.005);
            setColour(cr, DARK, 0.7);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.015, s * 0.345);
        cairo_line_to(cr, cx + s * 0.015, s * 0.345);
        setColour(cr, DARK, 0.6);
        cairo_set_line_width(cr, s * 0.004);
        cairo_stroke(cr);
        // The beard and the double crown.
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - s * 0.012, s * 0.38, s * 0.024, s * 0.05);
        setColour(cr, darker(SANDSTONE, 0.15));
        cairo_fill(cr);
        cairo_new_path(cr);
        polygon(cr, {{cx - s * 0.06, s * 0.23}, {cx - s * 0.045, s * 0.14}, {cx + s * 0.045, s * 0.14}, {cx + s * 0.06, s * 0.23}});
        fillVertical(cr, s * 0.14, s * 0.23, lighter(SANDSTONE, 0.2), darker(SANDSTONE, 0.1), 1, true);
        outline(cr, s * 0.004);
        cairo_new_path(cr);
        roundedRect(cr, cx - s * 0.03, s * 0.09, s * 0.06, s * 0.07, s * 0.03);
        fillVertical(cr, s * 0.09, s * 0.16, lighter(SANDSTONE, 0.3), SANDSTONE, 1, true);
        outline(cr, s * 0.004);
    };
    king(w * 0.25);
    king(w * 0.75);
    // The sand that buried them to the knees.
    sandDrift(cr, w * 0.0, w * 0.6, h * 0.8, h * 0.995, 74);
    sandDrift(cr, w * 0.4, w * 1.0, h * 0.84, h * 0.995, 75);
}

// The pyramids of Giza: the great pyramid at the right, its smoother-capped neighbour and a
// small one at the left.
void gizaPyramids(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const double foot = h * 0.95;
    pyramid(cr, w * 0.23, foot, w * 0.17, h * 0.48, false, 81);
    pyramid(cr, w * 0.66, foot, w * 0.31, h * 0.74, true, 82);
    sandDrift(cr, w * 0.01, w * 0.99, foot - h * 0.025, h * 0.995, 76);
}

// One great pyramid, its apex right of the middle, with small tombs at its foot.
void greatPyramid(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const double foot = h * 0.94;
    pyramid(cr, w * 0.6, foot, w * 0.38, h * 0.8, true, 83);
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.12 + i * 0.1);
        cairo_new_path(cr);
        polygon(cr, {{x - w * 0.045, foot}, {x - w * 0.035, foot - h * 0.06}, {x + w * 0.035, foot - h * 0.06}, {x + w * 0.045, foot}});
        fillVertical(cr, foot - h * 0.06, foot, lighter(SANDSTONE, 0.2), darker(SANDSTONE, 0.15), 1, true);
        outline(cr, h * 0.005);
    }
    sandDrift(cr, w * 0.02, w * 0.99, foot - h * 0.02, h * 0.995, 77);
}

// The Sphinx lying in the sand, turned to the left: its head in the nemes at the upper left,
// its paws stretched out before it, the long lion's back and haunch running to the right.
void sphinx(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Rgb body = hex(0xD8AE72), bodyShade = darker(body, 0.25);
    const double ground = h * 0.93;
    // Haunch, back and tail.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.18, ground);
    cairo_line_to(cr, w * 0.2, h * 0.5);
    cairo_curve_to(cr, w * 0.35, h * 0.42, w * 0.62, h * 0.44, w * 0.78, h * 0.47);
    cairo_curve_to(cr, w * 0.9, h * 0.49, w * 0.95, h * 0.6, w * 0.95, h * 0.72);
    cairo_curve_to(cr, w * 0.96, h * 0.82, w * 0.93, h * 0.9, w * 0.9, ground);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.42, ground, lighter(body, 0.15), bodyShade, 1, true);
    outline(cr, h * 0.007);
    // Weathered layers across the body.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.18, h * 0.42, w * 0.8, ground - h * 0.42);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        const double y = h * (0.52 + i * 0.07);
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.2, y);
        cairo_curve_to(cr, w * 0.45, y - h * 0.015, w * 0.7, y + h * 0.01, w * 0.96, y - h * 0.005);
        cairo_set_source_rgba(cr, 0.4, 0.25, 0.1, 0.25);
        cairo_set_line_width(cr, h * 0.006);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The hind leg folded under the haunch, and the tail along the ground.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.7, ground);
    cairo_curve_to(cr, w * 0.7, h * 0.72, w * 0.82, h * 0.62, w * 0.9, h * 0.72);
    cairo_curve_to(cr, w * 0.92, h * 0.82, w * 0.88, h * 0.9, w * 0.86, ground);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.62, ground, body, bodyShade, 1, true);
    outline(cr, h * 0.006);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.9, ground - h * 0.02);
    cairo_curve_to(cr, w * 0.8, ground - h * 0.01, w * 0.74, ground - h * 0.03, w * 0.7, ground - h * 0.06);
    setColour(cr, bodyShade);
    cairo_set_line_width(cr, h * 0.025);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Chest and the forelegs with their paws reaching left.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.3, ground);
    cairo_line_to(cr, w * 0.3, h * 0.62);
    cairo_curve_to(cr, w * 0.25, h * 0.55, w * 0.18, h * 0.56, w * 0.15, h * 0.64);
    cairo_line_to(cr, w * 0.14, ground - h * 0.1);
    cairo_line_to(cr, w * 0.03, ground - h * 0.1);
    cairo_curve_to(cr, w * 0.012, ground - h * 0.08, w * 0.012, ground - h * 0.01, w * 0.03, ground);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.55, ground, lighter(body, 0.1), bodyShade, 1, true);
    outline(cr, h * 0.007);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.03, ground - h * (0.025 + k * 0.025));
        cairo_line_to(cr, w * 0.06, ground - h * (0.025 + k * 0.025));
        cairo_set_source_rgba(cr, 0.35, 0.2, 0.08, 0.5);
        cairo_set_line_width(cr, h * 0.005);
        cairo_stroke(cr);
    }
    // The nemes: a striped headcloth framing the face, its lappets down to the chest.
    const double hx = w * 0.2, hy = h * 0.24;
    cairo_new_path(cr);
    cairo_move_to(cr, hx - w * 0.02, hy - h * 0.15);
    cairo_curve_to(cr, hx + w * 0.05, hy - h * 0.2, hx + w * 0.12, hy - h * 0.12, hx + w * 0.12, hy);
    cairo_line_to(cr, hx + w * 0.14, hy + h * 0.28);
    cairo_line_to(cr, hx + w * 0.02, hy + h * 0.32);
    cairo_line_to(cr, hx - w * 0.03, hy + h * 0.05);
    cairo_close_path(cr);
    fillVertical(cr, hy - h * 0.2, hy + h * 0.32, lighter(body, 0.1), darker(body, 0.1), 1, true);
    outline(cr, h * 0.007);
    cairo_save(cr);
    cairo_clip(cr);
    for (int i = 0; i < 14; ++i) {
        const double y = hy - h * 0.18 + i * h * 0.038;
        cairo_new_path(cr);
        cairo_move_to(cr, hx - w * 0.05, y);
        cairo_line_to(cr, hx + w * 0.16, y + h * 0.03);
        setColour(cr, LAPIS, 0.35);
        cairo_set_line_width(cr, h * 0.016);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The face in profile, looking left: brow, the broken nose, lips and chin.
    cairo_new_path(cr);
    cairo_move_to(cr, hx + w * 0.01, hy - h * 0.13);
    cairo_line_to(cr, hx - w * 0.045, hy - h * 0.1);
    cairo_line_to(cr, hx - w * 0.05, hy - h * 0.03);
    cairo_line_to(cr, hx - w * 0.062, hy + h * 0.01);
    cairo_line_to(cr, hx - w * 0.05, hy + h * 0.03);
    cairo_line_to(cr, hx - w * 0.055, hy + h * 0.06);
    cairo_line_to(cr, hx - w * 0.045, hy + h * 0.09);
    cairo_line_to(cr, hx - w * 0.03, hy + h * 0.12);
    cairo_line_to(cr, hx + w * 0.04, hy + h * 0.12);
    cairo_line_to(cr, hx + w * 0.05, hy - h * 0.1);
    cairo_close_path(cr);
    fillVertical(cr, hy - h * 0.13, hy + h * 0.12, lighter(body, 0.22), body, 1, true);
    outline(cr, h * 0.006);
    cairo_new_path(cr);
    ellipsePath(cr, hx - w * 0.02, hy - h * 0.06, w * 0.012, h * 0.012);
    setColour(cr, DARK, 0.75);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, hx - w * 0.035, hy - h * 0.085);
    cairo_line_to(cr, hx - w * 0.005, hy - h * 0.08);
    setColour(cr, DARK, 0.6);
    cairo_set_line_width(cr, h * 0.006);
    cairo_stroke(cr);
    // The ear, and the band of the headcloth over the brow.
    cairo_new_path(cr);
    ellipsePath(cr, hx + w * 0.035, hy - h * 0.04, w * 0.012, h * 0.035);
    setColour(cr, darker(body, 0.15));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, hx - w * 0.045, hy - h * 0.11);
    cairo_curve_to(cr, hx, hy - h * 0.14, hx + w * 0.04, hy - h * 0.12, hx + w * 0.06, hy - h * 0.1);
    setColour(cr, darker(body, 0.2));
    cairo_set_line_width(cr, h * 0.02);
    cairo_stroke(cr);
    sandDrift(cr, w * 0.0, w * 0.99, ground - h * 0.03, h * 0.995, 78);
}

// Palms leaning in from both sides of the sky, their crowns hanging over the top of the stage;
// their trunks come in from the edges, where the stage ends.
void palmFrame(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    const double len = std::min(w * 0.12, h * 0.6), thick = len * 0.13;
    palmTrunk(cr, -w * 0.03, h * 0.8, w * 0.04, h * 0.34, thick * 1.4);
    palmCrown(cr, w * 0.04, h * 0.34, len, thick, rng);
    palmTrunk(cr, w * 1.03, h * 0.85, w * 0.955, h * 0.37, thick * 1.4);
    palmCrown(cr, w * 0.955, h * 0.37, len * 0.95, thick, rng);
}

} // namespace

void registerEgyptScenery(SceneMap& map) {
    map["egypt-bg"] = egyptBase;
    map["egypt-bg_ruin_1"] = templeGate;
    map["egypt-bg_ruin_2"] = colonnade;
    map["egypt-bg_ruin_3"] = lighthouse;
    map["egypt-bg_ruin_4"] = colossi;
    map["egypt-bg_pyramid_1"] = gizaPyramids;
    map["egypt-bg_pyramid_2"] = greatPyramid;
    map["egypt-bg_sphinx"] = sphinx;
    map["egypt-top"] = palmFrame;
}

} // namespace artgen
