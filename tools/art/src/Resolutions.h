#pragma once

#include "Inventory.h"

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// One resolution of the texture folders that the game loads: every picture drawn at `scale`
// pixels per layout unit (the inventory's sizes are layout units), the loading layer's at
// `classicScale`, packed into the same atlases and written under `folder`.
struct Resolution {
    std::string folder;
    int stageWidth;
    double scale;
    double classicScale;
};

// For stages up to 1280 and up to 2560 pixels wide. The pictures are laid out for a stage of
// 1920 x 1200, the loading layer's for 1280 x 800; the scales are binary fractions, so that a
// frame written in pixels and divided by the scale gives back its layout size exactly.
const std::vector<Resolution>& resolutions();

// Writes <out>/<folder>/<inventory folder>/<atlas>.png and .xml for every resolution.
void writeTextureFolders(const std::vector<Picture>& pictures, const std::filesystem::path& out, unsigned jobs);

} // namespace artgen
