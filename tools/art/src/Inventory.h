#pragma once

#include <string>
#include <vector>

namespace artgen {

// One picture of the game's texture sets, as listed in tools/art/inventory.tsv.
struct Picture {
    std::string name;        // texture name the game looks up
    std::string folder;      // folder under textures/: perm, splash, countries, ...
    std::string atlas;       // atlas file base name inside the folder
    int width = 0;           // logical size in pixels, before any trimming
    int height = 0;
    std::string painter;     // drawing routine
    std::string params;      // painter arguments, ';'-separated
    std::string description; // what the picture shows
    int line = 0;            // line in the inventory file, for error messages
};

// The runtime texture set a folder contributes to: "permanent", "splash", or a country set
// named by the atlas base name without its "_N" suffix.
std::string textureSetOf(const Picture& picture);

// Reads the inventory file; throws std::runtime_error with file and line on a malformed row.
std::vector<Picture> loadInventory(const std::string& path);

// Splits painter parameters at ';'.
std::vector<std::string> splitParams(const std::string& params);

} // namespace artgen
