// Playing cards: the 52 faces, the joker, the backs, the crate and chest cards and the chain.
#include "Materials.h"
#include "Painter.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// Paints playing cards and related pictures with cairo, and registerCardPainters enters the
// painters in a map by key. paintFace lays down the body, adds a court panel, an ace or a grid of
// pips, and ends with the corner indices; the joker and the opaque back build on the same body.
// drawCrate and drawChest lie outside the anonymous namespace so that other painters can call
// them. Later strokes cover earlier ones, so the order of calls shapes the picture. The cairo
// context carries path, source and line settings from one helper to the next, and the job's random
// generator is shared too.
constexpr double CORNER_RADIUS = 0.075; // of the card width

// A ten is coded as 't' so that a rank takes one character. The digits fall through to the
// default, which returns any other character unchanged.
std::string rankText(char r) {
    switch (r) {
    case 'a': return "A";
    case 't': return "10";
    case 'j': return "J";
    case 'q': return "Q";
    case 'k': return "K";
    default: return std::string(1, r);
    }
}

// Any character other than 'h' and 'd' counts as black, so an unknown suit does not fail here.
bool isRed(char suit) { return suit == 'h' || suit == 'd'; }

// The outline is inset by 1.5 and stroked 2.5 wide, so its outer edge lies 0.25 inside the picture
// and is not cut off. The stroke reuses the path of the fill, which therefore has to survive
// fillVertical.
void cardBody(cairo_t* cr, double w, double h, const Rgb& top, const Rgb& bottom) {
    const double r = w * CORNER_RADIUS;
    cairo_new_path(cr);
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, r);
    fillVertical(cr, 0, h, top, bottom, 1.0, true);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 0.3, 0.27, 0.22, 0.9);
    cairo_stroke(cr);
}

// Draws the suit round a local origin moved to (cx, cy), so the path and gradient can be given as
// if the pip stood at zero. The restore undoes the move and the turn for the caller.
void pip(cairo_t* cr, char suit, double cx, double cy, double size, bool flipped) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (flipped) {
        // The rotation follows the translation, so the pip turns about its own centre and not
        // about the corner of the card.
        cairo_rotate(cr, M_PI);
    }
    cairo_new_path(cr);
    suitPath(cr, suit, 0, 0, size);
    const Rgb c = isRed(suit) ? CARD_RED : CARD_BLACK;
    fillVertical(cr, -size / 2, size / 2, lighter(c, 0.18), darker(c, 0.15));
    cairo_restore(cr);
}

// Rank and suit in the top-left corner, and the same turned round in the bottom-right. They
// are large so that a card reads at phone size even when the cards overlap.
void cornerIndex(cairo_t* cr, double w, double h, const std::string& rank, char suit, const Rgb& colour) {
    // The second pass moves the origin to the bottom-right corner and makes a half turn, which
    // sends (x, y) to (w - x, h - y). The suit at 0.13w, 0.215h thus appears again at 0.87w,
    // 0.785h without separate coordinates.
    for (int turn = 0; turn < 2; ++turn) {
        cairo_save(cr);
        if (turn == 1) {
            cairo_translate(cr, w, h);
            cairo_rotate(cr, M_PI);
        }
        TextStyle t;
        // Of the texts rankText gives for a card, only "10" has two characters, so it alone takes
        // the condensed face.
        t.font = rank.size() > 1 ? Font::SERIF_CONDENSED : Font::SERIF;
        t.size = w * 0.24;
        t.fill = colour;
        // The index keeps to the margin beside the pips and above its suit: a wide "10" and
        // the tails of J and Q are drawn a little smaller rather than over the edge.
        const double cx = w * 0.13;
        // The box runs from 0.025w to 0.235w, so its middle is 0.13w, the same as cx, and the rank
        // stands centred over its suit. A side pip of size 0.17w centred at 0.37w begins at about
        // 0.285w, clear of the box.
        const Box index = {w * 0.025, h * 0.014, w * 0.21, h * 0.152};
        // The size set above is only the starting value for the fit; the result replaces it before
        // the text is drawn.
        t.size = fitTextSize(cr, rank, t, index);
        drawText(cr, rank, index, t);
        // A suit of zero leaves the corner with the rank alone.
        if (suit != 0) {
            pip(cr, suit, cx, h * 0.215, w * 0.13, false);
        }
        cairo_restore(cr);
    }
}

// Classic pip layouts on a 3 x 7 grid: columns -1, 0, 1 and rows 0 (top) to 6 (bottom).
struct PipPos {
    // Only the sign counts: paintFace puts negative values in the left column, positive ones in
    // the right and zero in the middle.
    int col;
    // Rows are sixths of the height between the top and bottom pips, and rows above 3 are drawn
    // upside down.
    int row;
};

// Each list holds n entries. The seven has a lone middle pip in row 1, and the eight balances it
// with another in row 5. A number outside 2 to 10 gives an empty list, so no pips are drawn and
// nothing fails.
std::vector<PipPos> pipLayout(int n) {
    switch (n) {
    case 2: return {{0, 0}, {0, 6}};
    case 3: return {{0, 0}, {0, 3}, {0, 6}};
    case 4: return {{-1, 0}, {1, 0}, {-1, 6}, {1, 6}};
    case 5: return {{-1, 0}, {1, 0}, {0, 3}, {-1, 6}, {1, 6}};
    case 6: return {{-1, 0}, {1, 0}, {-1, 3}, {1, 3}, {-1, 6}, {1, 6}};
    case 7: return {{-1, 0}, {1, 0}, {0, 1}, {-1, 3}, {1, 3}, {-1, 6}, {1, 6}};
    case 8: return {{-1, 0}, {1, 0}, {0, 1}, {-1, 3}, {1, 3}, {0, 5}, {-1, 6}, {1, 6}};
    case 9: return {{-1, 0}, {1, 0}, {-1, 2}, {1, 2}, {0, 3}, {-1, 4}, {1, 4}, {-1, 6}, {1, 6}};
    case 10: return {{-1, 0}, {1, 0}, {0, 1}, {-1, 2}, {1, 2}, {-1, 4}, {1, 4}, {0, 5}, {-1, 6}, {1, 6}};
    default: return {};
    }
}

// Here s is half the width: the base runs from cx - s to cx + s at cy + 0.45s, and the tallest
// body, the queen's, peaks at cy - 0.75s. The shared gradient spans exactly that height. A kind
// other than 'k' or 'q' gets the cap, but only 'j' gets the feather.
void crown(cairo_t* cr, double cx, double cy, double s, char kind) {
    cairo_new_path(cr);
    if (kind == 'k') { // five-pointed crown
        cairo_move_to(cr, cx - s, cy + s * 0.45);
        cairo_line_to(cr, cx - s, cy - s * 0.35);
        cairo_line_to(cr, cx - s * 0.55, cy + s * 0.05);
        cairo_line_to(cr, cx - s * 0.28, cy - s * 0.6);
        cairo_line_to(cr, cx, cy - s * 0.05);
        cairo_line_to(cr, cx + s * 0.28, cy - s * 0.6);
        cairo_line_to(cr, cx + s * 0.55, cy + s * 0.05);
        cairo_line_to(cr, cx + s, cy - s * 0.35);
        cairo_line_to(cr, cx + s, cy + s * 0.45);
        cairo_close_path(cr);
    } else if (kind == 'q') { // tiara: a low arch with a central point
        cairo_move_to(cr, cx - s, cy + s * 0.45);
        cairo_curve_to(cr, cx - s, cy - s * 0.1, cx - s * 0.4, cy - s * 0.2, cx, cy - s * 0.75);
        cairo_curve_to(cr, cx + s * 0.4, cy - s * 0.2, cx + s, cy - s * 0.1, cx + s, cy + s * 0.45);
        cairo_close_path(cr);
    } else { // jack's cap with a feather
        cairo_move_to(cr, cx - s, cy + s * 0.45);
        cairo_curve_to(cr, cx - s, cy - s * 0.35, cx + s * 0.3, cy - s * 0.55, cx + s, cy + s * 0.1);
        cairo_line_to(cr, cx + s, cy + s * 0.45);
        cairo_close_path(cr);
    }
    fillVertical(cr, cy - s * 0.75, cy + s * 0.45, lighter(GOLD, 0.35), GOLD_DARK, 1.0, true);
    setColour(cr, darker(GOLD_DARK, 0.4));
    cairo_set_line_width(cr, s * 0.07);
    // Round joins keep the outline from running out into long spikes at the sharp points of the
    // king's crown.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (kind == 'j') {
        // The feather starts a new path once the cap is filled and outlined, so it lies over the
        // cap and has no outline of its own. It reaches past cx + s on the right.
        cairo_new_path(cr);
        cairo_move_to(cr, cx + s * 0.2, cy - s * 0.2);
        cairo_curve_to(cr, cx + s * 0.6, cy - s * 1.2, cx + s * 1.3, cy - s * 1.0, cx + s * 1.2, cy - s * 0.55);
        cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.7, cx + s * 0.6, cy - s * 0.5, cx + s * 0.35, cy - s * 0.1);
        cairo_close_path(cr);
        setColour(cr, hex(0x2E7D32));
        cairo_fill(cr);
    }
    // Jewels on the band.
    for (int i = -1; i <= 1; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, cx + i * s * 0.5, cy + s * 0.22, s * 0.11, s * 0.11);
        setColour(cr, i == 0 ? hex(0xC62828) : hex(0x1565C0));
        cairo_fill(cr);
    }
}

// Paints the middle of a court card only; paintFace supplies the body before it and the corner
// indices after it. A rank other than 'k' or 'q' takes the jack's green.
void courtCard(cairo_t* cr, double w, double h, char rank, char suit) {
    const Rgb ink = isRed(suit) ? CARD_RED : CARD_BLACK;
    const Rgb robe = rank == 'k' ? hex(0x7B1F2B) : rank == 'q' ? hex(0x1F3F7B) : hex(0x2F5E2A);
    // The panel covers 0.25w to 0.75w and 0.12h to 0.88h. Equal margins let it map onto itself
    // under the half turn below, and its left edge stays clear of the index box, which ends at
    // 0.235w.
    const double px = w * 0.25, py = h * 0.12, pw = w * 0.5, ph = h * 0.76;
    // Framed panel with a rich colour field.
    cairo_new_path(cr);
    roundedRect(cr, px, py, pw, ph, w * 0.04);
    fillVertical(cr, py, py + ph, lighter(robe, 0.25), darker(robe, 0.35), 1.0, true);
    setColour(cr, GOLD_DARK);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The inset and the line widths are fixed units and not shares of the card, so they look
    // heavier on a small picture.
    roundedRect(cr, px + 6, py + 6, pw - 12, ph - 12, w * 0.03);
    setColour(cr, GOLD, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Mirrored halves, as court cards are: crown and letter top, the same turned below.
    for (int turn = 0; turn < 2; ++turn) {
        cairo_save(cr);
        if (turn == 1) {
            cairo_translate(cr, w, h);
            cairo_rotate(cr, M_PI);
        }
        crown(cr, w / 2, py + ph * 0.12, pw * 0.24, rank);
        TextStyle t;
        t.font = Font::SERIF;
        t.size = w * 0.2;
        t.fill = lighter(GOLD, 0.55);
        t.outline = darker(robe, 0.6);
        t.outlineWidth = 2.5;
        t.shadow = 2;
        // The box is centred at 0.12h + 0.28 * 0.76h, about 0.333h, and ends near 0.416h. It stays
        // in the upper half, so the letter does not run into its turned copy.
        drawText(cr, rankText(rank), boxAround(w / 2, py + ph * 0.28, pw * 0.7, ph * 0.22), t);
        cairo_restore(cr);
    }
    // The suit on a white medallion in the middle.
    cairo_new_path(cr);
    // Drawn after both halves so that the medallion lies on top of them. Its diameter is 0.24w,
    // which leaves a white margin round the pip of size 0.14w.
    ellipsePath(cr, w / 2, h / 2, pw * 0.24, pw * 0.24);
    fillRadial(cr, w / 2, h / 2 - pw * 0.05, pw * 0.26, hex(0xFFFFFF), hex(0xE9E1CC), 1.0, 1.0, true);
    setColour(cr, GOLD_DARK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    pip(cr, suit, w / 2, h / 2, pw * 0.28, false);
    (void)ink;
}

// The first parameter is a rank character followed by a suit character, so "th" is the ten of
// hearts. The at() calls throw for a shorter text instead of reading past its end.
void paintFace(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const char rank = job.param(0).at(0);
    const char suit = job.param(0).at(1);
    const Rgb ink = isRed(suit) ? CARD_RED : CARD_BLACK;
    cardBody(cr, w, h, hex(0xFFFEF8), hex(0xF1EADB));
    if (rank == 'j' || rank == 'q' || rank == 'k') {
        courtCard(cr, w, h, rank, suit);
    } else if (rank == 'a') {
        // One large pip inside a fine ring.
        cairo_new_path(cr);
        ellipsePath(cr, w / 2, h / 2, w * 0.3, w * 0.3);
        setColour(cr, ink, 0.25);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        pip(cr, suit, w / 2, h / 2, w * 0.44, false);
    } else {
        // Only the ten needs its own case; '7' - '0' gives 7. Any other character yields a number
        // without a layout, and the card shows just its corners.
        const int n = rank == 't' ? 10 : rank - '0';
        const double left = w * 0.37, right = w * 0.63, top = h * 0.22, bottom = h * 0.78;
        // Nine and ten have four pips in each side column, two rows or about 0.187h apart, where
        // the others have at least three rows or 0.28h between them. The smaller size keeps the
        // closer pips apart.
        const double size = w * (n >= 9 ? 0.15 : 0.17);
        for (const PipPos& p : pipLayout(n)) {
            const double x = p.col < 0 ? left : p.col > 0 ? right : w / 2;
            // Row 0 lies at 0.22h, row 3 at 0.22h + 0.56h * 3 / 6 = 0.5h and row 6 at 0.78h, so
            // the grid is centred on the card.
            const double y = top + (bottom - top) * p.row / 6.0;
            // The middle row stays upright; rows 4 to 6 are turned, so the lower half reads from
            // the other end.
            pip(cr, suit, x, y, size, p.row > 3);
        }
    }
    cornerIndex(cr, w, h, rankText(rank), suit, ink);
}

// cy is the line where the horns meet the band, and s is the sideways reach of the outer horns.
// The middle horn rises a little higher, to 1.05s above cy.
void jesterHat(cairo_t* cr, double cx, double cy, double s) {
    const Rgb colours[] = {hex(0xC62828), hex(0x6A1B9A), hex(0x2E7D32)};
    // Horn tips as offsets from (cx, cy) in units of s. Negative y is upwards.
    const double tips[3][2] = {{-1.0, -0.55}, {0.0, -1.05}, {1.0, -0.55}};
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // Each horn has a foot 0.35s wide, and the feet adjoin: -0.55s to -0.2s, then to 0.15s,
        // then to 0.5s. One curve climbs to the tip and a second returns to the other end of the
        // foot.
        cairo_move_to(cr, cx - s * 0.55 + i * s * 0.35, cy);
        cairo_curve_to(cr, cx + tips[i][0] * s * 0.3, cy - s * 0.3, cx + tips[i][0] * s * 0.6, cy + tips[i][1] * s * 0.6,
                       cx + tips[i][0] * s, cy + tips[i][1] * s);
        cairo_curve_to(cr, cx + tips[i][0] * s * 0.5, cy + tips[i][1] * s * 0.3, cx + tips[i][0] * s * 0.1,
                       cy - s * 0.2, cx - s * 0.2 + i * s * 0.35, cy);
        cairo_close_path(cr);
        fillVertical(cr, cy - s, cy, lighter(colours[i], 0.25), darker(colours[i], 0.2), 1.0, true);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_new_path(cr);
        ellipsePath(cr, cx + tips[i][0] * s, cy + tips[i][1] * s, s * 0.11, s * 0.11);
        fillRadial(cr, cx + tips[i][0] * s - s * 0.03, cy + tips[i][1] * s - s * 0.03, s * 0.14, lighter(GOLD, 0.6),
                   GOLD_DARK);
    }
    // Band.
    cairo_new_path(cr);
    // The band comes last and runs from -0.65s to 0.65s, wider than the row of feet, so it hides
    // their lower ends.
    roundedRect(cr, cx - s * 0.65, cy - s * 0.05, s * 1.3, s * 0.28, s * 0.1);
    fillVertical(cr, cy - s * 0.05, cy + s * 0.23, lighter(GOLD, 0.3), GOLD_DARK);
}

void paintJoker(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    cardBody(cr, w, h, hex(0xFFFEF8), hex(0xF1EADB));
    // Starburst behind the hat, kept inside the card's border.
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, w * 0.03, w * 0.03, w - w * 0.06, h - w * 0.06, w * CORNER_RADIUS * 0.8);
    // The rays are 0.5w long and would reach the card's side edges; the clip holds them inside the
    // border until the restore lifts it.
    cairo_clip(cr);
    for (int i = 0; i < 16; ++i) {
        // Sixteen rays stand 22.5 degrees apart. Each is 0.18 radians wide, about 10 degrees, so
        // the gaps are slightly wider than the rays.
        const double a = i * M_PI / 8;
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2, h * 0.5);
        cairo_line_to(cr, w / 2 + w * 0.5 * std::cos(a - 0.09), h * 0.5 + w * 0.5 * std::sin(a - 0.09));
        cairo_line_to(cr, w / 2 + w * 0.5 * std::cos(a + 0.09), h * 0.5 + w * 0.5 * std::sin(a + 0.09));
        cairo_close_path(cr);
        setColour(cr, GOLD, 0.25);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    jesterHat(cr, w / 2, h * 0.55, w * 0.3);
    TextStyle t;
    t.font = Font::SERIF;
    t.size = w * 0.16;
    t.fill = hex(0x6A1B9A);
    // Between the two columns of small letters down the sides.
    const Box word = boxAround(w / 2, h * 0.76, w * 0.6, h * 0.13);
    // The word's box spans 0.2w to 0.8w, while the letter columns end at 0.17w and begin again at
    // 0.83w. Fitting the size keeps the word between them.
    t.size = fitTextSize(cr, "JOKER", t, word);
    drawText(cr, "JOKER", word, t);
    for (int turn = 0; turn < 2; ++turn) {
        cairo_save(cr);
        if (turn == 1) {
            cairo_translate(cr, w, h);
            cairo_rotate(cr, M_PI);
        }
        cairo_new_path(cr);
        starPath(cr, w * 0.12, h * 0.1, w * 0.09, w * 0.04, 5);
        fillVertical(cr, 0, h * 0.2, hex(0xE53935), hex(0x8E24AA));
        TextStyle small;
        small.font = Font::SANS_CONDENSED;
        small.size = w * 0.085;
        small.fill = hex(0x6A1B9A);
        const char* letters = "JOKER";
        for (int i = 0; i < 5; ++i) {
            // The letters step by 0.09w, the height of their boxes, so they stack without
            // overlapping. Only the start depends on the height; the length of the column follows
            // the width.
            drawText(cr, std::string(1, letters[i]), boxAround(w * 0.12, h * 0.2 + i * w * 0.09, w * 0.1, w * 0.09), small);
        }
        cairo_restore(cr);
    }
}

// A compass rose: the emblem of the game, on backs and elsewhere.
void compassRose(cairo_t* cr, double cx, double cy, double r, const Rgb& light, const Rgb& dark) {
    for (int i = 0; i < 8; ++i) {
        // The arms are 45 degrees apart, and the first points up because y grows downwards. Even
        // arms have the full length r and the diagonals 0.6r.
        const double a = i * M_PI / 4 - M_PI / 2;
        const double len = (i % 2 == 0) ? r : r * 0.6;
        const double side = r * 0.16;
        for (int half = 0; half < 2; ++half) {
            // Each arm is two triangles that share its centre line. One side is light and the
            // other dark, which makes the arm look folded.
            const double sa = a + (half == 0 ? M_PI / 2 : -M_PI / 2);
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + len * std::cos(a), cy + len * std::sin(a));
            cairo_line_to(cr, cx + side * std::cos(sa), cy + side * std::sin(sa));
            cairo_close_path(cr);
            setColour(cr, half == 0 ? light : dark);
            cairo_fill(cr);
        }
    }
    cairo_new_path(cr);
    // The ring at 0.7r passes outside the diagonals and crosses the four long arms.
    ellipsePath(cr, cx, cy, r * 0.7, r * 0.7);
    setColour(cr, light, 0.8);
    cairo_set_line_width(cr, r * 0.04);
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, r * 0.12, r * 0.12);
    setColour(cr, light);
    cairo_fill(cr);
}

// The parameter "precog" gives a translucent overlay and returns early; any other value gives the
// opaque red back.
void paintBack(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const bool precog = job.param(0) == "precog";
    const double r = w * CORNER_RADIUS;
    if (precog) {
        // A veil: the card under it must still be read, so the middle stays mostly clear.
        const double rim = w * 0.025;
        cairo_new_path(cr);
        // Insetting by half the rim and stroking with the full rim puts the outer edge of the line
        // exactly on the picture's edge.
        roundedRect(cr, rim / 2, rim / 2, w - rim, h - rim, r);
        // Opacity is 0.12 out to 0.25w from the centre and climbs to 0.6 at 0.62h, so the tint
        // gathers towards the corners.
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, w * 0.25, w / 2, h / 2, h * 0.62);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.45, 0.2, 0.75, 0.12);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.05, 0.55, 0.6);
        fillWith(cr, p, true);
        cairo_set_line_width(cr, rim);
        cairo_set_source_rgba(cr, 0.75, 0.5, 1.0, 0.95);
        cairo_stroke(cr);
        cairo_new_path(cr);
        roundedRect(cr, 9, 9, w - 18, h - 18, r * 0.7);
        cairo_set_line_width(cr, 2);
        cairo_set_source_rgba(cr, 0.9, 0.8, 1.0, 0.8);
        cairo_stroke(cr);
        // The all-seeing eye at the top.
        const double ex = w / 2, ey = h * 0.09;
        cairo_new_path(cr);
        cairo_move_to(cr, ex - w * 0.16, ey);
        cairo_curve_to(cr, ex - w * 0.06, ey - w * 0.09, ex + w * 0.06, ey - w * 0.09, ex + w * 0.16, ey);
        cairo_curve_to(cr, ex + w * 0.06, ey + w * 0.09, ex - w * 0.06, ey + w * 0.09, ex - w * 0.16, ey);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.95, 0.9, 1, 0.95);
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipsePath(cr, ex, ey, w * 0.045, w * 0.045);
        cairo_set_source_rgba(cr, 0.4, 0.1, 0.7, 1);
        cairo_fill(cr);
        // Fourteen is the number of attempts, not of stars. Both coordinates are drawn before the
        // test, so a rejected star uses up as many random numbers as a painted one.
        for (int i = 0; i < 14; ++i) {
            const double sx = job.rng->range(0.1, 0.9) * w;
            const double sy = job.rng->range(0.05, 0.95) * h;
            // Both conditions must hold, so only the central box from 0.22w to 0.78w and 0.2h to
            // 0.8h stays free of stars.
            if (std::fabs(sx - w / 2) < w * 0.28 && std::fabs(sy - h / 2) < h * 0.3) {
                continue;
            }
            cairo_new_path(cr);
            starPath(cr, sx, sy, w * 0.025, w * 0.008, 4);
            cairo_set_source_rgba(cr, 1, 0.95, 1, 0.85);
            cairo_fill(cr);
        }
        // Leaving here matters: the body painted below is opaque and would cover the veil.
        return;
    }
    const Rgb red = hex(0x8E1B22);
    cardBody(cr, w, h, lighter(red, 0.1), darker(red, 0.25));
    // Gold border and a lattice inside it.
    const double m = w * 0.07;
    cairo_new_path(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r * 0.6);
    setColour(cr, GOLD, 0.95);
    cairo_set_line_width(cr, 3);
    // Keeping the path lets the same rounded rectangle serve as the clip for the lattice.
    // cairo_clip then clears it, so the diagonals start from an empty path.
    cairo_stroke_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.6);
    const double step = w * 0.09;
    // Each diagonal moves h sideways over the full height, so the starts begin at -h; the line
    // from (-h, 0) just reaches the bottom-left corner. All the lines go into one path and one
    // stroke, so their crossings do not turn denser at partial opacity.
    for (double d = -h; d < w + h; d += step) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d, h);
        cairo_line_to(cr, d + h, 0);
    }
    setColour(cr, lighter(red, 0.3), 0.55);
    cairo_stroke(cr);
    for (double y = m; y < h; y += step) {
        for (double x = m; x < w; x += step) {
            cairo_new_path(cr);
            ellipsePath(cr, x, y, 1.6, 1.6);
            setColour(cr, GOLD, 0.5);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // Central medallion with the compass rose.
    cairo_new_path(cr);
    ellipsePath(cr, w / 2, h / 2, w * 0.3, w * 0.3);
    fillRadial(cr, w / 2, h / 2, w * 0.3, lighter(red, 0.2), darker(red, 0.4), 1.0, 1.0, true);
    setColour(cr, GOLD);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    compassRose(cr, w / 2, h / 2, w * 0.26, lighter(GOLD, 0.3), GOLD_DARK);
}

// Shared ground of the crate and chest cards. The texture takes the random generator, so this call
// comes before the object in both painters and a changed order would alter the grain.
void parchmentCard(cairo_t* cr, double w, double h, Rng& rng) {
    cardBody(cr, w, h, hex(0xF6E7C4), hex(0xE2C994));
    cairo_new_path(cr);
    roundedRect(cr, 10, 10, w - 20, h - 20, w * 0.05);
    parchment(cr, 10, 10, w - 20, h - 20, rng, 0.05);
    cairo_new_path(cr);
    // The outline is traced afresh for the border, so the stroke does not depend on what the
    // texture call does to the path.
    roundedRect(cr, 10, 10, w - 20, h - 20, w * 0.05);
    setColour(cr, GOLD_DARK, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

} // namespace

// Used by the item, map and inventory painters as well.
void drawCrate(cairo_t* cr, double cx, double cy, double s, bool lidOpen, bool glowInside, Rng& rng);
void drawChest(cairo_t* cr, double cx, double cy, double s, bool lidOpen, bool glowInside, Rng& rng);

// Works from back to front: shadow, inside, glow, lid, then the front boards that cover the lower
// edges. s is the width of the box, and glowInside has an effect only when the lid is open.
void drawCrate(cairo_t* cr, double cx, double cy, double s, bool lidOpen, bool glowInside, Rng& rng) {
    const Rgb wood = hex(0xA86B32);
    const double w = s, h = s * 0.78;
    // An open crate sits 0.1s lower to make room for the lid. With s = 100 and cy = 100 the top
    // edge is at 61 when closed and at 71 when open.
    const double x = cx - w / 2, y = cy - h / 2 + (lidOpen ? s * 0.1 : 0);
    // Shadow.
    cairo_new_path(cr);
    ellipsePath(cr, cx, y + h + s * 0.02, w * 0.55, s * 0.06);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    if (lidOpen) {
        // Inside of the box, seen over the front edge.
        cairo_new_path(cr);
        // The back edge is 84% as wide as the front one, which gives the opening its depth.
        polygon(cr, {{x, y}, {x + w, y}, {x + w * 0.92, y - s * 0.12}, {x + w * 0.08, y - s * 0.12}});
        setColour(cr, darker(wood, 0.6));
        cairo_fill(cr);
        if (glowInside) {
            glow(cr, cx, y - s * 0.05, s * 0.55, hex(0xFFE082), 0.9);
        }
        // Lid tilted back.
        cairo_save(cr);
        // The origin moves to the middle of the back edge first, so the lid tilts about that
        // point.
        cairo_translate(cr, cx, y - s * 0.12);
        cairo_rotate(cr, -0.25);
        woodPlanks(cr, -w * 0.5, -s * 0.42, w, s * 0.36, wood, rng, true, s * 0.12);
        cairo_new_path(cr);
        cairo_rectangle(cr, -w * 0.5, -s * 0.42, w, s * 0.36);
        setColour(cr, darker(wood, 0.6));
        cairo_set_line_width(cr, s * 0.02);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    woodPlanks(cr, x, y, w, h, wood, rng, true, h / 4);
    // Frame boards and the diagonal brace.
    const double b = s * 0.09;
    setColour(cr, darker(wood, 0.15));
    // The four boards share one path and one fill. No cairo_new_path comes before them, so
    // woodPlanks has to leave the path empty.
    cairo_rectangle(cr, x, y, w, b);
    cairo_rectangle(cr, x, y + h - b, w, b);
    cairo_rectangle(cr, x, y, b, h);
    cairo_rectangle(cr, x + w - b, y, b, h);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The brace runs from bottom left to top right, and its ends are cut to meet the inner corners
    // of the frame.
    polygon(cr, {{x + b, y + h - b * 1.6}, {x + b * 1.6, y + h - b}, {x + w - b, y + b * 1.6}, {x + w - b * 1.6, y + b}});
    setColour(cr, darker(wood, 0.1));
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, h);
    setColour(cr, darker(wood, 0.65));
    cairo_set_line_width(cr, s * 0.02);
    cairo_stroke(cr);
    for (double rx : {x + b / 2, x + w - b / 2}) {
        for (double ry : {y + b / 2, y + h - b / 2}) {
            rivet(cr, rx, ry, s * 0.025);
        }
    }
}

// s is the width and the body is half as high, running from cy - 0.1s to cy + 0.4s so that the lid
// fits above. As with the crate, glowInside counts only with an open lid, and the coins then take
// extra numbers from the generator.
void drawChest(cairo_t* cr, double cx, double cy, double s, bool lidOpen, bool glowInside, Rng& rng) {
    const Rgb wood = hex(0x7A3F1E);
    const double w = s, h = s * 0.5;
    const double x = cx - w / 2, y = cy - h * 0.2;
    cairo_new_path(cr);
    ellipsePath(cr, cx, y + h + s * 0.02, w * 0.55, s * 0.06);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    if (lidOpen) {
        cairo_new_path(cr);
        polygon(cr, {{x, y}, {x + w, y}, {x + w * 0.95, y - s * 0.08}, {x + w * 0.05, y - s * 0.08}});
        setColour(cr, darker(wood, 0.65));
        cairo_fill(cr);
        if (glowInside) {
            glow(cr, cx, y - s * 0.05, s * 0.6, hex(0xFFD54F), 0.95);
            for (int i = 0; i < 7; ++i) {
                // Coins lie at most 0.07s above the rim. They are painted before the front planks,
                // which hide their lower parts and make them seem to lie inside.
                coin(cr, cx + rng.range(-0.35, 0.35) * w, y - s * rng.range(0.0, 0.07), s * 0.05, rng.range(0.5, 1));
            }
        }
        // Lid standing open behind.
        cairo_new_path(cr);
        cairo_move_to(cr, x + w * 0.03, y - s * 0.08);
        cairo_line_to(cr, x + w * 0.08, y - s * 0.48);
        cairo_curve_to(cr, x + w * 0.3, y - s * 0.6, x + w * 0.7, y - s * 0.6, x + w * 0.92, y - s * 0.48);
        cairo_line_to(cr, x + w * 0.97, y - s * 0.08);
        cairo_close_path(cr);
        fillVertical(cr, y - s * 0.6, y, lighter(wood, 0.2), darker(wood, 0.3), 1.0, true);
        setColour(cr, darker(wood, 0.7));
        cairo_set_line_width(cr, s * 0.015);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        // A curve with both control points 0.3s above its ends rises three quarters of that,
        // 0.225s, so the lid stays within the gradient that starts at 0.25s.
        cairo_curve_to(cr, x + w * 0.05, y - s * 0.3, x + w * 0.95, y - s * 0.3, x + w, y);
        cairo_close_path(cr);
        fillVertical(cr, y - s * 0.25, y, lighter(wood, 0.25), darker(wood, 0.1), 1.0, true);
        setColour(cr, darker(wood, 0.7));
        cairo_set_line_width(cr, s * 0.015);
        cairo_stroke(cr);
    }
    woodPlanks(cr, x, y, w, h, wood, rng, false, w / 6);
    cairo_rectangle(cr, x, y, w, h);
    setColour(cr, darker(wood, 0.7));
    cairo_set_line_width(cr, s * 0.015);
    cairo_stroke(cr);
    // Gold bands and lock plate.
    for (double bx : {x + w * 0.12, x + w * 0.82}) {
        // The bands cover 0.12w to 0.18w and 0.82w to 0.88w, at equal distances from the two ends.
        cairo_rectangle(cr, bx, y, w * 0.06, h);
        fillVertical(cr, y, y + h, lighter(GOLD, 0.3), GOLD_DARK);
    }
    cairo_rectangle(cr, x, y, w, s * 0.04);
    fillVertical(cr, y, y + s * 0.04, lighter(GOLD, 0.3), GOLD_DARK);
    cairo_new_path(cr);
    // The plate starts 0.02s above the rim, so it overlaps the seam between lid and body.
    roundedRect(cr, cx - w * 0.07, y - s * 0.02, w * 0.14, h * 0.5, s * 0.02);
    fillVertical(cr, y, y + h * 0.5, lighter(GOLD, 0.4), GOLD_DARK);
    cairo_new_path(cr);
    ellipsePath(cr, cx, y + h * 0.2, s * 0.018, s * 0.018);
    cairo_rectangle(cr, cx - s * 0.007, y + h * 0.2, s * 0.014, h * 0.14);
    setColour(cr, hex(0x2B1A0E));
    cairo_fill(cr);
}

// Each entry takes a PaintJob and draws straight into its context. The entries for crate, chest
// and chain are small enough to be written in place.
void registerCardPainters(PainterMap& map) {
    map["card"] = paintFace;
    map["joker"] = paintJoker;
    map["cardback"] = paintBack;
    map["cardcrate"] = [](const PaintJob& job) {
        parchmentCard(job.cr, job.w, job.h, *job.rng);
        drawCrate(job.cr, job.w / 2, job.h * 0.5, job.w * 0.66, false, false, *job.rng);
        TextStyle t;
        t.font = Font::SERIF_CONDENSED;
        t.size = job.w * 0.1;
        t.fill = INK;
        drawText(job.cr, "SUPPLY CRATE", boxAround(job.w / 2, job.h * 0.85, job.w * 0.84, job.h * 0.09), t);
    };
    map["cardchest"] = [](const PaintJob& job) {
        parchmentCard(job.cr, job.w, job.h, *job.rng);
        // The halo is painted before the chest so that it shines from behind. The chest itself is
        // closed, hence both flags are false.
        glow(job.cr, job.w / 2, job.h * 0.5, job.w * 0.45, GOLD, 0.4);
        drawChest(job.cr, job.w / 2, job.h * 0.5, job.w * 0.7, false, false, *job.rng);
        TextStyle t;
        t.font = Font::SERIF_CONDENSED;
        t.size = job.w * 0.1;
        t.fill = INK;
        drawText(job.cr, "TREASURE", boxAround(job.w / 2, job.h * 0.85, job.w * 0.84, job.h * 0.09), t);
    };
    map["chain"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const double w = job.w, h = job.h;
        const double link = w * 0.11;
        // The two passes give crossing diagonals, one from the top left and one from the top
        // right. Both start and end outside the picture, so no loose chain end shows.
        for (int d = 0; d < 2; ++d) {
            const double x0 = d == 0 ? -w * 0.05 : w * 1.05;
            const double x1 = d == 0 ? w * 1.05 : -w * 0.05;
            // For a 250 by 350 picture the diagonal is about 430 and the spacing 23.4, so n is 18
            // and 19 links are drawn. The diagonal is at least w, so n is at least 10 and the
            // division by n below cannot be by zero.
            const int n = static_cast<int>(std::hypot(w, h) / (link * 0.85));
            for (int i = 0; i <= n; ++i) {
                const double t = static_cast<double>(i) / n;
                const double x = x0 + (x1 - x0) * t;
                const double y = -h * 0.02 + h * 1.04 * t;
                cairo_save(cr);
                cairo_translate(cr, x, y);
                // On the second diagonal x1 - x0 is negative, and atan2 then gives an angle beyond
                // 90 degrees, which tilts the links the other way.
                cairo_rotate(cr, std::atan2(h, x1 - x0) + (i % 2 == 0 ? 0 : 0.0));
                cairo_new_path(cr);
                // Broad and narrow ovals alternate, as links of a chain do when every second one
                // is seen edge on.
                if (i % 2 == 0) {
                    ellipsePath(cr, 0, 0, link * 0.62, link * 0.34);
                } else {
                    ellipsePath(cr, 0, 0, link * 0.62, link * 0.12);
                }
                cairo_set_line_width(cr, link * 0.2);
                cairo_set_source_rgba(cr, 0.1, 0.1, 0.12, 0.9);
                // The same oval is stroked twice. The narrower grey line leaves a dark rim of
                // 0.035 link on each side.
                cairo_stroke_preserve(cr);
                cairo_set_line_width(cr, link * 0.13);
                setColour(cr, hex(0x9EA7B3));
                cairo_stroke(cr);
                cairo_restore(cr);
            }
        }
        // Both chains pass through the centre at t = 0.5, and the padlock is drawn last to cover
        // the crossing.
        padlock(cr, w / 2, h / 2, w * 0.32, hex(0x8D6E63));
    };
}

} // namespace artgen
