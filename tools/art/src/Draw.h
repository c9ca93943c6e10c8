#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

// Small drawing vocabulary shared by the painters: colours, shapes, text and a seeded
// random source, so that every picture comes out the same on every run.
namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb hex(std::uint32_t rgb);
Rgb mix(const Rgb& a, const Rgb& b, double t);
Rgb lighter(const Rgb& c, double amount);
Rgb darker(const Rgb& c, double amount);
void setColour(cairo_t* cr, const Rgb& c, double alpha = 1.0);

// Deterministic random numbers; each picture seeds its own from its name.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed) {}
    std::uint64_t next();
    double uniform();                       // [0, 1)
    double range(double lo, double hi);     // [lo, hi)
    int below(int n);                       // 0 .. n-1

private:
    std::uint64_t _state;
};

std::uint64_t hashText(const std::string& text);

// Smooth value noise in [-1, 1], summed over octaves.
double noise1(std::uint64_t seed, double x, int octaves = 3);

struct Point {
    double x = 0, y = 0;
};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void polygon(cairo_t* cr, const std::vector<Point>& points);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with the pattern and releases it; the path stays when asked.
void fillWith(cairo_t* cr, cairo_pattern_t* p, bool preserve = false);
// Fills the current path with a vertical gradient from top to bottom colour.
void fillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, double alpha = 1.0,
                  bool preserve = false);
// Fills the current path with a radial gradient from the centre colour to the edge colour.
void fillRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer,
                double innerAlpha = 1.0, double outerAlpha = 1.0, bool preserve = false);
// A soft round glow, fading to transparent.
void glow(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double alpha);

// A raised panel: rounded body with a vertical gradient, a light top edge and a dark rim.
void bevelPanel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& base,
                double rim = 3.0, bool pressed = false);

// Suit symbols: 'c', 'd', 'h', 's', centred on (cx, cy), about size high.
void suitPath(cairo_t* cr, char suit, double cx, double cy, double size);

enum class Font { SERIF, SERIF_CONDENSED, SANS, SANS_CONDENSED, DISPLAY };

struct TextStyle {
    Font font = Font::SERIF;
    bool bold = true;
    bool italic = false;
    double size = 20;
    Rgb fill = {1, 1, 1};
    double fillAlpha = 1.0;
    Rgb outline = {0, 0, 0};
    double outlineWidth = 0; // 0: no outline
    double shadow = 0;       // drop shadow offset in pixels, 0: none
};

// A rectangle in the coordinates a painter draws in.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};
// The box of size w by h centred on (cx, cy).
Box boxAround(double cx, double cy, double w, double h);

// Draws text at the style's size with its letters centred in the box; returns the ink width.
// The box is where the text may go: the text checks fail when its ink (outline and shadow
// included) leaves it.
double drawText(cairo_t* cr, const std::string& text, const Box& box, const TextStyle& style);
// Draws text with its ink's left edge on the box's left edge, centred vertically in it.
double drawTextLeft(cairo_t* cr, const std::string& text, const Box& box, const TextStyle& style);
// The style's size, or the smaller size at which the text's ink fits the box.
double fitTextSize(cairo_t* cr, const std::string& text, const TextStyle& style, const Box& box);

// A text as drawn: its ink and its box in the painter's coordinates, and its ink's bounds on
// the surface.
struct TextRecord {
    std::string text;
    Box ink;
    Box box;
    Box inkOnSurface;
};
// While a recorder is set, every text drawn on this thread is appended to it; nullptr stops.
void setTextRecorder(std::vector<TextRecord>* recorder);

// A ridge line from x0 to x1 around baseY with noise of the given amplitude, closed down to bottomY.
void ridgePath(cairo_t* cr, double x0, double x1, double baseY, double amplitude, double wavelength,
               std::uint64_t seed, double bottomY, int octaves = 3);

} // namespace artgen
