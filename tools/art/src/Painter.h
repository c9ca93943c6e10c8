#pragma once

#include "Draw.h"
#include "Inventory.h"

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace artgen {

// What a painter gets: a cleared canvas of the picture's size, its parameters and a random
// source seeded from the picture's name.
struct PaintJob {
    cairo_t* cr = nullptr;
    const Picture* picture = nullptr;
    std::vector<std::string> params;
    double w = 0;
    double h = 0;
    Rng* rng = nullptr;

    const std::string& param(std::size_t i) const;
};

using PainterFn = std::function<void(const PaintJob&)>;
using PainterMap = std::map<std::string, PainterFn>;

// Each drawing family registers its painters by key.
void registerCardPainters(PainterMap& map);
void registerUiPainters(PainterMap& map);
void registerIconPainters(PainterMap& map);
void registerItemPainters(PainterMap& map);
void registerMapPainters(PainterMap& map);
void registerScenePainters(PainterMap& map);
void registerSplashPainters(PainterMap& map);

const PainterMap& painters();

// Renders one picture into a new ARGB surface of its size; throws for an unknown painter. With a
// margin, the surface is that much larger on every side and the picture lies in its middle, so
// that whatever a painter draws beyond the picture's edges can be seen.
cairo_surface_t* renderPicture(const Picture& picture, int margin = 0);
// The same at `scale` pixels per unit of the picture's size (rounded up), the painter drawing in
// the picture's own units.
cairo_surface_t* renderPictureAtScale(const Picture& picture, double scale);

} // namespace artgen
