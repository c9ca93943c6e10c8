// Generates the game's pictures, sounds, music and particle files from the inventories in
// tools/art/, into the build's asset folder.
#include "Atlas.h"
#include "Audio.h"
#include "ContactSheet.h"
#include "Inventory.h"
#include "Painter.h"
#include "Parallel.h"
#include "Particles.h"
#include "Resolutions.h"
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

// Filled by parse and read by run. The inventory, sounds and out paths must be non-empty; the
// other fields may keep their defaults.
struct Options {
    std::string inventory;
    std::string sounds;
    std::string out;
    std::string contact; // empty: no contact sheets
    std::string world;   // the game's world data, for the boards of the level previews
    // Zero stands for "not given on the command line"; run then picks a count from the machine.
    unsigned jobs = 0;
};

void usage() {
    std::cerr << "usage: velloran_artgen --inventory FILE --sounds FILE --out DIR [--contact DIR [--world DIR]] [--jobs N]\n";
}

// Arguments are read in pairs of option and value. A last option without its value, an unknown
// option or a missing required path returns false, and main then prints the usage. An option given
// twice keeps its last value.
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
            // atoi yields 0 for text that is no number, and max lifts zero and negatives to 1, so
            // "--jobs 0" means one worker and is not taken for the unset 0.
            o.jobs = static_cast<unsigned>(std::max(1, std::atoi(v.c_str())));
        } else {
            return false;
        }
    }
    return !o.inventory.empty() && !o.sounds.empty() && !o.out.empty();
}

// Only what the generator itself writes is removed, so that stale files from an earlier
// inventory do not linger in the asset folder.
void clearOutput(const fs::path& out) {
    // Neither remove_all nor remove treats a missing path as an error, so a first run into an
    // empty folder passes through here as well.
    for (const Resolution& resolution : resolutions()) {
        fs::remove_all(out / resolution.folder);
    }
    for (const char* sub : {"music", "sounds"}) {
        fs::remove_all(out / sub);
    }
    for (const char* file : {"particle.pex", "pop.pex", ".generated"}) {
        fs::remove(out / file);
    }
}

int run(const Options& o) {
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1. A
    // machine with 16 threads gets 8 jobs, one with 4 gets 4.
    const unsigned jobs = o.jobs != 0 ? o.jobs : std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    // Both inventories are loaded before clearOutput, so an exception from either loader leaves
    // the earlier output in place.
    const auto pictures = loadInventory(o.inventory);
    const auto sounds = loadSounds(o.sounds);
    const fs::path out(o.out);
    clearOutput(out);

    writeTextureFolders(pictures, out, jobs);

    fs::create_directories(out / "music");
    fs::create_directories(out / "sounds");
    parallelFor(sounds.size(), jobs, [&](std::size_t i) {
        const SoundSpec& s = sounds[i];
        const Samples samples = synthesise(s);
        // The stem drops the directories and the last extension: "a/click.wav" becomes "click".
        // Sounds that go to the same folder in the same format need different stems, or they would
        // write to one file.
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
        // The sheets show every picture at the size of its layout.
        std::vector<Sprite> sprites(pictures.size());
        parallelFor(pictures.size(), jobs, [&](std::size_t i) {
            // The vector has its full size before the workers start, so each fills its own
            // element, and the pointers to sprites taken below stay valid.
            sprites[i].picture = &pictures[i];
            sprites[i].surface = renderPicture(pictures[i]);
            trimSprite(sprites[i]);
        });
        fs::create_directories(o.contact);
        std::map<std::string, std::vector<const Sprite*>> bySet;
        std::map<std::string, std::vector<const Sprite*>> byAtlas;
        for (const Sprite& s : sprites) {
            bySet[textureSetOf(*s.picture)].push_back(&s);
            byAtlas[s.picture->folder + "-" + s.picture->atlas].push_back(&s);
        }
        std::vector<std::pair<std::string, std::vector<const Sprite*>>> sheets(bySet.begin(), bySet.end());
        for (auto& [atlas, list] : byAtlas) {
            // A set of 61 pictures or more also gets one sheet per atlas, beside the sheet of the
            // whole set; at 60 the set's own sheet is enough.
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
        // The sheets and the previews read these surfaces through the sprites, so they are
        // released after both.
        for (Sprite& s : sprites) {
            cairo_surface_destroy(s.surface);
        }
    }

    // Written after the assets, the contact sheets and the previews. As clearOutput removed the
    // old marker, an exception that leaves run early leaves the folder without one.
    std::ofstream(out / ".generated") << pictures.size() << " pictures, " << sounds.size() << " sounds\n";
    std::cout << "artgen: " << pictures.size() << " pictures at " << resolutions().size() << " resolutions, "
              << sounds.size() << " sounds -> " << out.string() << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    // Exit status 2 means a bad command line, 1 an exception during generation.
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << "\n";
        return 1;
    }
}
