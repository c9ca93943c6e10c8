#pragma once

#include "Inventory.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace artgen {

// A rendered picture, possibly trimmed of transparent margins.
struct Sprite {
    const Picture* picture = nullptr;
    cairo_surface_t* surface = nullptr; // the picture's size times its scale, rounded up
    double scale = 1;                   // pixels per layout unit
    int trimX = 0, trimY = 0, trimW = 0, trimH = 0;
    bool trimmed = false;
    int x = 0, y = 0; // place on the atlas page
};

// Finds the opaque bounds of the sprite and decides whether trimming pays.
void trimSprite(Sprite& sprite);

struct AtlasPage {
    std::string folder;
    std::string name;
    int width = 0;
    int height = 0;
    double scale = 1; // pixels per layout unit of every sprite on it
    std::vector<Sprite*> sprites;
};

// Places the sprites on one page no larger than MAX_PAGE a side; throws when they do not fit.
void packPage(AtlasPage& page);

// Writes <dir>/<name>.vpix (the platform's pixel file) and <dir>/<name>.xml (TextureAtlas with imagePath and SubTextures,
// and the page's scale when it is not 1: every number is then in the page's pixels, and the
// frame of each picture is written so that, divided by the scale, it is the picture's size).
void writePage(const AtlasPage& page, const std::string& dir);

constexpr int MAX_PAGE = 8192;
constexpr int PADDING = 2;

std::string xmlEscape(const std::string& text);

} // namespace artgen
