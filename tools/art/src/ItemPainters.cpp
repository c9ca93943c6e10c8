// Item pictures, containers, the level's bars and panels and the shop pieces.
#include "Materials.h"
#include "Painter.h"

#include <cmath>
#include <vector>

namespace artgen {

// Fills a map from picture names to functions that paint the game's item pictures, bars, panels,
// card frames and shop pieces with cairo. registerItemPainters is the one way in; the functions in
// the unnamed namespace and the lambdas are reached through the map. A painter takes its canvas,
// size, variant words and random source from one PaintJob, compares the words with fixed strings,
// and mostly lets an unmatched word fall into the last branch. Layers go down back to front, so
// the order of the drawing calls decides what stays visible. Textures and borrowed pictures draw
// on the job's shared random source, so moving such calls can change how a picture comes out.
void drawEffectPicture(cairo_t* cr, const std::string& base, double cx, double cy, double s, Rng& rng);
// These prototypes sit in artgen itself, outside the unnamed namespace, because inside it they
// would name separate functions with internal linkage. The parameter types must match the
// definitions exactly: C++ takes a mismatch for another overload and the error shows up only at
// link time.
void drawGlyph(cairo_t* cr, const std::string& glyph, double cx, double cy, double s, const Rgb& c);
// lidOpen and glowInside are independent switches. container always raises the lid and varies only
// the light, while the locked and diamond slots pass false for both.
void drawCrate(cairo_t* cr, double cx, double cy, double s, bool lidOpen, bool glowInside, Rng& rng);
void drawChest(cairo_t* cr, double cx, double cy, double s, bool lidOpen, bool glowInside, Rng& rng);

namespace {

// Builds the toothed rim and the round hub hole as one path, so that a single fill leaves the hole
// open and a single stroke outlines both edges.
void gear(cairo_t* cr, double cx, double cy, double r, int teeth, const Rgb& c) {
    cairo_new_path(cr);
    // Four points make one tooth: two on the outer radius, then two at 0.8 of it. With 10 teeth
    // that is 40 points 9 degrees apart, so points 0 and 1 lie at r and points 2 and 3 at 0.8 r.
    // After cairo_new_path the first cairo_line_to acts as a move.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * M_PI * 2 / (teeth * 4);
        const double rr = (i % 4 < 2) ? r : r * 0.8;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    // Without a new sub-path cairo would join the rim to the start of the hub circle with a line.
    cairo_new_sub_path(cr);
    // The hub runs against the direction of the rim, so under the winding rule the two cancel and
    // the middle stays unpainted. Drawn the same way round, the hole would be filled.
    cairo_arc_negative(cr, cx, cy, r * 0.32, 0, -2 * M_PI);
    // The final true keeps the path alive for the outline stroke that follows.
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.5, lighter(c, 0.5), darker(c, 0.45), 1, 1, true);
    cairo_set_line_width(cr, r * 0.05);
    setColour(cr, darker(c, 0.7));
    cairo_stroke(cr);
}

// Paints one shop item over a soft glow. The side length comes from the width alone and the centre
// is s / 2 on both axes, so the job has to be square for the picture to sit in the middle.
void itemPicture(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const std::string kind = job.param(0);
    const double s = job.w, cx = s / 2, cy = s / 2;
    glow(cr, cx, cy, s * 0.5, hex(0xFFF3C4), 0.55);
    const Rgb dark = hex(0x2A1A0E);
    if (kind == "barometer") {
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy, s * 0.38, s * 0.38);
        fillVertical(cr, cy - s * 0.38, cy + s * 0.38, lighter(BRASS, 0.4), darker(BRASS, 0.5));
        // The cream face has radius 0.31 s on a brass disc of 0.38 s, which leaves a brass ring
        // 0.07 s wide around it.
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy, s * 0.31, s * 0.31);
        fillRadial(cr, cx, cy - s * 0.1, s * 0.4, hex(0xFFFDF5), hex(0xE8DDC4));
        for (int i = 0; i <= 10; ++i) {
            // The y axis points down, so the scale starts at 144 degrees in the lower left, passes
            // the top at i = 5 (1.5 pi, or 270 degrees) and ends at 2.2 pi in the lower right. The
            // gap is left at the bottom.
            const double a = M_PI * (0.8 + i * 0.14);
            cairo_new_path(cr);
            cairo_move_to(cr, cx + s * 0.25 * std::cos(a), cy + s * 0.25 * std::sin(a));
            cairo_line_to(cr, cx + s * 0.29 * std::cos(a), cy + s * 0.29 * std::sin(a));
            cairo_set_line_width(cr, s * 0.012);
            setColour(cr, dark);
            cairo_stroke(cr);
        }
        drawEffectPicture(cr, "tornado", cx, cy + s * 0.08, s * 0.3, *job.rng);
        // The needle goes on after the tornado picture so that it stays visible across it.
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + s * 0.2, cy - s * 0.14);
        cairo_set_line_width(cr, s * 0.025);
        setColour(cr, hex(0xB71C1C));
        cairo_stroke(cr);
    } else if (kind == "gearup" || kind == "geardown") {
        // Both directions share this gear; only the arrow picture laid over it differs.
        gear(cr, cx - s * 0.05, cy + s * 0.05, s * 0.32, 10, hex(0x8D9BA8));
        drawEffectPicture(cr, kind == "gearup" ? "up" : "down", cx + s * 0.12, cy - s * 0.02, s * 0.5, *job.rng);
    } else if (kind == "wrench") {
        gear(cr, cx - s * 0.16, cy + s * 0.16, s * 0.2, 9, hex(0x8D9BA8));
        gear(cr, cx + s * 0.2, cy - s * 0.14, s * 0.16, 8, hex(0xB08D57));
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Turning the axes lets the tool be described upright. The negative angle turns it
        // counter-clockwise on screen, so the end with negative y points to the upper left.
        cairo_rotate(cr, -M_PI / 4);
        cairo_new_path(cr);
        roundedRect(cr, -s * 0.06, -s * 0.2, s * 0.12, s * 0.6, s * 0.04);
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, -s * 0.14, -s * 0.38, s * 0.28, s * 0.16);
        // The gradient is measured in the turned axes, so the shading runs along the tool and not
        // straight down the picture.
        fillVertical(cr, -s * 0.4, s * 0.4, hex(0xCFD8DC), hex(0x546E7A), 1, true);
        setColour(cr, dark);
        cairo_set_line_width(cr, s * 0.015);
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (kind == "sharpshooter") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // About 29 degrees counter-clockwise, which lifts the muzzle at positive x towards the
        // upper right.
        cairo_rotate(cr, -0.5);
        cairo_new_path(cr);
        cairo_rectangle(cr, -s * 0.42, -s * 0.03, s * 0.84, s * 0.06);
        setColour(cr, hex(0x37474F));
        cairo_fill(cr);
        cairo_new_path(cr);
        polygon(cr, {{-s * 0.42, -s * 0.02}, {-s * 0.12, -s * 0.02}, {-s * 0.05, s * 0.06}, {-s * 0.42, s * 0.14}});
        setColour(cr, hex(0x6D4C41));
        cairo_fill(cr);
        cairo_new_path(cr);
        roundedRect(cr, -s * 0.12, -s * 0.11, s * 0.3, s * 0.07, s * 0.03);
        setColour(cr, hex(0x263238));
        cairo_fill(cr);
        // The rotation must end here, since the effect picture in the lower right is placed in
        // unturned picture coordinates.
        cairo_restore(cr);
        drawEffectPicture(cr, "snipper", cx + s * 0.22, cy + s * 0.2, s * 0.34, *job.rng);
    } else if (kind == "orb") {
        drawEffectPicture(cr, "electricOrb", cx, cy - s * 0.05, s * 0.85, *job.rng);
        // The stand is a trapezoid, 0.44 s wide at its foot and 0.24 s at the top. It comes after
        // the orb and so covers the orb's lower edge where the two meet.
        cairo_new_path(cr);
        polygon(cr, {{cx - s * 0.22, cy + s * 0.42}, {cx + s * 0.22, cy + s * 0.42}, {cx + s * 0.12, cy + s * 0.26},
                     {cx - s * 0.12, cy + s * 0.26}});
        fillVertical(cr, cy + s * 0.26, cy + s * 0.42, lighter(BRASS, 0.3), darker(BRASS, 0.4));
    } else {
        const std::string base = kind == "joker" ? "joker" : kind;
        // An item without a branch of its own is drawn as the effect picture of the same name,
        // nearly filling the square.
        drawEffectPicture(cr, base, cx, cy, s * 0.92, *job.rng);
    }
}

// The lid is raised in both states. The word "open" switches on only the light, both as a glow
// behind the container and inside it.
void container(const PaintJob& job) {
    const bool chest = job.param(0) == "chest";
    const bool open = job.param(1) == "open";
    // Sized so that the raised lid, the light and the shadow all stay inside the picture.
    const double s = std::min(job.w, job.h * 1.2);
    if (open) {
        glow(job.cr, job.w / 2, job.h * 0.45, std::min(job.w, job.h) * 0.45, hex(0xFFE9A8), 0.7);
    }
    if (chest) {
        drawChest(job.cr, job.w / 2, job.h * 0.58, s * 0.62, true, open, *job.rng);
    } else {
        drawCrate(job.cr, job.w / 2, job.h * 0.6, s * 0.5, true, open, *job.rng);
    }
}

// Paints a wooden tray that is a little smaller than its box, so that its shadow fits into the
// same box.
void woodTray(cairo_t* cr, double x, double y, double w, double h, Rng& rng) {
    cairo_new_path(cr);
    // The shadow ends at x + w - 3 and y + h, while the tray ends at x + w - 6 and y + h - 8. It
    // therefore shows 3 units to the right and 8 below.
    roundedRect(cr, x + 3, y + 6, w - 6, h - 6, 18);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, x, y, w - 6, h - 8, 18);
    // The planks are laid over the full rectangle, and this clip gives them the rounded corners
    // and the smaller size.
    cairo_clip(cr);
    woodPlanks(cr, x, y, w, h, hex(0x7B4A23), rng, false, w / 3);
    cairo_restore(cr);
    cairo_new_path(cr);
    // The inset of 1.5 is half the line width, which puts the outer edge of the dark rim exactly
    // on the edge of the tray.
    roundedRect(cr, x + 1.5, y + 1.5, w - 9, h - 11, 17);
    setColour(cr, hex(0x2E1A0B));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void topNav(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    // The strip fills the upper three quarters of the picture: the bar's values are drawn
    // raised from its middle, so its icons and the strip are centred on them; only the dial's
    // hub reaches down to the strip's lower edge.
    const double sh = h * 0.76;
    cairo_new_path(cr);
    roundedRect(cr, 2, 2, w - 4, sh - 4, sh * 0.45);
    cairo_save(cr);
    // The clip keeps the leather inside the rounded strip, and the preserving form leaves the
    // outline as the current path for the brass stroke. Cairo does not store the path with
    // cairo_save, so that stroke outlines whatever path is current after the restore. With the
    // clip lifted, the stroke shows its full width.
    cairo_clip_preserve(cr);
    leather(cr, 0, 0, w, sh, hex(0x4A2A18), *job.rng);
    cairo_restore(cr);
    setColour(cr, BRASS);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    stitches(cr, 10, 9, w - 20, sh - 18, sh * 0.38, hex(0xE0C08A), 2);
    // Icons beside the value fields: gold, streak, bonus, diamonds, level, experience dial.
    const double cy = h * 0.37;
    // Shrinks sizes given as shares of the full height to suit the strip: s is 0.76, so a coin
    // size of 0.3 h becomes 0.228 h.
    const double s = sh / h;
    coin(cr, w * 0.07, cy, h * 0.3 * s);
    cairo_new_path(cr);
    // A lightning bolt around x = 0.27 w. Its offsets are all shares of the height, so the shape
    // keeps its proportions when the bar gets wider.
    polygon(cr, {{w * 0.27 + h * 0.05 * s, cy - h * 0.32 * s}, {w * 0.27 - h * 0.16 * s, cy + h * 0.04 * s},
                 {w * 0.27, cy + h * 0.04 * s}, {w * 0.27 - h * 0.07 * s, cy + h * 0.32 * s},
                 {w * 0.27 + h * 0.17 * s, cy - h * 0.06 * s}, {w * 0.27 + h * 0.02 * s, cy - h * 0.06 * s}});
    setColour(cr, hex(0xFFB300));
    cairo_fill(cr);
    coin(cr, w * 0.435, cy - h * 0.06 * s, h * 0.2 * s);
    coin(cr, w * 0.445, cy + h * 0.06 * s, h * 0.2 * s);
    gem(cr, w * 0.64, cy, h * 0.3 * s, hex(0x3FA9F5));
    cairo_new_path(cr);
    // The star is not scaled by s. With its centre at 0.37 h and a radius of 0.36 h it reaches
    // from 0.01 h to 0.73 h and just fits into the strip of 0.76 h.
    starPath(cr, w * 0.83, cy, h * 0.36, h * 0.25, 8);
    fillVertical(cr, cy - h * 0.36, cy + h * 0.36, lighter(GOLD, 0.3), GOLD_DARK);
    // Dial: a half disc from red to green with ticks; the needle turns over it.
    const double dx = w * 0.916, dy = h * 0.65, dr = h * 0.5;
    cairo_new_path(cr);
    // With y pointing down, the angles from pi to 2 pi give the upper half, and closing the path
    // draws the flat lower edge.
    cairo_arc(cr, dx, dy, dr, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    setColour(cr, hex(0x1E1E1E));
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        cairo_new_path(cr);
        // Ten separate arcs of 18 degrees make the coloured band. The stroke is centred on 0.85 dr
        // with a width of 0.22 dr, so it covers 0.74 dr to 0.96 dr and leaves a dark edge outside.
        cairo_arc(cr, dx, dy, dr * 0.85, M_PI + i * M_PI / 10, M_PI + (i + 1) * M_PI / 10);
        cairo_set_line_width(cr, dr * 0.22);
        // Dividing by 9.0 makes the first arc pure red and the tenth pure green. An integer
        // division would keep the first nine all red.
        setColour(cr, mix(hex(0xE53935), hex(0x43A047), i / 9.0));
        cairo_stroke(cr);
    }
    TextStyle t;
    t.font = Font::SANS;
    t.size = h * 0.16;
    t.fill = hex(0xEDD6A0);
    drawText(cr, "XP", boxAround(dx, dy - dr * 0.3, dr * 1.1, dr * 0.45), t);
}

void navBar(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    // A gentle arch at the top so the bar does not cut the board with a hard line.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.16);
    // The curve pulls towards its control points at 0.04 h without reaching them: its crest is
    // (0.16 + 0.12 + 0.12 + 0.16) / 8 = 0.07 h. The area above the arch is not painted.
    cairo_curve_to(cr, w * 0.3, h * 0.04, w * 0.7, h * 0.04, w, h * 0.16);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    woodPlanks(cr, 0, 0, w, h, hex(0x5C3518), *job.rng, true, h / 4);
    vignette(cr, 0, 0, w, h, 0.5);
    cairo_restore(cr);
    setColour(cr, BRASS);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        // The rivets run from 0.03 w to 0.965 w, which leaves nearly equal margins at both ends.
        rivet(cr, w * (0.03 + i * 0.085), h * 0.92, h * 0.025);
    }
    // Plaque behind the stage label and markers.
    cairo_new_path(cr);
    roundedRect(cr, w * 0.72, h * 0.14, w * 0.17, h * 0.36, h * 0.08);
    fillVertical(cr, h * 0.14, h * 0.5, hex(0x3A2010), hex(0x1E0F06), 1, true);
    setColour(cr, BRASS);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Lays out the item panel with measures taken partly from the width and partly from the height, so
// its proportions decide whether the label has room.
void itemBar(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    cairo_new_path(cr);
    roundedRect(cr, h * 0.01, h * 0.01, w - h * 0.02, h - h * 0.02, h * 0.14);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    leather(cr, 0, 0, w, h, hex(0x3E2416), *job.rng);
    cairo_restore(cr);
    setColour(cr, BRASS);
    cairo_set_line_width(cr, h * 0.014);
    cairo_stroke(cr);
    stitches(cr, h * 0.034, h * 0.034, w - h * 0.068, h - h * 0.068, h * 0.1, hex(0xC9A46A), h * 0.007);
    // Sockets at the icon places (origin 0.16 w, 0.26 h; steps of 0.17 w), as the level
    // screen lays its ten item icons out.
    const double iw = 0.17 * w;
    const double rowStep = 1.0745 * iw;
    for (int i = 0; i < 10; ++i) {
        // Columns lie at 0.16 w, 0.33 w, 0.5 w, 0.67 w and 0.84 w, evenly about the middle. These
        // are socket centres, not corners, and must move together with the icons on the level
        // screen.
        const double x = 0.16 * w + (i % 5) * iw;
        const double y = 0.26 * h + (i < 5 ? 0 : rowStep);
        cairo_new_path(cr);
        // The radius of 0.42 iw leaves a gap of 0.16 iw between neighbouring sockets in a row.
        ellipsePath(cr, x, y, iw * 0.42, iw * 0.42);
        setColour(cr, hex(0x1A0E07), 0.55);
        cairo_fill(cr);
    }
    // The label on a brass plate in the band below the lower row, clear of every icon (the
    // icons are a little taller than wide).
    const double belowIcons = 0.26 * h + rowStep + 0.55 * iw;
    const double inner = h - h * 0.06;
    // The plate appears only if the free band is taller than 0.06 h, which works out as a width
    // below about 2.245 h. At w = 2 h the icons end near 0.812 h and leave 0.128 h; at w = 2.4 h
    // only 0.017 h is left and the label is dropped. On still wider panels the band turns
    // negative, which this test also catches.
    if (inner - belowIcons > h * 0.06) {
        const Box plate = boxAround(w / 2, (belowIcons + inner) / 2, w * 0.22, (inner - belowIcons) * 0.8);
        cairo_new_path(cr);
        roundedRect(cr, plate.x, plate.y, plate.w, plate.h, plate.h * 0.3);
        fillVertical(cr, plate.y, plate.y + plate.h, lighter(BRASS, 0.25), darker(BRASS, 0.3), 1, true);
        setColour(cr, darker(BRASS, 0.6));
        cairo_set_line_width(cr, plate.h * 0.06);
        cairo_stroke(cr);
        TextStyle t;
        t.font = Font::SERIF_CONDENSED;
        t.size = plate.h * 0.62;
        t.fill = hex(0x3A2210);
        const Box label = boxAround(w / 2, plate.y + plate.h / 2, plate.w * 0.86, plate.h * 0.8);
        // The size set above is just the value handed in with the style; the text is drawn with
        // the size returned here.
        t.size = fitTextSize(cr, "ITEMS", t, label);
        drawText(cr, "ITEMS", label, t);
    }
}

// Three looks for a slot: "inactive" is grey with a dark rim, "glow" is amber over a halo, and any
// other word gives the blue one.
void slotBack(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const std::string st = job.param(0);
    const double w = job.w, h = job.h;
    if (st == "glow") {
        glow(cr, w / 2, h / 2, w * 0.55, hex(0xFFE082), 0.9);
    }
    cairo_new_path(cr);
    // The top and bottom margins are also shares of the width, so the border looks equally thick
    // on tall slots. Half the stroke is 0.025 w and the smallest margin 0.03 w, which keeps the
    // rim inside the picture.
    roundedRect(cr, w * 0.04, w * 0.03, w * 0.92, h - w * 0.06, w * 0.16);
    const Rgb c = st == "inactive" ? hex(0x6E6E6E) : st == "glow" ? hex(0xF9A825) : hex(0x2D7DD2);
    fillVertical(cr, 0, h, lighter(c, 0.35), darker(c, 0.35), 1, true);
    cairo_set_line_width(cr, w * 0.05);
    setColour(cr, st == "inactive" ? hex(0x3A3A3A) : BRASS);
    cairo_stroke(cr);
}

// Paints the card frame for a level kind. No branch fills the middle, so whatever lies beneath the
// frame shows through.
void postcard(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const std::string kind = job.param(0);
    if (kind == "normal") {
        // Outer white deckled card frame with a wooden rim; the window stays clear.
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_new_sub_path(cr);
        roundedRect(cr, w * 0.05, h * 0.07, w * 0.9, h * 0.86, 10);
        // Even-odd turns the outer rectangle and the inner window into a ring. The rule has to be
        // set before cairo_clip, which uses the rule in force at that moment.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_save(cr);
        cairo_clip(cr);
        // The planks are filled with the usual winding rule. cairo_restore brings even-odd back,
        // which does not affect the strokes after it; a fill added there would have to set its own
        // rule.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        woodPlanks(cr, 0, 0, w, h, hex(0x6B3E1C), *job.rng, false, w / 12);
        cairo_new_path(cr);
        // The cream line is centred at 0.025 w with a width of 0.02 w, so at the sides it covers
        // 0.015 w to 0.035 w and leaves wood visible on both sides within the 0.05 w frame.
        cairo_rectangle(cr, w * 0.025, h * 0.035, w * 0.95, h * 0.93);
        setColour(cr, hex(0xF6EBD4));
        cairo_set_line_width(cr, w * 0.02);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        roundedRect(cr, w * 0.05, h * 0.07, w * 0.9, h * 0.86, 10);
        setColour(cr, GOLD);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 2, 2, w - 4, h - 4);
        setColour(cr, hex(0x2E1A0B));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        return;
    }
    const bool hard = kind == "hard";
    // "hard" gets silver here and a red stamp below; every other kind except "normal" gets gold, a
    // purple stamp and the word EXPERT.
    const Rgb c = hard ? hex(0xC0C6CF) : GOLD;
    cairo_new_path(cr);
    roundedRect(cr, w * 0.04, h * 0.05, w * 0.92, h * 0.9, 14);
    cairo_set_line_width(cr, w * 0.022);
    setColour(cr, darker(c, 0.4));
    // The wide dark stroke keeps the path, and the narrower bright one on top leaves a dark edge
    // of 0.0045 w on both sides.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w * 0.013);
    setColour(cr, c);
    cairo_stroke(cr);
    // Stamp in the corner.
    const double sx = w * 0.86, sy = h * 0.16;
    cairo_save(cr);
    // The stamp and its word are drawn around the origin, so both turn together by about 10
    // degrees clockwise.
    cairo_translate(cr, sx, sy);
    cairo_rotate(cr, 0.18);
    cairo_new_path(cr);
    roundedRect(cr, -w * 0.09, -h * 0.07, w * 0.18, h * 0.14, 8);
    setColour(cr, hard ? hex(0x8E1B22) : hex(0x5E2A84), 0.92);
    cairo_fill_preserve(cr);
    setColour(cr, c);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    TextStyle t;
    t.font = Font::SANS_CONDENSED;
    t.size = h * 0.05;
    t.fill = c;
    drawText(cr, hard ? "HARD" : "EXPERT", boxAround(0, 0, w * 0.16, h * 0.12), t);
    cairo_restore(cr);
}

} // namespace

// Binds each picture name to its painter. A name is the key callers use and its words are read by
// position through job.param, so renaming either changes what the callers must ask for.
void registerItemPainters(PainterMap& map) {
    map["item"] = itemPicture;
    map["container"] = container;
    map["fragment"] = [](const PaintJob& job) {
        glow(job.cr, job.w / 2, job.h / 2, job.w * 0.5, hex(0xFFE082), 0.8);
        cairo_new_path(job.cr);
        cairo_move_to(job.cr, job.w * 0.3, job.h * 0.3);
        // Cairo joins the current point to the start of an arc, so starting from the centre gives
        // a pie slice. The angles 0 to pi / 2 cover the lower right quarter, and the tip lies at
        // 0.3 of both sides.
        cairo_arc(job.cr, job.w * 0.3, job.h * 0.3, job.w * 0.5, 0, M_PI / 2);
        cairo_close_path(job.cr);
        fillVertical(job.cr, 0, job.h, lighter(GOLD, 0.4), GOLD_DARK, 1, true);
        setColour(job.cr, hex(0x5D3A00));
        cairo_set_line_width(job.cr, 4);
        cairo_stroke(job.cr);
    };
    map["cardholder"] = [](const PaintJob& job) {
        woodTray(job.cr, 0, 0, job.w, job.h, *job.rng);
        const bool stock = job.param(0) == "stock";
        const double cw = job.w * (stock ? 0.5 : 0.7);
        // The stock tray moves its narrower recess to the right, where it covers 0.4 w to 0.9 w,
        // to make room for the thin slot at 0.255 w.
        const double cx = stock ? job.w * 0.65 : job.w * 0.51;
        cairo_new_path(job.cr);
        // The recess is 1.4 times as tall as it is wide, whatever the height of the tray. The wide
        // form is 0.98 w tall, so the picture must be taller than that to hold it.
        roundedRect(job.cr, cx - cw / 2, job.h * 0.5 - cw * 0.7, cw, cw * 1.4, cw * 0.08);
        setColour(job.cr, hex(0x1B0E05), 0.6);
        cairo_fill(job.cr);
        if (stock) {
            cairo_new_path(job.cr);
            roundedRect(job.cr, job.w * 0.255, job.h * 0.4, job.w * 0.04, job.h * 0.42, 4);
            setColour(job.cr, hex(0x1B0E05), 0.8);
            cairo_fill(job.cr);
        }
    };
    map["navbar"] = navBar;
    map["topnav"] = topNav;
    map["itembar"] = itemBar;
    map["effectsbase"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        cairo_new_path(cr);
        roundedRect(cr, 3, 3, job.w - 6, job.h - 6, 24);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        leather(cr, 0, 0, job.w, job.h, hex(0x2E3B4E), *job.rng);
        cairo_restore(cr);
        setColour(cr, BRASS);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_new_path(cr);
        roundedRect(cr, job.w * 0.02, job.h * 0.04, job.w * 0.72, job.h * 0.2, job.h * 0.035);
        setColour(cr, hex(0x000000), 0.3);
        cairo_fill(cr);
        // Sockets where the panel shows its three effect icons (0.2 w wide, from 0.15 w in
        // steps of 1.15 icons, at 0.625 h).
        const double icon = job.w * 0.2;
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            // The sockets are centred at 0.15 w, 0.38 w and 0.61 w. If the panel moves its icons,
            // these shares have to change with them.
            ellipsePath(cr, job.w * 0.15 + i * 1.15 * icon, job.h * 0.625, icon * 0.46, icon * 0.46);
            setColour(cr, hex(0x000000), 0.28);
            cairo_fill(cr);
        }
    };
    map["itemslot"] = slotBack;
    map["buybtn"] = [](const PaintJob& job) {
        // The pressed look swaps in darker browns and halves the strength of the pale inner
        // highlight; the shape stays the same, so the button does not jump.
        const bool down = job.param(0) == "down";
        cairo_new_path(job.cr);
        roundedRect(job.cr, 4, 4, job.w - 8, job.h - 8, 18);
        fillVertical(job.cr, 0, job.h, down ? hex(0x7A5230) : hex(0xD9B27A), down ? hex(0x4A2E15) : hex(0x8A5A2B), 1, true);
        cairo_set_line_width(job.cr, 5);
        setColour(job.cr, hex(0x3A2210));
        cairo_stroke(job.cr);
        cairo_new_path(job.cr);
        roundedRect(job.cr, 14, 14, job.w - 28, job.h - 28, 12);
        setColour(job.cr, hex(0xFFF3D6), down ? 0.25 : 0.5);
        cairo_fill(job.cr);
    };
    map["basecolor"] = [](const PaintJob& job) {
        // Gold marks "durable" and light blue any other word. The weak fill and the strong rim use
        // the same path and colour.
        const Rgb c = job.param(0) == "durable" ? GOLD : hex(0x4FC3F7);
        cairo_new_path(job.cr);
        roundedRect(job.cr, 4, 4, job.w - 8, job.h - 8, 18);
        setColour(job.cr, c, 0.35);
        cairo_fill_preserve(job.cr);
        setColour(job.cr, c, 0.9);
        cairo_set_line_width(job.cr, 6);
        cairo_stroke(job.cr);
    };
    map["basenew"] = [](const PaintJob& job) {
        cairo_save(job.cr);
        cairo_translate(job.cr, job.w * 0.78, job.h * 0.16);
        // A turn of about 34 degrees clockwise lays the banner across the upper right corner. Its
        // ends may run past the picture, where they are cut off.
        cairo_rotate(job.cr, 0.6);
        cairo_new_path(job.cr);
        cairo_rectangle(job.cr, -job.w * 0.32, -job.h * 0.07, job.w * 0.64, job.h * 0.14);
        setColour(job.cr, hex(0xD32F2F));
        cairo_fill(job.cr);
        TextStyle t;
        t.font = Font::SANS;
        t.size = job.h * 0.09;
        t.fill = {1, 1, 1};
        drawText(job.cr, "NEW", boxAround(0, 0, job.w * 0.6, job.h * 0.14), t);
        cairo_restore(job.cr);
    };
    map["buyplate"] = [](const PaintJob& job) {
        cairo_new_path(job.cr);
        roundedRect(job.cr, 2, 2, job.w - 4, job.h - 4, job.h * 0.4);
        fillVertical(job.cr, 0, job.h, hex(0x3E2A1A), hex(0x1C110A), 0.9, true);
        setColour(job.cr, BRASS);
        cairo_set_line_width(job.cr, 2.5);
        cairo_stroke(job.cr);
        if (job.param(0) == "diamond") {
            // The icon is placed by the height, so it stays at the left end of the plate however
            // wide the plate is.
            gem(job.cr, job.h * 0.55, job.h * 0.5, job.h * 0.35, hex(0x3FA9F5));
        } else {
            coin(job.cr, job.h * 0.55, job.h * 0.5, job.h * 0.33);
        }
    };
    // Paints either an overlay or a whole slot. The colour and "new" variants return before the
    // brown background is drawn, so they can lie over another picture; the remaining variants
    // share that background.
    map["crateslot"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const std::string st = job.param(0);
        if (st == "color" || st == "color2") {
            const Rgb c = st == "color2" ? GOLD : hex(0x4FC3F7);
            cairo_new_path(cr);
            roundedRect(cr, 6, 6, job.w - 12, job.h - 12, 16);
            setColour(cr, c, 0.3);
            cairo_fill_preserve(cr);
            setColour(cr, c);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            return;
        }
        if (st == "new") {
            cairo_save(cr);
            cairo_translate(cr, job.w * 0.76, job.h * 0.2);
            cairo_rotate(cr, 0.6);
            cairo_new_path(cr);
            cairo_rectangle(cr, -job.w * 0.34, -job.h * 0.08, job.w * 0.68, job.h * 0.16);
            setColour(cr, hex(0xD32F2F));
            cairo_fill(cr);
            TextStyle t;
            t.font = Font::SANS;
            t.size = job.h * 0.1;
            t.fill = {1, 1, 1};
            drawText(cr, "NEW", boxAround(0, 0, job.w * 0.64, job.h * 0.16), t);
            cairo_restore(cr);
            return;
        }
        cairo_new_path(cr);
        roundedRect(cr, 4, 4, job.w - 8, job.h - 8, 16);
        fillVertical(cr, 0, job.h, hex(0x4A3020), hex(0x24150B), 1, true);
        setColour(cr, BRASS);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        if (st == "lock") {
            drawCrate(cr, job.w / 2, job.h * 0.52, job.w * 0.6, false, false, *job.rng);
            cairo_new_path(cr);
            roundedRect(cr, 4, 4, job.w - 8, job.h - 8, 16);
            // The dark veil has to come after the crate and before the padlock, so that the crate
            // looks dimmed and the lock stays bright. The diamond variant uses the same order with
            // a weaker veil.
            cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
            cairo_fill(cr);
            padlock(cr, job.w / 2, job.h * 0.5, job.w * 0.5, hex(0x9E9E9E));
        } else if (st == "diamond") {
            drawCrate(cr, job.w / 2, job.h * 0.52, job.w * 0.6, false, false, *job.rng);
            cairo_new_path(cr);
            roundedRect(cr, 4, 4, job.w - 8, job.h - 8, 16);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
            cairo_fill(cr);
            gem(cr, job.w * 0.3, job.h * 0.5, job.w * 0.16, hex(0x3FA9F5));
        } else if (st == "packed") {
            // A packed slot shows its crate with the lid raised and lit from inside, without a
            // veil.
            drawCrate(cr, job.w / 2, job.h * 0.6, job.w * 0.56, true, true, *job.rng);
        } else {
            cairo_new_path(cr);
            roundedRect(cr, job.w * 0.18, job.h * 0.22, job.w * 0.64, job.h * 0.56, 10);
            const double dash[] = {10, 8};
            // The empty slot gets an outline of 10 units drawn and 8 left out. The dash stays set
            // on the context, so a stroke added after this one would be dashed too.
            cairo_set_dash(cr, dash, 2, 0);
            cairo_set_line_width(cr, 3);
            setColour(cr, hex(0xC9A46A), 0.7);
            cairo_stroke(cr);
        }
    };
    map["storetile"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        cairo_new_path(cr);
        roundedRect(cr, 6, 6, job.w - 12, job.h - 12, 24);
        parchment(cr, 0, 0, job.w, job.h, *job.rng);
        cairo_new_path(cr);
        roundedRect(cr, 6, 6, job.w - 12, job.h - 12, 24);
        setColour(cr, hex(0x6D4C2A));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        ribbon(cr, job.w / 2, job.h * 0.115, job.w * 0.72, job.h * 0.12, hex(0x8E1B22), "");
    };
    map["storeicon"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const std::string k = job.param(0);
        // The width serves as the side for both axes, so this picture is laid out as a square.
        const double s = job.w;
        glow(cr, s / 2, s / 2, s * 0.5, hex(0xFFF3C4), 0.6);
        if (k == "stars") {
            for (int i = 0; i < 5; ++i) {
                cairo_new_path(cr);
                // The five stars form a low arch: the outer ones at 0.5 s, the second and fourth
                // at 0.47 s and the middle one at 0.42 s.
                starPath(cr, s * (0.14 + i * 0.18), s * (0.5 - (i == 2 ? 0.08 : i % 2 ? 0.03 : 0)), s * 0.1, s * 0.045, 5);
                fillVertical(cr, s * 0.3, s * 0.7, lighter(GOLD, 0.4), GOLD_DARK);
            }
        } else if (k == "slots") {
            drawEffectPicture(cr, "slots", s / 2, s / 2, s * 0.95, *job.rng);
        } else if (k == "fb" || k == "friends") {
            cairo_new_path(cr);
            roundedRect(cr, s * 0.15, s * 0.15, s * 0.7, s * 0.7, s * 0.12);
            fillVertical(cr, 0, s, hex(0x5B7BD5), hex(0x2B4590));
            drawGlyph(cr, "friends", s / 2, s * 0.52, s * 0.7, hex(0xFFFFFF));
            // "fb" and "friends" share the blue tile; only "friends" adds the green plus badge
            // over its upper right corner.
            if (k == "friends") {
                cairo_new_path(cr);
                ellipsePath(cr, s * 0.78, s * 0.24, s * 0.14, s * 0.14);
                setColour(cr, hex(0x43A047));
                cairo_fill(cr);
                drawGlyph(cr, "plus", s * 0.78, s * 0.24, s * 0.2, hex(0xFFFFFF));
            }
        } else {
            // Any other word gives the rulebook with a flat dark cap above it, so a misspelt word
            // shows this picture and not an error.
            drawEffectPicture(cr, "rulebook", s / 2, s * 0.55, s * 0.7, *job.rng);
            cairo_new_path(cr);
            polygon(cr, {{s * 0.2, s * 0.28}, {s * 0.5, s * 0.15}, {s * 0.8, s * 0.28}, {s * 0.5, s * 0.4}});
            setColour(cr, hex(0x212121));
            cairo_fill(cr);
        }
    };
    map["signin"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        cairo_new_path(cr);
        roundedRect(cr, 4, 4, job.w - 8, job.h - 8, 30);
        fillVertical(cr, 0, job.h, hex(0x6F8FE0), hex(0x2B4590));
        drawGlyph(cr, "friends", job.w / 2, job.h * 0.55, job.h * 0.8, hex(0xFFFFFF));
        gem(cr, job.w * 0.8, job.h * 0.28, job.h * 0.14, hex(0x3FA9F5));
    };
    map["character"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const double w = job.w, h = job.h;
        // Body and coat.
        cairo_new_path(cr);
        // The coat starts and ends on the lower edge of the picture, so the figure looks cut off
        // by the frame and not floating.
        cairo_move_to(cr, w * 0.12, h);
        cairo_curve_to(cr, w * 0.14, h * 0.62, w * 0.3, h * 0.56, w * 0.5, h * 0.56);
        cairo_curve_to(cr, w * 0.7, h * 0.56, w * 0.86, h * 0.62, w * 0.88, h);
        cairo_close_path(cr);
        fillVertical(cr, h * 0.55, h, hex(0x8D6E4A), hex(0x5A4128));
        cairo_new_path(cr);
        polygon(cr, {{w * 0.42, h * 0.57}, {w * 0.58, h * 0.57}, {w * 0.5, h * 0.75}});
        setColour(cr, hex(0xF5F0E6));
        cairo_fill(cr);
        cairo_new_path(cr);
        polygon(cr, {{w * 0.47, h * 0.6}, {w * 0.53, h * 0.6}, {w * 0.55, h * 0.72}, {w * 0.5, h * 0.76}, {w * 0.45, h * 0.72}});
        setColour(cr, hex(0xB71C1C));
        cairo_fill(cr);
        // Head.
        cairo_new_path(cr);
        // The chin reaches 0.57 h while the coat begins at 0.56 h, so painting the head after the
        // body closes the neck without a gap.
        ellipsePath(cr, w * 0.5, h * 0.42, w * 0.2, h * 0.15);
        fillRadial(cr, w * 0.45, h * 0.38, w * 0.28, hex(0xFFD9B8), hex(0xE0A77E));
        // Moustache, eyes, smile.
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.38, h * 0.47);
        // Both halves meet at w * 0.5, where the second control point falls on the end point. The
        // upper edge there lies at 0.46 h and the lower at 0.48 h, so the moustache is thinnest in
        // the middle but never splits.
        cairo_curve_to(cr, w * 0.44, h * 0.43, w * 0.5, h * 0.46, w * 0.5, h * 0.46);
        cairo_curve_to(cr, w * 0.5, h * 0.46, w * 0.56, h * 0.43, w * 0.62, h * 0.47);
        cairo_curve_to(cr, w * 0.56, h * 0.49, w * 0.5, h * 0.48, w * 0.5, h * 0.48);
        cairo_curve_to(cr, w * 0.5, h * 0.48, w * 0.44, h * 0.49, w * 0.38, h * 0.47);
        setColour(cr, hex(0xEEEEEE));
        cairo_fill(cr);
        // The step of 2 gives just -1 and 1, one eye on each side of the face.
        for (int i = -1; i <= 1; i += 2) {
            cairo_new_path(cr);
            ellipsePath(cr, w * (0.5 + i * 0.08), h * 0.4, w * 0.022, h * 0.02);
            setColour(cr, hex(0x2B1B10));
            cairo_fill(cr);
        }
        // Pith helmet.
        cairo_new_path(cr);
        ellipsePath(cr, w * 0.5, h * 0.32, w * 0.3, h * 0.04);
        setColour(cr, hex(0xD8C9A3));
        cairo_fill(cr);
        cairo_new_path(cr);
        // The dome hides the top of the head, which reaches up to 0.27 h, so the helmet has to
        // follow the face. Its radius is a share of the width although its place is a share of the
        // height.
        cairo_arc(cr, w * 0.5, h * 0.32, w * 0.21, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillVertical(cr, h * 0.2, h * 0.32, hex(0xF1E6C8), hex(0xC9B68A));
        cairo_new_path(cr);
        cairo_rectangle(cr, w * 0.29, h * 0.295, w * 0.42, h * 0.02);
        setColour(cr, hex(0x6D4C2A));
        cairo_fill(cr);
        // A rolled map in his hand.
        cairo_new_path(cr);
        roundedRect(cr, w * 0.64, h * 0.72, w * 0.3, h * 0.07, h * 0.03);
        fillVertical(cr, h * 0.72, h * 0.79, hex(0xF3E2BE), hex(0xC9A46A));
    };
    map["fbboard"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const bool wide = job.param(0) == "wide";
        const int n = wide ? 4 : 2;
        // The photo windows, where the friends' photos lie under the card.
        struct Window {
            // Top left corner and side length of a square window, in picture units.
            double x, y, s;
        };
        std::vector<Window> windows;
        // The side length comes from the height but the wide spacing from the width. At 400 by 100
        // the windows start at x = 10, 110, 210 and 310 and are 49 wide. The wide card must be
        // more than 1.96 times as wide as tall, because overlapping windows would be filled again
        // under even-odd.
        for (int i = 0; i < n; ++i) {
            if (wide)
                windows.push_back({0.025 * job.w + 0.25 * job.w * i, 0.125 * job.h, 0.49 * job.h});
            else
                windows.push_back({0.225 * job.w, (i == 0 ? 0.065 : 0.56) * job.h, 0.35 * job.h});
        }
        // The windows are cut out of the card, so that a photo shows at full strength rather
        // than through the card's tinted fill.
        cairo_new_path(cr);
        roundedRect(cr, 3, 3, job.w - 6, job.h - 6, 18);
        for (const Window& win : windows) {
            cairo_new_sub_path(cr);
            cairo_rectangle(cr, win.x, win.y, win.s, win.s);
        }
        // The rule is read when the fill happens, so it must be set before fillVertical;
        // afterwards it goes back to winding so that later fills behave as usual.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillVertical(cr, 0, job.h, hex(0x3B5998), hex(0x1F3466), 0.92);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_new_path(cr);
        roundedRect(cr, 3, 3, job.w - 6, job.h - 6, 18);
        setColour(cr, BRASS);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (const Window& win : windows) {
            cairo_new_path(cr);
            roundedRect(cr, win.x - 3, win.y - 3, win.s + 6, win.s + 6, 6);
            setColour(cr, GOLD);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    };
    map["fbphoto"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        // There is no cairo_new_path before this rectangle, so the painter expects an empty path
        // on entry.
        cairo_rectangle(cr, 0, 0, job.w, job.h);
        fillVertical(cr, 0, job.h, hex(0xB0BEC5), hex(0x78909C));
        cairo_new_path(cr);
        ellipsePath(cr, job.w / 2, job.h * 0.38, job.w * 0.18, job.w * 0.18);
        // Keeps the head and the shoulders apart, so that one fill paints both without a
        // connecting edge. The shoulders are a half disc standing on the lower edge.
        cairo_new_sub_path(cr);
        cairo_arc(cr, job.w / 2, job.h * 1.0, job.w * 0.36, M_PI, 2 * M_PI);
        setColour(cr, hex(0xECEFF1));
        cairo_fill(cr);
    };
    map["fbframe"] = [](const PaintJob& job) {
        cairo_new_path(job.cr);
        // The inset of 3 is half the line width, so the frame ends exactly at the edge of the
        // picture.
        cairo_rectangle(job.cr, 3, 3, job.w - 6, job.h - 6);
        cairo_set_line_width(job.cr, 6);
        setColour(job.cr, GOLD);
        cairo_stroke(job.cr);
    };
    map["border"] = [](const PaintJob& job) {
        woodPlanks(job.cr, 0, 0, job.w, job.h, hex(0x5C3518), *job.rng, false, job.w);
        // Rivets start one width down and repeat every two widths: 20 by 100 gives y = 20 and 60.
        // The width must be above zero, or y would never advance.
        for (double y = job.w; y < job.h; y += job.w * 2) {
            rivet(job.cr, job.w / 2, y, job.w * 0.22);
        }
    };
    map["listpaper"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, job.w, job.h);
        parchment(cr, 0, 0, job.w, job.h, *job.rng, 0.02);
        if (job.param(0) != "narrow") {
            // Rules every 24th of the height from 0.05 h down give about 23 lines; the "narrow"
            // paper stays blank.
            for (double y = job.h * 0.05; y < job.h; y += job.h / 24) {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, y);
                cairo_line_to(cr, job.w, y);
                cairo_set_line_width(cr, 1.2);
                setColour(cr, hex(0x8AA3C2), 0.35);
                cairo_stroke(cr);
            }
        }
    };
    map["navbase"] = [](const PaintJob& job) {
        // The screen draws the bar 1.4 times as tall as its title row, over the top of the panel
        // below: the band fills the title row and the rest is a soft shadow on the panel.
        constexpr double BAND_SHARE = 1 / 1.4;
        // Rounding puts the lower edge of the band on a whole unit and keeps it sharp: a height of
        // 100 gives 71 and not 71.43.
        const double band = std::round(job.h * BAND_SHARE);
        cairo_t* cr = job.cr;
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, band, job.w, job.h - band);
        cairo_pattern_t* shadow = cairo_pattern_create_linear(0, band, 0, job.h);
        cairo_pattern_add_color_stop_rgba(shadow, 0, 0.1, 0.03, 0.02, 0.45);
        cairo_pattern_add_color_stop_rgba(shadow, 1, 0.1, 0.03, 0.02, 0);
        cairo_set_source(cr, shadow);
        cairo_fill(cr);
        // cairo_set_source holds a reference of its own, so this releases only the painter's
        // reference and the pattern does not leak.
        cairo_pattern_destroy(shadow);
        cairo_new_path(cr);
        roundedRect(cr, 0, 0, job.w, band, 10);
        cairo_save(cr);
        cairo_clip(cr);
        leather(cr, 0, 0, job.w, band, hex(0x6E1F1F), *job.rng);
        cairo_restore(cr);
        cairo_new_path(cr);
        // The brass strip spans the full width without the clip, so it also covers most of the
        // band's rounded lower corners.
        cairo_rectangle(cr, 0, band - 8, job.w, 8);
        setColour(cr, BRASS);
        cairo_fill(cr);
    };
    map["navdown"] = [](const PaintJob& job) {
        cairo_new_path(job.cr);
        roundedRect(job.cr, 0, 0, job.w, job.h, 8);
        fillVertical(job.cr, 0, job.h, hex(0xA34242), hex(0x6E1F1F));
    };
    map["navsep"] = [](const PaintJob& job) {
        // Only the middle 40 percent of the width is painted, which leaves clear space on both
        // sides of the line.
        cairo_rectangle(job.cr, job.w * 0.3, 0, job.w * 0.4, job.h);
        fillVertical(job.cr, 0, job.h, GOLD, GOLD_DARK);
    };
    map["navarrow"] = [](const PaintJob& job) {
        const bool up = job.param(0) == "up";
        cairo_new_path(job.cr);
        // The word "up" puts the tip at the top and any other word puts it at the bottom. The
        // margin of 2 units keeps the corners off the picture's edge.
        if (up) {
            polygon(job.cr, {{job.w / 2, 2}, {job.w - 2, job.h - 2}, {2, job.h - 2}});
        } else {
            polygon(job.cr, {{2, 2}, {job.w - 2, 2}, {job.w / 2, job.h - 2}});
        }
        setColour(job.cr, hex(0xF1E4C9));
        cairo_fill(job.cr);
    };
    map["ownedbase"] = [](const PaintJob& job) {
        cairo_new_path(job.cr);
        roundedRect(job.cr, 2, 2, job.w - 4, job.h - 4, job.h * 0.45);
        fillVertical(job.cr, 0, job.h, hex(0x3E2A1A), hex(0x1C110A), 0.9);
    };
    map["postcard"] = postcard;
    map["scaleicon"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const double s = job.w;
        // Round caps extend each line by half its width, 0.035 s, and soften the ends of the post,
        // beam and foot, which share one stroke.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_new_path(cr);
        cairo_move_to(cr, s / 2, s * 0.15);
        cairo_line_to(cr, s / 2, s * 0.85);
        cairo_move_to(cr, s * 0.15, s * 0.3);
        cairo_line_to(cr, s * 0.85, s * 0.3);
        cairo_move_to(cr, s * 0.3, s * 0.85);
        cairo_line_to(cr, s * 0.7, s * 0.85);
        cairo_set_line_width(cr, s * 0.07);
        setColour(cr, BRASS);
        cairo_stroke(cr);
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            // Angles from 0 to pi give the lower half with y pointing down, so the pans are open
            // at the top. For s = 100 they are centred at x = 18 and 82.
            cairo_arc(cr, s / 2 + side * s * 0.32, s * 0.5, s * 0.14, 0, M_PI);
            cairo_close_path(cr);
            fillVertical(cr, s * 0.5, s * 0.64, lighter(BRASS, 0.4), darker(BRASS, 0.4));
        }
    };
}

} // namespace artgen
