// The start screen and loading screen art: the sky, the logo, the airship and the adventurer.
#include "Materials.h"
#include "Painter.h"

#include <cmath>

namespace artgen {

namespace {

// Positions and sizes are shares of the picture, so it can be painted at another size. The order
// is sky, glow, cloud layers, stars.
void splashBackground(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.12, 0.14, 0.38);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.85, 0.45, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.62, 1.0, 0.78, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.98, 0.9, 0.7);
    fillWith(cr, p);
    // Centred at 0.6 of the height, next to the gradient's warm stop at 0.62, so the light seems
    // to come from the horizon.
    glow(cr, w * 0.5, h * 0.6, h * 0.35, hex(0xFFF3C4), 0.9);
    // Distant islands and cloud banks.
    for (int layer = 0; layer < 3; ++layer) {
        // The layers start at 0.62, 0.72 and 0.82 of the height, each partly covering the one
        // before. Their seeds 77, 78 and 79 are fixed, so their outlines do not depend on job.rng.
        const double base = h * (0.62 + layer * 0.1);
        ridgePath(cr, 0, w, base, h * 0.05, w * 0.25, 77 + static_cast<std::uint64_t>(layer), h);
        setColour(cr, mix(hex(0x7A5C8C), hex(0xFFFFFF), 0.25 + layer * 0.25), 0.85);
        cairo_fill(cr);
    }
    Rng& rng = *job.rng;
    const double star = h * 0.0025;
    for (int i = 0; i < 40; ++i) {
        cairo_new_path(cr);
        // Four points with an inner radius of a third make a thin sparkle. The factor 0.3 holds
        // the stars to the upper sky, well above the cloud layers.
        starPath(cr, rng.uniform() * w, rng.uniform() * h * 0.3, star, star / 3, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_fill(cr);
    }
}

// The game's name in gold capitals, as large as fits the box.
void logoText(cairo_t* cr, const Box& box, const std::string& text) {
    TextStyle t;
    t.font = Font::SERIF;
    // A first size to fit from, with outline and shadow in proportion to it.
    t.size = box.h;
    t.fill = GOLD;
    t.outline = hex(0x3A1E08);
    t.outlineWidth = box.h * 0.05;
    t.shadow = box.h * 0.045;
    t.size = fitTextSize(cr, text, t, box);
    // The fitted size can be smaller than the box, so outline and shadow are worked out again. For
    // a box 100 high the outline starts at 5, and a fitted size of 60 brings it to 3.
    t.outlineWidth = t.size * 0.05;
    t.shadow = t.size * 0.045;
    drawText(cr, text, box, t);
}

// The title's box ends at 0.6 of the height and the ribbon is placed at 0.8, which leaves the two
// apart.
void splashLogo(const PaintJob& job) {
    logoText(job.cr, {job.w * 0.03, job.h * 0.08, job.w * 0.94, job.h * 0.52}, "VELLORAN");
    ribbon(job.cr, job.w / 2, job.h * 0.8, job.w * 0.56, job.h * 0.2, hex(0x8E1B22), "SOLITAIRE QUEST");
}

void partnerBadge(const PaintJob& job) {
    cairo_t* cr = job.cr;
    // The rim is both the inset of the rectangle and the width of its stroke. A stroke lies half
    // on each side of its path, so at a height of 300 the rim is 9.9 and its outer edge stays
    // about 5 inside the picture.
    const double rim = job.h * 0.033;
    cairo_new_path(cr);
    roundedRect(cr, rim, rim, job.w - 2 * rim, job.h - 2 * rim, job.h * 0.3);
    // The closing true keeps the path, which the gold stroke below still needs.
    fillVertical(cr, 0, job.h, hex(0x274060), hex(0x101C2C), 0.9, true);
    setColour(cr, GOLD);
    cairo_set_line_width(cr, rim);
    cairo_stroke(cr);
    TextStyle t;
    t.font = Font::SERIF;
    t.size = job.h * 0.42;
    t.fill = GOLD;
    const Box box = boxAround(job.w / 2, job.h / 2, job.w * 0.84, job.h * 0.6);
    // The size set above is only where the fitting starts; the text is drawn at what comes back.
    t.size = fitTextSize(cr, "QUARLIN", t, box);
    drawText(cr, "QUARLIN", box, t);
}

// The airship is drawn on a 720 by 440 plan and scaled to the picture.
constexpr double SHIP_W = 720, SHIP_H = 440;

// Replaces the current path with the closed hull, from the tail at x = 82 to the nose at 676. It
// is symmetric about y = 150 and reaches 106 above and below it, numbers that the ribs and seams
// in airship() rely on. It is called again for each use, because filling, clipping and stroking
// consume the path.
void envelopePath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 82, 150);
    cairo_curve_to(cr, 112, 72, 250, 44, 400, 44);
    cairo_curve_to(cr, 560, 44, 672, 86, 676, 150);
    cairo_curve_to(cr, 672, 214, 560, 256, 400, 256);
    cairo_curve_to(cr, 250, 256, 112, 228, 82, 150);
    cairo_close_path(cr);
}

void fin(cairo_t* cr, const std::vector<Point>& outline, const Rgb& c) {
    cairo_new_path(cr);
    polygon(cr, outline);
    // The gradient spans the same heights for each fin, so the shade depends on where a fin
    // stands: the upper one comes out lighter than the lower one.
    fillVertical(cr, 20, 280, lighter(c, 0.2), darker(c, 0.35), 1, true);
    setColour(cr, hex(0x3A1008));
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The partner editions' airship: a red envelope that carries the game's name, tail fins, and a
// wooden gondola with lit portholes and a propeller.
void airship(const PaintJob& job) {
    cairo_t* cr = job.cr;
    cairo_save(cr);
    // Width and height are scaled separately, and line widths scale along, so the numbers below
    // are plan units. The restore at the end of the function undoes it.
    cairo_scale(cr, job.w / SHIP_W, job.h / SHIP_H);
    const Rgb red = hex(0xC8402C);
    // Fins behind the tail: upper, lower and the one across.
    fin(cr, {{150, 92}, {78, 26}, {40, 28}, {84, 118}}, red);
    // The upper fin mirrored about y = 150: 92 becomes 208 and 26 becomes 274. Change one and the
    // other needs the same change. The envelope is painted later and covers the roots.
    fin(cr, {{150, 208}, {78, 274}, {40, 272}, {84, 182}}, red);
    fin(cr, {{120, 140}, {26, 132}, {26, 168}, {120, 160}}, darker(red, 0.15));
    // Rigging down to the gondola.
    cairo_new_path(cr);
    for (double x : {290.0, 360.0, 440.0, 510.0}) {
        cairo_move_to(cr, x, 246);
        // The lower ends close up to 55 percent of the upper spacing, at 330, 368.5, 412.5 and
        // 451, which keeps them within the gondola's top edge. The upper ends start just inside
        // the envelope, which then hides them.
        cairo_line_to(cr, 330 + (x - 290) * 0.55, 300);
    }
    setColour(cr, hex(0x3A2210));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The envelope, lit from above, with its ribs and seams.
    envelopePath(cr);
    // The path is kept, because the clip below turns the same outline into the limit for ribs,
    // seams and highlight.
    fillVertical(cr, 44, 256, hex(0xEC5A42), hex(0x7A2016), 1, true);
    cairo_save(cr);
    cairo_clip(cr);
    for (double x = 170; x < 640; x += 84) {
        // Half the rib's height, from an ellipse centred on the envelope's middle at 379 and 300
        // wide to each side: about 76 at x = 170 and 105 at x = 338. The max keeps the root from a
        // negative number should a rib lie further out.
        const double half = 106 * std::sqrt(std::max(0.0, 1 - std::pow((x - 379) / 300, 2)));
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, 150);
        cairo_scale(cr, 12, half);
        // The right half of a circle, squeezed to 12 wide, so each rib bulges towards the nose.
        cairo_arc(cr, 0, 0, 1, -M_PI / 2, M_PI / 2);
        // Restored before the stroke so that the pen is not squeezed too; the path itself outlives
        // the restore.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.3, 0.05, 0.02, 0.35);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // The outline is flattened about the axis at y = 150, which gives two seams. With 0.62 the top
    // line falls from 44 to about 84, with 0.88 to about 57.
    for (double squeeze : {0.62, 0.88}) {
        cairo_save(cr);
        cairo_translate(cr, 0, 150);
        cairo_scale(cr, 1, squeeze);
        cairo_translate(cr, 0, -150);
        envelopePath(cr);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 0.85, 0.7, 0.3);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    ellipsePath(cr, 410, 86, 230, 24);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline is drawn after the clip is lifted, or the outer half of its stroke would be cut
    // away.
    envelopePath(cr);
    setColour(cr, hex(0x4A1208));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The game's name along the envelope's upper flank, above its widest line.
    TextStyle name;
    name.font = Font::SERIF;
    name.size = 52;
    name.fill = GOLD;
    name.outline = hex(0x4A1A08);
    name.outlineWidth = 3;
    name.shadow = 2;
    // The box runs from 88 to 146, ending just above the axis at 150.
    const Box nameBox{214, 88, 330, 58};
    name.size = fitTextSize(cr, "VELLORAN", name, nameBox);
    drawText(cr, "VELLORAN", nameBox, name);
    // Gondola: a wooden hull with a brass rail and lit portholes.
    cairo_new_path(cr);
    // The hull is 200 wide at the top. It is painted after the rigging and so covers the ropes'
    // lower ends.
    cairo_move_to(cr, 300, 300);
    cairo_line_to(cr, 500, 300);
    cairo_curve_to(cr, 496, 346, 452, 364, 400, 364);
    cairo_curve_to(cr, 348, 364, 304, 346, 300, 300);
    cairo_close_path(cr);
    fillVertical(cr, 300, 364, hex(0x9A6533), hex(0x4A2C12), 1, true);
    setColour(cr, hex(0x2E1A0B));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The rail is 6 wider than the hull on each side and spans 293 to 304, so it covers the seam
    // along the hull's top edge at 300.
    roundedRect(cr, 294, 293, 212, 11, 5);
    fillVertical(cr, 293, 304, lighter(BRASS, 0.35), darker(BRASS, 0.35));
    for (double x : {338.0, 378.0, 418.0, 458.0}) {
        cairo_new_path(cr);
        ellipsePath(cr, x, 327, 10, 10);
        fillVertical(cr, 317, 337, lighter(BRASS, 0.3), darker(BRASS, 0.4));
        cairo_new_path(cr);
        // The glass is 3.5 smaller in radius than the brass disc below it, and what remains
        // visible is the frame.
        ellipsePath(cr, x, 327, 6.5, 6.5);
        fillRadial(cr, x - 2, 325, 8, hex(0xFFF3C4), hex(0xF0A830));
    }
    // Propeller at the stern, a blur of blades round its hub.
    cairo_new_path(cr);
    ellipsePath(cr, 282, 322, 9, 34);
    cairo_set_source_rgba(cr, 0.85, 0.85, 0.9, 0.35);
    cairo_fill(cr);
    // The blades reach from 290 to 320 and from 324 to 354, inside the blur. The hub, painted
    // last, closes the gap between them.
    for (double dy : {-1.0, 1.0}) {
        cairo_new_path(cr);
        ellipsePath(cr, 282, 322 + dy * 17, 5, 15);
        setColour(cr, hex(0x8A7A6A));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    ellipsePath(cr, 284, 322, 6, 6);
    setColour(cr, BRASS);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The adventurer is drawn on a 600 by 1080 plan and scaled to the picture. She stands on a rock
// that rises out of the sea of clouds; its foot fades into them, so that she never ends in a
// straight cut above the edge of the screen.
constexpr double GIRL_W = 600, GIRL_H = 1080;

// The part painters below share these colours, so a change reaches the whole figure: SKIN colours
// the face and both hands, SKIN_SHADE the neck, ear and nose. Limbs further back use a darker tone
// of the same colour.
const Rgb SKIN = hex(0xF4C9A4);
const Rgb SKIN_SHADE = hex(0xD99C78);
const Rgb HAIR = hex(0x8A3B1C);
const Rgb LEATHER = hex(0x7A4526);
const Rgb KHAKI = hex(0x8C7B58);
const Rgb BOOT = hex(0x4A2A16);
const Rgb SCARF = hex(0xC62828);
const Rgb OUTLINE = hex(0x2A160C);

// Works on the path the caller has just built and consumes it. The fill keeps the path so that the
// stroke can follow the same edge, and the round line join stays set on the context afterwards.
void outlined(cairo_t* cr, const Rgb& fill, double width = 3) {
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, OUTLINE, 0.85);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Runs down to the plan's bottom and out to its right edge; the cloud bank and the fade in
// adventurer() soften the foot.
void rock(cairo_t* cr, Rng& rng) {
    const Rgb top = hex(0x9C8CAA), side = hex(0x5C4C6E);
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 1080);
    cairo_curve_to(cr, 80, 1010, 96, 960, 128, 932);
    cairo_curve_to(cr, 220, 912, 420, 910, 600, 924);
    cairo_line_to(cr, 600, 1080);
    cairo_close_path(cr);
    fillVertical(cr, 910, 1080, side, darker(side, 0.4), 1, true);
    setColour(cr, OUTLINE, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The lit top face and a few cracks down the flank.
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 932);
    // Repeats the curve of the rock's upper edge above, so the lit face meets the silhouette. The
    // two have to be changed together.
    cairo_curve_to(cr, 220, 912, 420, 910, 600, 924);
    cairo_line_to(cr, 600, 948);
    cairo_curve_to(cr, 420, 936, 230, 938, 122, 952);
    cairo_close_path(cr);
    fillVertical(cr, 910, 952, lighter(top, 0.2), top);
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        // Six cracks, 80 apart and shifted by up to 15. Each takes three numbers from the
        // generator that cloudBank() goes on with, so another number of cracks also changes the
        // clouds.
        const double x = 150 + i * 80 + rng.range(-15, 15);
        cairo_move_to(cr, x, 950);
        cairo_line_to(cr, x + rng.range(-20, 20), 990);
        cairo_line_to(cr, x + rng.range(-25, 25), 1030);
    }
    setColour(cr, darker(side, 0.45), 0.5);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Cloud banks drifting round the rock's foot, in the colours of the clouds behind, thickest
// at the bottom so that the rock sinks into them.
void cloudBank(cairo_t* cr, Rng& rng) {
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 13; ++i) {
            // Lower rows get larger puffs: the radius is 40 to 60 in the first row and up to 78 in
            // the third.
            const double r = rng.range(40, 60) * (1 + row * 0.15);
            // The upper limit keeps a puff's right side inside the plan: the last of the first row
            // aims at about 588, and with a radius of 50 it is pulled back to 550. The max in the
            // ellipse call does the same on the left.
            const double x = std::min(60 + i * 44 + rng.range(-12, 12) - row * 20.0, GIRL_W - r);
            const double y = 985 + row * 30 + rng.range(-14, 14);
            cairo_new_path(cr);
            ellipsePath(cr, std::max(x, r), y, r, r * 0.55);
            fillVertical(cr, y - r * 0.55, y + r * 0.55, hex(0xF2ECF2), hex(0xD2C6DA), 0.96);
        }
    }
}

// The trousers start at 560, above the jacket's hem at 584, and are painted before it, so the
// waist is hidden.
void legsAndBoots(cairo_t* cr) {
    // Trousers, the back leg first.
    cairo_new_path(cr);
    polygon(cr, {{304, 560}, {358, 560}, {356, 700}, {352, 860}, {312, 860}, {306, 700}});
    outlined(cr, darker(KHAKI, 0.15));
    cairo_new_path(cr);
    polygon(cr, {{244, 560}, {304, 560}, {300, 700}, {290, 860}, {248, 860}, {246, 700}});
    outlined(cr, KHAKI);
    cairo_new_path(cr);
    cairo_move_to(cr, 262, 690);
    cairo_line_to(cr, 286, 700);
    cairo_move_to(cr, 320, 700);
    cairo_line_to(cr, 344, 694);
    setColour(cr, darker(KHAKI, 0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Boots with their toes to the left, where she looks.
    cairo_new_path(cr);
    // The boots begin at 842, over the trouser ends at 860, and stand at about 925, on the rock's
    // lit face.
    polygon(cr, {{312, 842}, {354, 842}, {358, 924}, {290, 924}, {292, 906}, {312, 898}});
    outlined(cr, darker(BOOT, 0.15));
    cairo_new_path(cr);
    polygon(cr, {{248, 842}, {292, 842}, {296, 926}, {212, 926}, {214, 906}, {246, 896}});
    outlined(cr, BOOT);
    cairo_new_path(cr);
    // One strap for each boot, 44 long, starting at the boot's back edge or close to it on the
    // same height of 856.
    for (double x : {248.0, 312.0}) {
        cairo_move_to(cr, x, 856);
        cairo_line_to(cr, x + 44, 856);
    }
    setColour(cr, lighter(BOOT, 0.25));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Paints from back to front: far arm, chart and hand, then torso and belt, then collar, then the
// near arm. The torso has to come after the far arm, since it covers the shoulder.
void jacketAndArms(cairo_t* cr) {
    // The arm behind, hanging with a rolled chart in the hand.
    cairo_new_path(cr);
    polygon(cr, {{362, 328}, {392, 340}, {404, 450}, {398, 540}, {374, 540}, {376, 450}, {356, 360}});
    outlined(cr, darker(LEATHER, 0.18));
    cairo_new_path(cr);
    roundedRect(cr, 376, 520, 30, 120, 10);
    fillVertical(cr, 520, 640, lighter(PARCHMENT, 0.1), darker(PARCHMENT, 0.2), 1, true);
    setColour(cr, OUTLINE, 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The hand is painted over the chart, so she seems to grip it near its upper end.
    ellipsePath(cr, 388, 548, 17, 15);
    outlined(cr, SKIN);
    // Torso: the flying jacket, belted, with its fleece collar.
    cairo_new_path(cr);
    cairo_move_to(cr, 232, 326);
    cairo_curve_to(cr, 260, 306, 340, 306, 370, 326);
    cairo_curve_to(cr, 382, 420, 372, 500, 366, 584);
    cairo_line_to(cr, 236, 584);
    cairo_curve_to(cr, 228, 500, 220, 420, 232, 326);
    cairo_close_path(cr);
    fillVertical(cr, 306, 584, lighter(LEATHER, 0.18), darker(LEATHER, 0.2), 1, true);
    setColour(cr, OUTLINE, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 296, 336);
    cairo_line_to(cr, 292, 548);
    setColour(cr, darker(LEATHER, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double x : {252.0, 318.0}) {
        // The pockets are only stroked, which lets the jacket's shading show inside them.
        cairo_new_path(cr);
        roundedRect(cr, x, 452, 36, 30, 5);
        setColour(cr, darker(LEATHER, 0.3), 0.9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    roundedRect(cr, 234, 536, 134, 22, 5);
    outlined(cr, hex(0x3A2212), 2.5);
    cairo_new_path(cr);
    // The buckle stands 3 above and 3 below the belt. It is an open frame, so the belt shows
    // through.
    roundedRect(cr, 282, 533, 26, 28, 4);
    setColour(cr, BRASS);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    polygon(cr, {{236, 330}, {282, 316}, {298, 380}, {264, 408}});
    outlined(cr, hex(0xEFE2C8), 2.5);
    cairo_new_path(cr);
    // The far flap of the collar has a darker tone than the near one, which turns the body
    // slightly to the side.
    polygon(cr, {{366, 330}, {320, 316}, {300, 380}, {336, 404}});
    outlined(cr, hex(0xE2D2B4), 2.5);
    // The near arm, bent, its hand on the hip.
    cairo_new_path(cr);
    // The arm bends out to x = 184 and comes back to the hip, which leaves an open space between
    // arm and body. The hand painted afterwards covers its end.
    polygon(cr, {{238, 330}, {212, 342}, {184, 448}, {232, 536}, {252, 520}, {214, 446}, {246, 372}});
    outlined(cr, LEATHER);
    cairo_new_path(cr);
    roundedRect(cr, 208, 434, 30, 20, 6);
    setColour(cr, lighter(LEATHER, 0.2));
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, 244, 532, 17, 15);
    outlined(cr, SKIN);
}

// Has no outline of its own: the scarf later covers its lower end from 288 on, and the face its
// upper end down to the chin at 284.
void neck(cairo_t* cr) {
    cairo_new_path(cr);
    roundedRect(cr, 278, 262, 44, 42, 10);
    fillVertical(cr, 262, 304, SKIN_SHADE, darker(SKIN_SHADE, 0.15));
}

void scarf(cairo_t* cr) {
    // The loose end flies out behind her in the wind.
    cairo_new_path(cr);
    // The flying end is painted first, so the band round the neck covers the place where it
    // starts.
    cairo_move_to(cr, 344, 300);
    cairo_curve_to(cr, 410, 282, 470, 300, 520, 336);
    cairo_curve_to(cr, 500, 348, 484, 350, 470, 364);
    cairo_curve_to(cr, 440, 338, 396, 330, 350, 330);
    cairo_close_path(cr);
    outlined(cr, darker(SCARF, 0.12));
    cairo_new_path(cr);
    roundedRect(cr, 258, 288, 96, 38, 16);
    outlined(cr, SCARF);
}

void head(cairo_t* cr) {
    // Hair behind the head, its long tail blown to the right.
    cairo_new_path(cr);
    // The hair behind has to come before ear and face. As head() runs after scarf(), the tail of
    // hair blows across the scarf's loose end.
    cairo_move_to(cr, 248, 160);
    cairo_curve_to(cr, 250, 96, 360, 96, 372, 170);
    cairo_curve_to(cr, 420, 220, 470, 300, 480, 420);
    cairo_curve_to(cr, 440, 380, 400, 340, 372, 300);
    cairo_curve_to(cr, 380, 270, 330, 250, 248, 160);
    cairo_close_path(cr);
    outlined(cr, darker(HAIR, 0.1));
    // Ear and face, turned three quarters to the left.
    cairo_new_path(cr);
    // The face is painted over the ear's inner side, so only its outer part remains visible.
    ellipsePath(cr, 352, 222, 12, 17);
    outlined(cr, SKIN_SHADE, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 296, 140);
    cairo_curve_to(cr, 340, 140, 362, 176, 360, 220);
    cairo_curve_to(cr, 358, 258, 330, 282, 298, 284);
    cairo_curve_to(cr, 268, 284, 244, 262, 240, 228);
    cairo_curve_to(cr, 236, 186, 256, 140, 296, 140);
    cairo_close_path(cr);
    // The light's centre lies up and to the left of the face's middle, and the path is kept for
    // the outline.
    fillRadial(cr, 284, 204, 90, lighter(SKIN, 0.15), SKIN, 1, 1, true);
    setColour(cr, OUTLINE, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Cheeks, eyes with their lashes and light, brows, nose and a smile.
    for (double x : {262.0, 330.0}) {
        glow(cr, x, 248, 16, hex(0xF08A80), 0.55);
    }
    for (double x : {272.0, 320.0}) {
        cairo_new_path(cr);
        ellipsePath(cr, x, 216, 11, 8.5);
        setColour(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        cairo_new_path(cr);
        // Iris and pupil sit 2 to the left of the eye's centre and the spark of light 4, so both
        // eyes look the same way, to the left.
        ellipsePath(cr, x - 2, 217, 6.5, 7.5);
        setColour(cr, hex(0x5A3A1E));
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipsePath(cr, x - 2, 217, 3.2, 3.8);
        setColour(cr, hex(0x1A0E08));
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipsePath(cr, x - 4, 214, 1.8, 1.8);
        setColour(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 12, 213);
        cairo_curve_to(cr, x - 6, 205, x + 6, 205, x + 12, 212);
        setColour(cr, OUTLINE);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 12, 198);
        cairo_curve_to(cr, x - 4, 192, x + 6, 192, x + 12, 197);
        setColour(cr, darker(HAIR, 0.2));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 294, 224);
    cairo_curve_to(cr, 290, 236, 286, 242, 292, 246);
    setColour(cr, SKIN_SHADE);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 280, 260);
    cairo_curve_to(cr, 290, 269, 304, 269, 314, 259);
    setColour(cr, hex(0xA0403A));
    cairo_set_line_width(cr, 3.5);
    // Rounds the ends of the smile. The setting is not undone in this function, so the goggles'
    // strap gets round ends as well.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Fringe over the forehead.
    cairo_new_path(cr);
    // Painted after the brows, but its lower edge stays above them in the middle, so they remain
    // visible.
    cairo_move_to(cr, 240, 214);
    cairo_curve_to(cr, 230, 150, 270, 122, 306, 124);
    cairo_curve_to(cr, 346, 126, 370, 150, 364, 204);
    cairo_curve_to(cr, 350, 176, 330, 170, 316, 176);
    cairo_curve_to(cr, 300, 166, 284, 172, 272, 168);
    cairo_curve_to(cr, 262, 180, 250, 192, 240, 214);
    cairo_close_path(cr);
    fillVertical(cr, 122, 214, lighter(HAIR, 0.25), HAIR, 1, true);
    setColour(cr, OUTLINE, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Flying goggles pushed up over the hair, their strap round the head.
    cairo_new_path(cr);
    // The strap is a single stroke 10 wide over the fringe; the two lenses are then painted on top
    // and hide its middle.
    cairo_move_to(cr, 242, 170);
    cairo_curve_to(cr, 280, 150, 330, 146, 368, 160);
    setColour(cr, hex(0x4A2A16));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    for (double x : {276.0, 326.0}) {
        cairo_new_path(cr);
        ellipsePath(cr, x, 152, 21, 19);
        fillVertical(cr, 133, 171, lighter(BRASS, 0.35), darker(BRASS, 0.4), 1, true);
        setColour(cr, OUTLINE, 0.85);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // The glass leaves a brass ring about 7 wide round each lens.
        ellipsePath(cr, x, 152, 14, 12.5);
        fillRadial(cr, x - 4, 147, 16, hex(0xB8F0E8), hex(0x2E7D74));
        cairo_new_path(cr);
        ellipsePath(cr, x - 5, 147, 4, 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    }
}

void adventurer(const PaintJob& job) {
    cairo_t* cr = job.cr;
    cairo_save(cr);
    cairo_scale(cr, job.w / GIRL_W, job.h / GIRL_H);
    // The parts are collected in a group, so that the fade acts on the finished figure as one
    // picture. Faded one by one, overlapping parts would show through each other.
    cairo_push_group(cr);
    rock(cr, *job.rng);
    legsAndBoots(cr);
    jacketAndArms(cr);
    neck(cr);
    scarf(cr);
    head(cr);
    // The clouds come after the figure, because they have to cover the rock's foot.
    cloudBank(cr, *job.rng);
    cairo_pop_group_to_source(cr);
    // The clouds thin out into the ones behind.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 1000, 0, GIRL_H);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    // The mask uses only the fade's alpha; the colour comes from the group, which the pop above
    // made the source.
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
}

} // namespace

// The keys are the names by which pictures find their painter, and they do not match the function
// names: "logo" leads to the badge, while the game's title is under "splashlogo".
void registerSplashPainters(PainterMap& map) {
    map["splashbg"] = splashBackground;
    map["splashlogo"] = splashLogo;
    map["logo"] = partnerBadge;
    map["airship"] = airship;
    map["girl"] = adventurer;
}

} // namespace artgen
