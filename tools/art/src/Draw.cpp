/*
 * Builds colours, repeatable noise, cairo paths, gradient fills and measured text. Path helpers
 * such as roundedRect and suitPath add to the current path and leave painting to the caller, while
 * glow, bevelPanel and ridgePath clear it first. Gradient helpers hand their pattern to fillWith,
 * which paints and releases it. Drawing and fitting text share one font selection and one ink
 * calculation, so a fitted size matches what is later drawn. The only state kept between calls is
 * the text recorder, one per thread, besides what each Rng holds.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Reads 0xRRGGBB and ignores higher bits: 0xFF8000 becomes (1, 0.502, 0).
Rgb hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Linear from a at t = 0 to b at t = 1. t is not clamped, so values outside that range can leave 0
// to 1.
Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighter(const Rgb& c, double amount) { return mix(c, {1, 1, 1}, amount); }
Rgb darker(const Rgb& c, double amount) { return mix(c, {0, 0, 0}, amount); }

void setColour(cairo_t* cr, const Rgb& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

std::uint64_t Rng::next() {
    // splitmix64: small, fast and the same on every platform.
    _state += 0x9E3779B97F4A7C15ULL;
    // Only the copy is scrambled; the state itself advances by a fixed step, so the sequence
    // depends on nothing but the seed.
    std::uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits and divides by 2^53. A double holds each such value exactly, so the result
// cannot round up to 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
// For n <= 0 the result is 0 and no number is drawn, so the later sequence does not shift.
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

std::uint64_t hashText(const std::string& text) {
    std::uint64_t h = 1469598103934665603ULL;
    // Read as unsigned char, since a signed char would extend bytes above 127 differently and make
    // the hash depend on the platform.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

namespace {

// A repeatable value in [-1, 1) for one grid point, computed from seed and index alone. No table
// is stored, and neighbouring calls agree on the points they share.
double lattice(std::uint64_t seed, long i) {
    Rng r(seed ^ (static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ULL));
    r.next();
    return r.uniform() * 2.0 - 1.0;
}

double smoothNoise(std::uint64_t seed, double x) {
    // floor rather than a plain cast, so that negative x works: -0.25 gives i = -1 and f = 0.75.
    const long i = static_cast<long>(std::floor(x));
    const double f = x - static_cast<double>(i);
    // Smoothstep weight with zero slope at both ends, which hides kinks at grid points. f = 0.75
    // gives 0.5625 * 1.5 = 0.84, so the right-hand point counts for 84 percent.
    const double t = f * f * (3 - 2 * f);
    return lattice(seed, i) * (1 - t) + lattice(seed, i + 1) * t;
}

} // namespace

// Each octave has half the height and twice the frequency of the one before, with its own seed.
// Dividing by the summed heights (1 + 0.5 + 0.25 = 1.75 for three) keeps the result in [-1, 1].
// octaves must be at least 1, or that sum is zero.
double noise1(std::uint64_t seed, double x, int octaves) {
    double sum = 0, amp = 1, norm = 0, freq = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * smoothNoise(seed + static_cast<std::uint64_t>(o) * 7919, x * freq);
        norm += amp;
        amp *= 0.5;
        freq *= 2.0;
    }
    return sum / norm;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so the corner arcs cannot overlap; a large r
    // gives a pill shape.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
    // straight sides come from cairo joining one arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<Point>& points) {
    if (points.empty()) {
        return;
    }
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].x, points[i].y);
    }
    cairo_close_path(cr);
}

// Alternates outer and inner vertices at equal angles: 5 points make 10 vertices 36 degrees apart.
// With rotation 0 the first tip points up, as y grows downwards.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the context into an error state that stops all later drawing, so
    // nothing is added to the path.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore, while the stretched matrix does not, so a later stroke has an
    // even width.
    cairo_restore(cr);
}

void fillWith(cairo_t* cr, cairo_pattern_t* p, bool preserve) {
    cairo_set_source(cr, p);
    if (preserve) {
        cairo_fill_preserve(cr);
    } else {
        cairo_fill(cr);
    }
    // The context holds its own reference, so this drops the caller's; the pattern must not be
    // used after the call.
    cairo_pattern_destroy(p);
}

void fillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, double alpha, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    fillWith(cr, p, preserve);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer, double innerAlpha,
                double outerAlpha, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, innerAlpha);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outerAlpha);
    fillWith(cr, p, preserve);
}

// Alpha falls faster near the centre than a straight fade would: 0.8 drops to 0.36 at 45 percent
// of the radius, then to 0 at the edge.
void glow(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double alpha) {
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, r, r);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    fillWith(cr, p);
}

void bevelPanel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& base, double rim,
                bool pressed) {
    // A pressed panel is darkest at the top and a raised one at the bottom, which turns the
    // apparent light around.
    const Rgb top = pressed ? darker(base, 0.25) : lighter(base, 0.28);
    const Rgb bottom = pressed ? darker(base, 0.05) : darker(base, 0.22);
    cairo_new_path(cr);
    roundedRect(cr, x, y, w, h, radius);
    fillVertical(cr, y, y + h, top, bottom);
    // Glossy upper half so that buttons read as raised.
    if (!pressed) {
        cairo_new_path(cr);
        roundedRect(cr, x + rim * 1.5, y + rim * 1.5, w - rim * 3, h * 0.42, std::max(1.0, radius - rim));
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.45);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
        fillWith(cr, p);
    }
    cairo_new_path(cr);
    // Inset by half the rim because a stroke straddles its path. With w = 100 and rim = 3 the path
    // runs from 1.5 to 98.5, and the stroke covers exactly 0 to 100.
    roundedRect(cr, x + rim / 2, y + rim / 2, w - rim, h - rim, radius);
    setColour(cr, darker(base, 0.55), 1.0);
    cairo_set_line_width(cr, rim);
    cairo_stroke(cr);
}

// Coordinates are fractions of half the size, with y downwards: at size 40 the heart's tip lies 19
// below the centre. Heart, diamond and spade are mirrored about x = 0, so a change to one side
// needs its twin. Any letter other than h, d or s gives clubs.
void suitPath(cairo_t* cr, char suit, double cx, double cy, double size) {
    const double s = size / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_new_sub_path(cr);
    switch (suit) {
    case 'h':
        cairo_move_to(cr, 0, s * 0.95);
        cairo_curve_to(cr, -s * 0.35, s * 0.55, -s * 1.0, s * 0.15, -s * 0.98, -s * 0.38);
        cairo_curve_to(cr, -s * 0.96, -s * 0.85, -s * 0.45, -s * 1.02, -s * 0.22, -s * 0.9);
        cairo_curve_to(cr, -s * 0.08, -s * 0.83, 0, -s * 0.7, 0, -s * 0.58);
        cairo_curve_to(cr, 0, -s * 0.7, s * 0.08, -s * 0.83, s * 0.22, -s * 0.9);
        cairo_curve_to(cr, s * 0.45, -s * 1.02, s * 0.96, -s * 0.85, s * 0.98, -s * 0.38);
        cairo_curve_to(cr, s * 1.0, s * 0.15, s * 0.35, s * 0.55, 0, s * 0.95);
        cairo_close_path(cr);
        break;
    case 'd':
        cairo_move_to(cr, 0, -s);
        cairo_curve_to(cr, s * 0.25, -s * 0.55, s * 0.5, -s * 0.25, s * 0.78, 0);
        cairo_curve_to(cr, s * 0.5, s * 0.25, s * 0.25, s * 0.55, 0, s);
        cairo_curve_to(cr, -s * 0.25, s * 0.55, -s * 0.5, s * 0.25, -s * 0.78, 0);
        cairo_curve_to(cr, -s * 0.5, -s * 0.25, -s * 0.25, -s * 0.55, 0, -s);
        cairo_close_path(cr);
        break;
    case 's':
        cairo_move_to(cr, 0, -s);
        cairo_curve_to(cr, s * 0.3, -s * 0.55, s * 1.0, -s * 0.25, s * 0.95, s * 0.25);
        cairo_curve_to(cr, s * 0.92, s * 0.62, s * 0.45, s * 0.72, s * 0.12, s * 0.42);
        cairo_curve_to(cr, s * 0.15, s * 0.7, s * 0.3, s * 0.9, s * 0.45, s * 1.0);
        cairo_line_to(cr, -s * 0.45, s * 1.0);
        cairo_curve_to(cr, -s * 0.3, s * 0.9, -s * 0.15, s * 0.7, -s * 0.12, s * 0.42);
        cairo_curve_to(cr, -s * 0.45, s * 0.72, -s * 0.92, s * 0.62, -s * 0.95, s * 0.25);
        cairo_curve_to(cr, -s * 1.0, -s * 0.25, -s * 0.3, -s * 0.55, 0, -s);
        cairo_close_path(cr);
        break;
    default: { // clubs: three lobes and a flared stem
        // The lobes and stem overlap and all run in the same direction, so cairo's default winding
        // rule fills them as one shape. An even-odd fill would leave holes, and a stroke would
        // show the inner edges.
        const double r = s * 0.44;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, -s * 0.5, r, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, -s * 0.5, s * 0.1, r, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, s * 0.5, s * 0.1, r, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -s * 0.14, -s * 0.2);
        cairo_line_to(cr, s * 0.14, -s * 0.2);
        cairo_line_to(cr, s * 0.14, s * 0.4);
        cairo_curve_to(cr, s * 0.18, s * 0.72, s * 0.32, s * 0.9, s * 0.45, s * 1.0);
        cairo_line_to(cr, -s * 0.45, s * 1.0);
        cairo_curve_to(cr, -s * 0.32, s * 0.9, -s * 0.18, s * 0.72, -s * 0.14, s * 0.4);
        cairo_close_path(cr);
        break;
    }
    }
    cairo_restore(cr);
}

namespace {

// Changes the context's font, so callers wrap it in save and restore.
void selectFont(cairo_t* cr, const TextStyle& style) {
    const char* family = "DejaVu Serif";
    switch (style.font) {
    case Font::SERIF: family = "DejaVu Serif"; break;
    case Font::SERIF_CONDENSED: family = "DejaVu Serif Condensed"; break;
    case Font::SANS: family = "DejaVu Sans"; break;
    case Font::SANS_CONDENSED: family = "DejaVu Sans Condensed"; break;
    case Font::DISPLAY: family = "Liberation Serif"; break;
    }
    cairo_select_font_face(cr, family, style.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
}

// Not owned: the vector must outlive its use here, or be unset first.
thread_local std::vector<TextRecord>* textRecorder = nullptr;

// The ink of text drawn from (x, y): the glyphs widened by the outline, joined with the shadow.
Box inkOf(const cairo_text_extents_t& ext, double x, double y, const TextStyle& style) {
    // The outline is stroked at twice its width on the contour, so one outlineWidth shows outside.
    // The shadow falls right and down, adding only to the size: 100 wide with outline 2 and shadow
    // 3 gives 107.
    const double pad = style.outlineWidth;
    const double left = x + ext.x_bearing - pad, top = y + ext.y_bearing - pad;
    return {left, top, ext.width + 2 * pad + style.shadow, ext.height + 2 * pad + style.shadow};
}

// Transforms all four corners, because under a rotation any of them can be the extreme one. It
// uses the matrix in force, so it must run under the same one as the drawing.
Box boundsOnSurface(cairo_t* cr, const Box& b) {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    const double xs[] = {b.x, b.x + b.w};
    const double ys[] = {b.y, b.y + b.h};
    bool first = true;
    for (double px : xs) {
        for (double py : ys) {
            double dx = px, dy = py;
            cairo_user_to_device(cr, &dx, &dy);
            minX = first ? dx : std::min(minX, dx);
            maxX = first ? dx : std::max(maxX, dx);
            minY = first ? dy : std::min(minY, dy);
            maxY = first ? dy : std::max(maxY, dy);
            first = false;
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

double drawTextAt(cairo_t* cr, const std::string& text, const Box& box, const TextStyle& style, bool centred) {
    cairo_save(cr);
    selectFont(cr, style);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    const double cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    // Subtracting the bearing places the ink rather than the pen: in a box 200 wide at 0, ink 80
    // wide with bearing 2 starts at 58 + 2 = 60 and ends at 140. Left-aligned text moves in by the
    // outline, so that the outline touches the edge.
    const double x = centred ? cx - ext.width / 2 - ext.x_bearing : box.x + style.outlineWidth - ext.x_bearing;
    // Centres the ink's height, not the baseline, so texts with and without descenders can sit on
    // different baselines in equal boxes.
    const double y = cy - ext.height / 2 - ext.y_bearing;
    if (textRecorder != nullptr) {
        const Box ink = inkOf(ext, x, y, style);
        textRecorder->push_back({text, ink, box, boundsOnSurface(cr, ink)});
    }
    if (style.shadow > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + style.shadow, y + style.shadow);
        cairo_text_path(cr, text.c_str());
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45 * style.fillAlpha);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (style.outlineWidth > 0) {
        setColour(cr, style.outline, style.fillAlpha);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroked before the fill, which then covers the half of the outline lying inside the
        // letters. The path is preserved for that fill.
        cairo_stroke_preserve(cr);
    }
    setColour(cr, style.fill, style.fillAlpha);
    cairo_fill(cr);
    cairo_restore(cr);
    // The width of the glyphs alone, without outline or shadow.
    return ext.width;
}

} // namespace

Box boxAround(double cx, double cy, double w, double h) { return {cx - w / 2, cy - h / 2, w, h}; }

double drawText(cairo_t* cr, const std::string& text, const Box& box, const TextStyle& style) {
    return drawTextAt(cr, text, box, style, true);
}

double drawTextLeft(cairo_t* cr, const std::string& text, const Box& box, const TextStyle& style) {
    return drawTextAt(cr, text, box, style, false);
}

// Measures without drawing and never returns more than the style's size. Each step takes the fixed
// extra off the box and scales by what remains: size 20 with text 300 wide in a box of 200, no
// extra, becomes 20 * 0.667 * 0.995 = 13.3.
double fitTextSize(cairo_t* cr, const std::string& text, const TextStyle& style, const Box& box) {
    // Outline and shadow do not grow with the letters, so the fit is found in a few steps.
    TextStyle trial = style;
    for (int step = 0; step < 4; ++step) {
        cairo_save(cr);
        selectFont(cr, trial);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, text.c_str(), &ext);
        cairo_restore(cr);
        const Box ink = inkOf(ext, 0, 0, trial);
        if (ink.w <= box.w && ink.h <= box.h) {
            break;
        }
        const double extra = 2 * trial.outlineWidth + trial.shadow;
        const double kw = ext.width > 0 ? (box.w - extra) / ext.width : 1;
        const double kh = ext.height > 0 ? (box.h - extra) / ext.height : 1;
        // The factor 0.995 leaves a little slack, as glyph widths need not scale exactly with
        // size. The floor of 0.05 keeps the size positive when the extra alone exceeds the box.
        trial.size *= std::max(0.05, std::min({kw, kh, 1.0}) * 0.995);
    }
    return trial.size;
}

void setTextRecorder(std::vector<TextRecord>* recorder) { textRecorder = recorder; }

void ridgePath(cairo_t* cr, double x0, double x1, double baseY, double amplitude, double wavelength,
               std::uint64_t seed, double bottomY, int octaves) {
    cairo_new_path(cr);
    // About one point every 6 units, but at least 8 steps: a width of 600 gives 100 steps and 101
    // points.
    const int steps = std::max(8, static_cast<int>((x1 - x0) / 6));
    for (int i = 0; i <= steps; ++i) {
        const double x = x0 + (x1 - x0) * i / steps;
        // Noise is sampled at the absolute x, so two ridges with equal settings meet at a shared
        // x. Positive noise moves the line down.
        const double y = baseY + amplitude * noise1(seed, x / wavelength, octaves);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_line_to(cr, x1, bottomY);
    cairo_line_to(cr, x0, bottomY);
    cairo_close_path(cr);
}

} // namespace artgen
