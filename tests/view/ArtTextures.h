#pragma once

#include "view/ViewFixture.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace viewtest {

// Blank pictures at the sizes of the game's generated art, as its inventory lists them, so
// that layouts that take their sizes from pictures are measured as in the game.
inline void addArtTextures(const std::vector<std::string>& names) {
    static const std::map<std::string, std::pair<int, int>> sizes = [] {
        std::map<std::string, std::pair<int, int>> read;
        std::ifstream in(std::string(VELLORAN_SOURCE_DIR) + "/tools/art/inventory.tsv");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name, folder, atlas, width, height;
            if (std::getline(fields, name, '\t') && std::getline(fields, folder, '\t') &&
                std::getline(fields, atlas, '\t') && std::getline(fields, width, '\t') &&
                std::getline(fields, height, '\t'))
                read.emplace(name, std::make_pair(std::stoi(width), std::stoi(height)));
        }
        return read;
    }();
    for (const auto& name : names) {
        const auto found = sizes.find(name);
        ASSERT_NE(found, sizes.end()) << name << " is not in the art inventory";
        ViewFixture::addTexture(name, found->second.first, found->second.second);
    }
}

} // namespace viewtest
