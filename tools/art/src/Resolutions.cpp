/*
 * Draws the pictures once per resolution, trims them, gathers them into atlas pages by folder and
 * atlas name, then packs and writes the pages. Drawing and packing run on several threads, the
 * grouping between them on one. The pages only point at the sprites, whose surfaces are therefore
 * destroyed after the last page is written.
 */
#include "Resolutions.h"

#include "Atlas.h"
#include "Painter.h"
#include "Parallel.h"

#include <map>
#include <set>

namespace artgen {

const std::vector<Resolution>& resolutions() {
    // 43/64 of 1920 is 1290 and 43/32 is 2580: the least binary fractions that cover 1280 and 2560.
    static const std::vector<Resolution> all = {
        {"textures", 1280, 43.0 / 64, 1},
        {"textures@2x", 2560, 43.0 / 32, 2},
    };
    return all;
}

void writeTextureFolders(const std::vector<Picture>& pictures, const std::filesystem::path& out, unsigned jobs) {
    for (const Resolution& resolution : resolutions()) {
        // Sized up front, so that each task fills only its own element and the pointers kept in
        // the pages stay valid.
        std::vector<Sprite> sprites(pictures.size());
        parallelFor(pictures.size(), jobs, [&](std::size_t i) {
            sprites[i].picture = &pictures[i];
            sprites[i].scale = pictures[i].folder == "classic" ? resolution.classicScale : resolution.scale;
            sprites[i].surface = renderPictureAtScale(pictures[i], sprites[i].scale);
            trimSprite(sprites[i]);
        });

        // Group into pages; every country set gets its four atlases _0 to _3, even a sparse one.
        std::map<std::pair<std::string, std::string>, AtlasPage> pages;
        for (Sprite& s : sprites) {
            auto& page = pages[{s.picture->folder, s.picture->atlas}];
            page.folder = s.picture->folder;
            page.name = s.picture->atlas;
            page.scale = s.scale;
            page.sprites.push_back(&s);
        }
        // The sets are collected before the loop below adds pages: an added page can be without
        // sprites, and front() needs one.
        std::set<std::pair<std::string, std::string>> countrySets;
        for (const auto& [key, page] : pages) {
            if (key.first == "countries" || key.first == "partner_countries") {
                countrySets.insert({key.first, textureSetOf(*page.sprites.front()->picture)});
            }
        }
        for (const auto& [folder, set] : countrySets) {
            for (int i = 0; i < 4; ++i) {
                const std::string name = set + "_" + std::to_string(i);
                auto& page = pages[{folder, name}];
                page.folder = folder;
                page.name = name;
                page.scale = resolution.scale;
            }
        }
        // parallelFor works by index, which a map does not offer, hence this list of pointers; map
        // nodes stay where they are.
        std::vector<AtlasPage*> pageList;
        for (auto& [key, page] : pages) {
            std::filesystem::create_directories(out / resolution.folder / page.folder);
            pageList.push_back(&page);
        }
        parallelFor(pageList.size(), jobs, [&](std::size_t i) {
            packPage(*pageList[i]);
            writePage(*pageList[i], (out / resolution.folder / pageList[i]->folder).string());
        });
        for (Sprite& s : sprites) {
            cairo_surface_destroy(s.surface);
        }
    }
}

} // namespace artgen
