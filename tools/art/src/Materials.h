#pragma once

#include "Draw.h"

#include <string>

// Surface looks shared by many pictures: parchment, wood, leather, brass, gems.
namespace artgen {

// Fills the current path with aged parchment (the path is used up).
void parchment(cairo_t* cr, double x, double y, double w, double h, Rng& rng, double darkness = 0.0);
// Wooden planks inside the rectangle, running horizontally when horizontal is true.
void woodPlanks(cairo_t* cr, double x, double y, double w, double h, const Rgb& base, Rng& rng, bool horizontal,
                double plank);
// Tooled leather: a base colour with soft grain and vignette inside the rectangle.
void leather(cairo_t* cr, double x, double y, double w, double h, const Rgb& base, Rng& rng);
// A dashed stitch line along the rounded rectangle.
void stitches(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& c, double width);
// A domed brass rivet.
void rivet(cairo_t* cr, double cx, double cy, double r);
// A faceted gem (diamond cut) centred on (cx, cy), width 2r.
void gem(cairo_t* cr, double cx, double cy, double r, const Rgb& base);
// A gold coin seen from the front, or squeezed to width factor squeeze (for spinning frames).
void coin(cairo_t* cr, double cx, double cy, double r, double squeeze = 1.0);
// A tick mark.
void tickMark(cairo_t* cr, double cx, double cy, double size, const Rgb& c);
// A padlock.
void padlock(cairo_t* cr, double cx, double cy, double size, const Rgb& body);
// A banner ribbon with pointed ends centred on (cx, cy), its text as large as fits.
void ribbon(cairo_t* cr, double cx, double cy, double w, double h, const Rgb& c, const std::string& text);
// Vignette: darkens the rectangle's edges.
void vignette(cairo_t* cr, double x, double y, double w, double h, double strength);

extern const Rgb GOLD;
extern const Rgb GOLD_DARK;
extern const Rgb BRASS;
extern const Rgb INK;
extern const Rgb PARCHMENT;
extern const Rgb CARD_RED;
extern const Rgb CARD_BLACK;

} // namespace artgen
