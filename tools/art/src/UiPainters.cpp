// Buttons, bars, panels and dialog pieces.
#include "Materials.h"
#include "Painter.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Draws interface art with cairo and files each drawing routine under a string key in a painter
// map. Registration only stores the routines; drawing happens later, when one is called with a job
// that carries the cairo context, the target width and height, text parameters and, for the
// textured pieces, a random generator. Painters size their shapes from the job and choose colour
// or pressed, disabled and on states by comparing parameters with exact strings. Layers go from
// back to front, usually shadow, body, rim, then glyph or text, so the order of calls decides what
// stays visible. Several button painters share one pill routine.
void drawGlyph(cairo_t* cr, const std::string& glyph, double cx, double cy, double s, const Rgb& c);

namespace {

// The match is exact and case-sensitive. An unknown or empty name gets the tan colour at the end
// instead of failing, so a misspelt name still draws a button.
Rgb buttonColour(const std::string& name) {
    if (name == "orange") return hex(0xE67E22);
    if (name == "blue") return hex(0x3B5998);
    if (name == "grey") return hex(0x8A8F98);
    if (name == "green") return hex(0x3E9B3A);
    if (name == "red") return hex(0xC0392B);
    return hex(0xB08D57);
}

// A raised pill button; pressed ones sit lower and darker, disabled ones are grey and flat.
void pillButton(const PaintJob& job, const Rgb& base, const std::string& state) {
    // A state that matches none of the pressed or disabled words draws the raised look, so "up"
    // needs no test of its own. Disabled replaces the base colour altogether.
    cairo_t* cr = job.cr;
    const bool down = state == "down" || state == "pressed";
    const bool off = state == "disable" || state == "disabled";
    const Rgb c = off ? hex(0x8C8C8C) : down ? darker(base, 0.18) : base;
    // The press is a downward shift of 6% of the height. With a height of 100 the raised face
    // spans y 2 to 90 and its shadow shows below it down to 98; the pressed face spans 8 to 96.
    const double inset = down ? job.h * 0.06 : 0;
    // Drop shadow, which the pressed button covers.
    if (!down) {
        cairo_new_path(cr);
        roundedRect(cr, 2, job.h * 0.08, job.w - 4, job.h * 0.9, job.h * 0.42);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
    }
    bevelPanel(cr, 2, 2 + inset, job.w - 4, job.h * 0.9 - 2, job.h * 0.42, c, std::max(2.0, job.h * 0.04), down);
    cairo_new_path(cr);
    // The gold line takes the same inset as the face, so both move together when pressed.
    roundedRect(cr, job.h * 0.08, job.h * 0.08 + inset, job.w - job.h * 0.16, job.h * 0.74 - 2, job.h * 0.34);
    setColour(cr, off ? hex(0xDDDDDD) : lighter(GOLD, 0.2), off ? 0.4 : 0.8);
    cairo_set_line_width(cr, std::max(1.5, job.h * 0.025));
    cairo_stroke(cr);
}

// Parameter 0 selects the blue body and the glyph when it is "fb"; anything else gives a plain
// brown button. Parameter 1 is the state. The radius comes from the width alone, while the centre
// uses both dimensions.
void circleButton(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const bool fb = job.param(0) == "fb";
    const std::string state = job.param(1);
    const bool down = state == "pressed";
    const bool off = state == "disabled";
    const double cx = job.w / 2, cy = job.h / 2, r = job.w * 0.46;
    const Rgb body = off ? hex(0x7D7D7D) : fb ? hex(0x3B5998) : hex(0x8B5A2B);
    cairo_new_path(cr);
    // The shadow has the ring's radius but sits 6% of it lower, so only a crescent shows once the
    // ring is painted over it. At 100 by 100 the radius is 46 and the shadow ends at y 98.76, just
    // inside the image.
    ellipsePath(cr, cx, cy + r * 0.06, r, r);
    cairo_set_source_rgba(cr, 0, 0, 0, down ? 0.15 : 0.4);
    cairo_fill(cr);
    // Brass ring.
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, r, r);
    fillVertical(cr, cy - r, cy + r, off ? hex(0xBBBBBB) : lighter(BRASS, 0.5), off ? hex(0x666666) : darker(BRASS, 0.45));
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy + (down ? r * 0.04 : 0), r * 0.8, r * 0.8);
    // Raised, the gradient runs from light at the top to dark at the bottom. Pressed, the darker
    // end is at the top, which makes the disc look hollow.
    fillVertical(cr, cy - r, cy + r, down ? darker(body, 0.3) : lighter(body, 0.3), down ? darker(body, 0.1) : darker(body, 0.35));
    if (!down) {
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy - r * 0.35, r * 0.6, r * 0.35);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_fill(cr);
    }
    if (fb) {
        // The glyph repeats the disc's pressed shift of 4% of the radius; change both together or
        // the glyph slides off centre.
        drawGlyph(cr, "friends", cx, cy + (down ? r * 0.04 : 0), r * 1.0, off ? hex(0xCCCCCC) : hex(0xFFFFFF));
    }
}

} // namespace

// Each entry is a function or a lambda without captures, so nothing stored here depends on this
// call's locals. Assigning to a key that already exists replaces its painter.
void registerUiPainters(PainterMap& map) {
    map["circlebtn"] = circleButton;
    map["dialogbtn"] = [](const PaintJob& job) { pillButton(job, buttonColour(job.param(0)), job.param(1)); };
    map["playbtn"] = [](const PaintJob& job) { pillButton(job, buttonColour("green"), job.param(0)); };
    map["gobtn"] = [](const PaintJob& job) {
        // One parameter carries both colour and state. "red" means a red button in the raised
        // state, while any other value is passed on as the state of a green one: "down" gives
        // green and pressed.
        pillButton(job, buttonColour(job.param(0) == "red" ? "red" : "green"), job.param(0) == "red" ? "up" : job.param(0));
    };
    map["equipbtn"] = [](const PaintJob& job) {
        pillButton(job, buttonColour("green"), job.param(0));
        // Matches the pill's 6% inset for "down", so the glyph sinks with the face: 6 units at a
        // height of 100.
        const double down = job.param(0) == "down" ? job.h * 0.06 : 0;
        drawGlyph(job.cr, "equip", job.w * 0.5, job.h * 0.45 + down, job.h * 0.6,
                  job.param(0) == "disable" ? hex(0xDDDDDD) : hex(0xFFFFFF));
    };
    map["kitbutton"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const bool down = job.param(0) == "down";
        const double s = job.w;
        const double off = down ? s * 0.04 : 0;
        // Strap handle above the kit, then the shadow and the kit itself.
        cairo_new_path(cr);
        // With y pointing down, the sweep from pi to 2 pi is the upper half circle. Its ends lie
        // at 0.20 of the width and the panel starts at 0.18, so the panel drawn later hides them.
        cairo_arc(cr, s * 0.48, s * 0.2 + off, s * 0.14, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, s * 0.05);
        setColour(cr, hex(0x4E2A10));
        cairo_stroke(cr);
        cairo_new_path(cr);
        // The shadow stays put while the panel moves down by 4% of the width. Pressing thus cuts
        // the vertical gap between them from 6% to 2%.
        roundedRect(cr, s * 0.08, s * 0.24, s * 0.84, s * 0.72, s * 0.12);
        cairo_set_source_rgba(cr, 0, 0, 0, down ? 0.15 : 0.35);
        cairo_fill(cr);
        bevelPanel(cr, s * 0.06, s * 0.18 + off, s * 0.84, s * 0.72, s * 0.12, down ? hex(0x8E2A1E) : hex(0xB7412E),
                   s * 0.017, down);
        TextStyle t;
        t.font = Font::SANS;
        t.size = s * 0.32;
        t.fill = {1, 1, 1};
        t.outline = hex(0x4A0E06);
        t.outlineWidth = s * 0.017;
        drawText(cr, "+5", boxAround(s * 0.48, s * 0.49 + off, s * 0.76, s * 0.34), t);
        // The style is reused for the smaller caption; font, fill and outline colour carry over,
        // and the outline is halved to suit the smaller letters.
        t.size = s * 0.12;
        t.outlineWidth = s * 0.0085;
        drawText(cr, "CARDS", boxAround(s * 0.48, s * 0.74 + off, s * 0.76, s * 0.14), t);
    };
    map["switch"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const bool on = job.param(0) == "on";
        const double w = job.w, h = job.h;
        cairo_new_path(cr);
        roundedRect(cr, 2, 4, w - 4, h - 8, (h - 8) / 2);
        // The final true keeps the path alive after the fill, so the stroke below can outline the
        // same shape.
        fillVertical(cr, 4, h - 4, on ? hex(0x2E7D32) : hex(0x6D6D6D), on ? hex(0x66BB6A) : hex(0xA0A0A0), 1.0, true);
        cairo_set_line_width(cr, 3);
        setColour(cr, hex(0x3E2A14));
        cairo_stroke(cr);
        TextStyle t;
        t.font = Font::SANS;
        t.size = h * 0.36;
        t.fill = {1, 1, 1};
        // The label takes the half opposite the knob. At 200 by 80 and on, its box spans x 22 to
        // 110 and the knob starts at 128. The two stay apart while the width is more than twice
        // the height.
        drawText(cr, on ? "ON" : "OFF", boxAround(on ? w * 0.33 : w * 0.67, h / 2, w * 0.44, h * 0.6), t);
        const double kx = on ? w - h / 2 : h / 2;
        cairo_new_path(cr);
        ellipsePath(cr, kx, h / 2 + 2, h * 0.4, h * 0.4);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipsePath(cr, kx, h / 2, h * 0.4, h * 0.4);
        fillVertical(cr, 0, h, lighter(BRASS, 0.6), darker(BRASS, 0.3));
    };
    map["checkbox"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const double s = job.w;
        cairo_new_path(cr);
        roundedRect(cr, s * 0.08, s * 0.08, s * 0.84, s * 0.84, s * 0.14);
        fillVertical(cr, 0, s, hex(0xFFF8E7), hex(0xE8D7B0), 1.0, true);
        cairo_set_line_width(cr, s * 0.06);
        setColour(cr, INK);
        cairo_stroke(cr);
        // Only "on" adds the tick; any other value leaves an empty box.
        if (job.param(0) == "on") {
            tickMark(cr, s * 0.52, s * 0.48, s * 0.8, hex(0x2E7D32));
        }
    };
    // Gives this key a painter that leaves the surface untouched.
    map["invisible"] = [](const PaintJob&) {};
    map["solid"] = [](const PaintJob& job) {
        cairo_rectangle(job.cr, 0, 0, job.w, job.h);
        setColour(job.cr, hex(0x000000));
        cairo_fill(job.cr);
    };
    map["disclaimer"] = [](const PaintJob& job) {
        cairo_new_path(job.cr);
        roundedRect(job.cr, 2, 2, job.w - 4, job.h - 4, job.h * 0.3);
        setColour(job.cr, hex(0x000000), 0.55);
        cairo_fill(job.cr);
        TextStyle t;
        t.font = Font::SANS;
        t.bold = false;
        t.size = job.h * 0.42;
        t.fill = hex(0xEDE3CC);
        const Box box = boxAround(job.w / 2, job.h / 2, job.w * 0.92, job.h * 0.8);
        // The size set above goes in with the style, and the fitted result replaces it before
        // drawing. The measured string and the drawn one must stay identical, or the fit is for
        // the wrong text.
        t.size = fitTextSize(job.cr, "For amusement only: no real money can be won", t, box);
        drawText(job.cr, "For amusement only: no real money can be won", box, t);
    };
    map["paper"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const double w = job.w, h = job.h;
        // Torn edge: a slightly wobbly outline.
        cairo_new_path(cr);
        const int steps = 120;
        // Taken before the parchment call, which is handed the same generator. Swapping the two
        // would change the look produced from a given generator state.
        const std::uint64_t seed = job.rng->next();
        const double inset = std::min(w, h) * 0.007;
        // At 1000 by 600 the inset is 4.2, so the edge wobbles around 8.4 units from the border.
        auto edge = [&](double t) { return inset * (2 + noise1(seed, t * 40, 2)); };
        // Every point keeps an inset from the edges, the corners too, so the rim is not cut.
        auto point = [&](double x, double y) {
            // The first call acts as a move, because cairo has no current point after a new path.
            // Clamping also keeps half the rim's stroke width clear of the image border.
            cairo_line_to(cr, std::clamp(x, inset, w - inset), std::clamp(y, inset, h - inset));
        };
        // The four loops trace top, right, bottom and left in turn, making one clockwise outline.
        // Their offsets 0, 3, 6 and 9 are multiplied by 40 in the noise lookup, giving the
        // separate ranges 0 to 40, 120 to 160, 240 to 280 and 360 to 400, so no side repeats
        // another's stretch.
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            point(w * t, edge(t));
        }
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            point(w - edge(t + 3), h * t);
        }
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            point(w * (1 - t), h - edge(t + 6));
        }
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            point(edge(t + 9), h * (1 - t));
        }
        cairo_close_path(cr);
        // The copy lets the rim follow exactly the same wobble after the parchment has been
        // painted. It belongs to this painter and must be destroyed below, so an early return in
        // between would leak it.
        cairo_path_t* outline = cairo_copy_path(cr);
        parchment(cr, 0, 0, w, h, *job.rng);
        cairo_new_path(cr);
        cairo_append_path(cr, outline);
        setColour(cr, darker(PARCHMENT, 0.55), 0.8);
        cairo_set_line_width(cr, inset);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_path_destroy(outline);
        // Double rule inside the edge.
        cairo_new_path(cr);
        roundedRect(cr, w * 0.025, h * 0.04, w * 0.95, h * 0.92, 18);
        setColour(cr, GOLD_DARK, 0.55);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_new_path(cr);
        roundedRect(cr, w * 0.032, h * 0.052, w * 0.936, h * 0.896, 14);
        setColour(cr, GOLD_DARK, 0.35);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    };
    map["papersep"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        cairo_rectangle(cr, 0, 0, job.w, job.h);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, job.w, 0);
        // All four stops share one colour and differ only in opacity, so the band fades out over
        // the outer 8% at each end without changing hue.
        cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 0.35, 0.15, 0.0);
        cairo_pattern_add_color_stop_rgba(p, 0.08, 0.55, 0.35, 0.15, 0.18);
        cairo_pattern_add_color_stop_rgba(p, 0.92, 0.55, 0.35, 0.15, 0.18);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.55, 0.35, 0.15, 0.0);
        fillWith(cr, p);
    };
    map["tutpanel"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        cairo_new_path(cr);
        roundedRect(cr, 4, 4, job.w - 8, job.h - 8, 30);
        parchment(cr, 0, 0, job.w, job.h, *job.rng);
        cairo_new_path(cr);
        // The outline is built again for the border. A stroke 8 wide centred 4 units in reaches
        // exactly to the image edge.
        roundedRect(cr, 4, 4, job.w - 8, job.h - 8, 30);
        setColour(cr, hex(0x6D4C2A));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        cairo_new_path(cr);
        roundedRect(cr, 18, 18, job.w - 36, job.h - 36, 20);
        setColour(cr, GOLD_DARK, 0.6);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    };
    map["leather"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        leather(cr, 0, 0, job.w, job.h, hex(0x5A3220), *job.rng);
        stitches(cr, job.w * 0.02, job.h * 0.03, job.w * 0.96, job.h * 0.94, 24, hex(0xE0C08A), 3);
    };
    map["ornament"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const double w = job.w, h = job.h;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Side is -1 and then 1, which mirrors the same curve and end ball around the centre.
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, w / 2, h * 0.45);
            cairo_curve_to(cr, w / 2 + side * w * 0.15, h * 0.05, w / 2 + side * w * 0.3, h * 0.9,
                           w / 2 + side * w * 0.46, h * 0.4);
            cairo_set_line_width(cr, h * 0.1);
            setColour(cr, GOLD_DARK);
            // Preserving the path lets the thinner gold stroke run over the dark one. At a height
            // of 40 that is 2 units of gold on 4 of dark, leaving a 1 unit border on each side.
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, h * 0.05);
            setColour(cr, GOLD);
            cairo_stroke(cr);
            cairo_new_path(cr);
            ellipsePath(cr, w / 2 + side * w * 0.46, h * 0.4, h * 0.09, h * 0.09);
            setColour(cr, GOLD);
            cairo_fill(cr);
        }
        // Drawn last so that it covers the point where the two curves meet. Its width comes from
        // the height, so a wider image does not stretch it.
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2, h * 0.1);
        cairo_line_to(cr, w / 2 + h * 0.3, h * 0.45);
        cairo_line_to(cr, w / 2, h * 0.8);
        cairo_line_to(cr, w / 2 - h * 0.3, h * 0.45);
        cairo_close_path(cr);
        fillVertical(cr, 0, h, lighter(GOLD, 0.4), GOLD_DARK);
    };
    map["coin"] = [](const PaintJob& job) { coin(job.cr, job.w / 2, job.h / 2, job.w * 0.44); };
    map["diamond"] = [](const PaintJob& job) {
        if (job.param(0) == "big") {
            // The glow goes down first and reaches past the gem, 0.5 of the width against 0.44, so
            // it shows as a halo.
            glow(job.cr, job.w / 2, job.h / 2, job.w * 0.5, hex(0x9FD8FF), 0.6);
        }
        gem(job.cr, job.w / 2, job.h * 0.5, job.w * 0.44, hex(0x3FA9F5));
    };
    map["spinner"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        for (int i = 0; i < 12; ++i) {
            // Dots are 30 degrees apart, starting at the top and going clockwise.
            const double a = i * M_PI / 6 - M_PI / 2;
            const double r = job.w * 0.36;
            cairo_new_path(cr);
            ellipsePath(cr, job.w / 2 + r * std::cos(a), job.h / 2 + r * std::sin(a), job.w * 0.06, job.w * 0.06);
            // Opacity climbs from 0.15 at dot 0 to 1.0 at dot 11, so the brightest dot sits just
            // before the faintest and the ring reads as a turning trail.
            setColour(cr, GOLD, 0.15 + 0.85 * i / 11.0);
            cairo_fill(cr);
        }
    };
    map["gauge"] = [](const PaintJob& job) {
        cairo_new_path(job.cr);
        roundedRect(job.cr, 1, 1, job.w - 2, job.h - 2, job.w * 0.4);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, job.w, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.05, 0.05);
        // The bright stop sits left of centre between two dark edges, which makes the flat bar
        // look like a rounded tube.
        cairo_pattern_add_color_stop_rgb(p, 0.4, 1.0, 0.35, 0.3);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.5, 0.02, 0.02);
        fillWith(job.cr, p);
    };
    map["placeholder"] = [](const PaintJob& job) {
        cairo_new_path(job.cr);
        roundedRect(job.cr, job.w * 0.1, job.h * 0.1, job.w * 0.8, job.h * 0.8, job.w * 0.1);
        const double dash[] = {6, 6};
        // Cairo copies the dash array, so a local one is enough. The setting remains in the
        // context until it is changed or restored.
        cairo_set_dash(job.cr, dash, 2, 0);
        cairo_set_line_width(job.cr, 2);
        cairo_set_source_rgba(job.cr, 1, 1, 1, 0.25);
        cairo_stroke(job.cr);
    };
    map["infobtn"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const bool down = job.param(0) == "down";
        const double cx = job.w / 2, cy = job.h / 2 + (down ? 3 : 0), r = job.w * 0.42;
        cairo_new_path(cr);
        // The shadow ignores the pressed shift. The disc drops 3 units towards a shadow 5 units
        // down, leaving a gap of 2.
        ellipsePath(cr, job.w / 2, job.h / 2 + 5, r, r);
        cairo_set_source_rgba(cr, 0, 0, 0, down ? 0.1 : 0.35);
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy, r, r);
        fillVertical(cr, cy - r, cy + r, down ? hex(0x1E4E8C) : hex(0x64A8F0), down ? hex(0x14365F) : hex(0x1E4E8C), 1.0, true);
        cairo_set_line_width(cr, 4);
        setColour(cr, hex(0xF5F5F5));
        cairo_stroke(cr);
        TextStyle t;
        t.font = Font::SERIF;
        t.size = job.w * 0.55;
        t.fill = {1, 1, 1};
        drawText(cr, "i", boxAround(cx, cy, r * 1.2, r * 1.6), t);
    };
    map["storeclose"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const double cx = job.w / 2, cy = job.h / 2, r = job.w * 0.44;
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy, r, r);
        fillVertical(cr, cy - r, cy + r, hex(0xE74C3C), hex(0x922B21), 1.0, true);
        cairo_set_line_width(cr, 4);
        setColour(cr, hex(0xFFFFFF));
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.4, cy - r * 0.4);
        cairo_line_to(cr, cx + r * 0.4, cy + r * 0.4);
        // A second move starts a separate segment, so one stroke draws both bars of the cross
        // without joining them.
        cairo_move_to(cr, cx + r * 0.4, cy - r * 0.4);
        cairo_line_to(cr, cx - r * 0.4, cy + r * 0.4);
        cairo_set_line_width(cr, r * 0.22);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    };
    map["tutarrow"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const double w = job.w, h = job.h;
        const bool shadow = job.param(0) == "shadow";
        cairo_new_path(cr);
        polygon(cr, {{w * 0.32, h * 0.04}, {w * 0.68, h * 0.04}, {w * 0.68, h * 0.52}, {w * 0.92, h * 0.52},
                     {w * 0.5, h * 0.96}, {w * 0.08, h * 0.52}, {w * 0.32, h * 0.52}});
        // The shadow variant is the same outline as a flat translucent fill, so the two images
        // match in shape. It returns before the gradient and border.
        if (shadow) {
            cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
            cairo_fill(cr);
            return;
        }
        fillVertical(cr, 0, h, hex(0xFFE066), hex(0xF08C00), 1.0, true);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 6);
        setColour(cr, hex(0x7A3E00));
        cairo_stroke(cr);
    };
    map["needle"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        const double w = job.w, h = job.h;
        cairo_new_path(cr);
        polygon(cr, {{w / 2, 0}, {w * 0.85, h * 0.85}, {w / 2, h}, {w * 0.15, h * 0.85}});
        fillVertical(cr, 0, h, hex(0xFF5252), hex(0x8E0000));
        cairo_new_path(cr);
        // The hub's centre is half a width above the bottom. At 20 by 100 it is at y 90 with
        // radius 9, covering the broad end of the needle and stopping 1 unit short of the edge.
        ellipsePath(cr, w / 2, h - w / 2, w * 0.45, w * 0.45);
        setColour(cr, BRASS);
        cairo_fill(cr);
    };
    map["hexmarker"] = [](const PaintJob& job) {
        cairo_t* cr = job.cr;
        std::vector<Point> pts;
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            // The first corner points right, so the top and bottom sides are flat. The horizontal
            // reach comes from the width and the vertical from the height, so an image that is not
            // square stretches the hexagon. At 100 by 100 the first two corners are (96, 50) and
            // about (73, 89.8).
            pts.push_back({job.w / 2 + job.w * 0.46 * std::cos(a), job.h / 2 + job.h * 0.46 * std::sin(a)});
        }
        cairo_new_path(cr);
        polygon(cr, pts);
        fillVertical(cr, 0, job.h, lighter(BRASS, 0.3), darker(BRASS, 0.5), 1.0, true);
        cairo_set_line_width(cr, 3);
        setColour(cr, hex(0x3E2A14));
        cairo_stroke(cr);
    };
}

} // namespace artgen
