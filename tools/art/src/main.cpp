// Generates the game's pictures, sounds, music and particle files from the inventories in
// tools/art/, into the build's asset folder.
#include "Atlas.h"
#include "Audio.h"
#include "ContactSheet.h"
#include "Inventory.h"
#include "Painter.h"
#include "Particles.h"
#include "ScenePreview.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace artgen;

namespace {

struct Options {
    std::string inventory;
    std::string sounds;
    std::string out;
    std::string contact; // empty: no contact sheets
    std::string world;   // the game's world data, for the boards of the level previews
    unsigned jobs = 0;
};

void usage() {
    std::cerr << "usage: velloran_artgen --inventory FILE --sounds FILE --out DIR [--contact DIR [--world DIR]] [--jobs N]\n";
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const std::string v = argv[++i];
        if (a == "--inventory") {
            o.inventory = v;
        } else if (a == "--sounds") {
            o.sounds = v;
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--contact") {
            o.contact = v;
        } else if (a == "--world") {
            o.world = v;
        } else if (a == "--jobs") {
            o.jobs = static_cast<unsigned>(std::max(1, std::atoi(v.c_str())));
        } else {
            return false;
        }
    }
    return !o.inventory.empty() && !o.sounds.empty() && !o.out.empty();
}

// Runs work(i) for i in [0, n) on a few threads; the first error is rethrown.
void parallelFor(std::size_t n, unsigned jobs, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> nextIndex{0};
    std::exception_ptr error;
    std::mutex errorMutex;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t) {
        threads.emplace_back([&] {
            for (std::size_t i = nextIndex++; i < n; i = nextIndex++) {
                try {
                    work(i);
                } catch (...) {
                    std::lock_guard<std::mutex> lock(errorMutex);
                    if (!error) {
                        error = std::current_exception();
                    }
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

// Only what the generator itself writes is removed, so that stale files from an earlier
// inventory do not linger in the asset folder.
void clearOutput(const fs::path& out) {
    for (const char* sub : {"textures", "music", "sounds"}) {
        fs::remove_all(out / sub);
    }
    for (const char* file : {"particle.pex", "pop.pex", ".generated"}) {
        fs::remove(out / file);
    }
}

int run(const Options& o) {
    const unsigned jobs = o.jobs != 0 ? o.jobs : std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    const auto pictures = loadInventory(o.inventory);
    const auto sounds = loadSounds(o.sounds);
    const fs::path out(o.out);
    clearOutput(out);

    std::vector<Sprite> sprites(pictures.size());
    parallelFor(pictures.size(), jobs, [&](std::size_t i) {
        sprites[i].picture = &pictures[i];
        sprites[i].surface = renderPicture(pictures[i]);
        trimSprite(sprites[i]);
    });

    // Group into pages; every country set gets its four atlases _0 to _3, even a sparse one.
    std::map<std::pair<std::string, std::string>, AtlasPage> pages;
    for (Sprite& s : sprites) {
        auto& page = pages[{s.picture->folder, s.picture->atlas}];
        page.folder = s.picture->folder;
        page.name = s.picture->atlas;
        page.sprites.push_back(&s);
    }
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
        }
    }
    std::vector<AtlasPage*> pageList;
    for (auto& [key, page] : pages) {
        fs::create_directories(out / "textures" / page.folder);
        pageList.push_back(&page);
    }
    parallelFor(pageList.size(), jobs, [&](std::size_t i) {
        packPage(*pageList[i]);
        writePage(*pageList[i], (out / "textures" / pageList[i]->folder).string());
    });

    fs::create_directories(out / "music");
    fs::create_directories(out / "sounds");
    parallelFor(sounds.size(), jobs, [&](std::size_t i) {
        const SoundSpec& s = sounds[i];
        const Samples samples = synthesise(s);
        const std::string base = fs::path(s.name).stem().string();
        if (s.kind == "effect") {
            writeWav((out / "sounds" / (base + ".wav")).string(), samples);
        } else if (s.kind == "loop") {
            writeOgg((out / "sounds" / (base + ".ogg")).string(), samples);
        } else {
            writeOgg((out / "music" / (base + ".ogg")).string(), samples);
        }
    });
    writeParticleFiles(out.string());

    if (!o.contact.empty()) {
        fs::create_directories(o.contact);
        std::map<std::string, std::vector<const Sprite*>> bySet;
        std::map<std::string, std::vector<const Sprite*>> byAtlas;
        for (const Sprite& s : sprites) {
            bySet[textureSetOf(*s.picture)].push_back(&s);
            byAtlas[s.picture->folder + "-" + s.picture->atlas].push_back(&s);
        }
        std::vector<std::pair<std::string, std::vector<const Sprite*>>> sheets(bySet.begin(), bySet.end());
        for (auto& [atlas, list] : byAtlas) {
            if (bySet[textureSetOf(*list.front()->picture)].size() > 60) {
                sheets.emplace_back(textureSetOf(*list.front()->picture) + "--" + atlas, list);
            }
        }
        parallelFor(sheets.size(), jobs, [&](std::size_t i) {
            auto list = sheets[i].second;
            std::sort(list.begin(), list.end(), [](const Sprite* a, const Sprite* b) {
                return a->picture->line < b->picture->line;
            });
            writeContactSheet(list, sheets[i].first, (fs::path(o.contact) / (sheets[i].first + ".png")).string());
        });
        writeScenePreviews(sprites, o.contact, o.world);
    }

    for (Sprite& s : sprites) {
        cairo_surface_destroy(s.surface);
    }
    std::ofstream(out / ".generated") << pictures.size() << " pictures, " << sounds.size() << " sounds\n";
    std::cout << "artgen: " << pictures.size() << " pictures in " << pageList.size() << " atlases, " << sounds.size()
              << " sounds -> " << out.string() << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << "\n";
        return 1;
    }
}
