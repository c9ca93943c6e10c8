#pragma once

#include "Draw.h"

#include <string>

namespace artgen {

// Each country's own colours, used by its map picture, pins and scenery alike.
struct Palette {
    Rgb skyTop, skyBottom;
    Rgb far, mid, near;    // hills from far to near
    Rgb ground;
    Rgb accent;            // banners, roofs, highlights
    Rgb stone;             // buildings
    Rgb water;
};

const Palette& paletteOf(const std::string& country);

// A small scene of the country's landmark inside the rectangle, on a sky.
void drawVignette(cairo_t* cr, const std::string& country, double x, double y, double w, double h, Rng& rng);
// Just the landmark, standing on baseline y, about w wide.
void drawLandmark(cairo_t* cr, const std::string& country, double cx, double baseY, double w, Rng& rng);
// The country's artefact, centred, about s across; outline draws only its contour.
void drawArtefact(cairo_t* cr, const std::string& country, double cx, double cy, double s, bool outline);

} // namespace artgen
