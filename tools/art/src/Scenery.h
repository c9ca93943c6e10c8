#pragma once

#include "Countries.h"
#include "Painter.h"

#include <functional>
#include <map>
#include <string>

// The pieces the level screen's backdrops are composed of, and the drawing they share. Each
// country's pieces live in a file of their own and register under their picture names.
namespace artgen {

using ScenePiece = std::function<void(const PaintJob&)>;
using SceneMap = std::map<std::string, ScenePiece>;

void registerEgyptScenery(SceneMap& map);
void registerGreeceScenery(SceneMap& map);
void registerArabiaScenery(SceneMap& map);
void registerChinaScenery(SceneMap& map);
void registerItalyScenery(SceneMap& map);
void registerNewWorldScenery(SceneMap& map);
void registerBritanniaScenery(SceneMap& map);
void registerAtlantisScenery(SceneMap& map);

// A cypress's crown rises a little above the height it is drawn at.
constexpr double TREE_HEIGHT = 1.05;

void sky(cairo_t* cr, double x, double y, double w, double h, const Palette& p);
// The sky over the whole picture with the sun's disc and glow at (sunX, sunY).
void skyWithSun(cairo_t* cr, double w, double h, const Palette& p, double sunX, double sunY);
// Strokes the current path as the dark outline of a drawn shape.
void inkStroke(cairo_t* cr, const Rgb& c, double width, double alpha);
// A flame-shaped cypress standing on (x, baseY).
void cypress(cairo_t* cr, double x, double baseY, double height, const Rgb& leaf);
// Puffs of cloud in the upper part of the picture, each kept whole inside it.
void clouds(cairo_t* cr, double w, double h, Rng& rng, int count, double alpha);
void birds(cairo_t* cr, double w, double h, Rng& rng, int count);
// A noisy ridge across the picture, filled down to bottom.
void ridge(cairo_t* cr, double w, double y, double amp, double wave, std::uint64_t seed, double bottom, const Rgb& top,
           const Rgb& bot, double alpha = 1.0);
void tree(cairo_t* cr, double x, double baseY, double h, const Rgb& leaf, bool cypress);
void palm(cairo_t* cr, double x, double baseY, double h);
// A date palm standing on baseY, its top leaning by lean of its height, and its two parts: a
// ringed trunk bending from (x0, y0) up to (x1, y1), and a crown of feathered fronds about len
// long with dates hanging below.
void datePalm(cairo_t* cr, double x, double baseY, double height, double lean, Rng& rng);
void palmTrunk(cairo_t* cr, double x0, double y0, double x1, double y1, double thick);
void palmCrown(cairo_t* cr, double cx, double cy, double len, double thick, Rng& rng);

} // namespace artgen
