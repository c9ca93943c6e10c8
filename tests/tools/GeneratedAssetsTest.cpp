// The generated asset folder must serve every picture, sound and particle file the game asks
// for, under the names and in the texture sets it looks them up in.
#include "platform/particles/ParticleConfig.h"
#include "platform/textures/PixelFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <array>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = VELLORAN_GENERATED_ASSETS_DIR;
const fs::path ART = VELLORAN_ART_DIR;
const fs::path DATA = fs::path(VELLORAN_SOURCE_DIR) / "src" / "kestrin" / "data";

// A file that cannot be opened gives no rows and no error, so the tests assert a minimum number of
// rows where that matters.
std::vector<std::vector<std::string>> readTsv(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::string field;
        std::istringstream ls(line);
        // A tab at the very end adds no empty field: "a", tab, "b", tab gives two fields. A row
        // with a blank last column therefore comes out one field short.
        while (std::getline(ls, field, '\t')) {
            fields.push_back(field);
        }
        rows.push_back(fields);
    }
    return rows;
}

struct InventoryEntry {
    std::string name, folder, atlas;
    int width = 0, height = 0;
};

// Rows with the wrong number of columns are reported and left out, so the other checks can go on
// with the good ones.
std::vector<InventoryEntry> inventory() {
    std::vector<InventoryEntry> entries;
    for (const auto& f : readTsv(ART / "inventory.tsv")) {
        EXPECT_EQ(f.size(), 8u) << "malformed inventory row starting " << (f.empty() ? "" : f[0]);
        if (f.size() == 8) {
            entries.push_back({f[0], f[1], f[2], std::stoi(f[3]), std::stoi(f[4])});
        }
    }
    return entries;
}

// The runtime set a folder's atlas belongs to, as the loader builds it.
std::string setOf(const std::string& folder, const std::string& atlas) {
    // These folders are matched before the atlas name is looked at, so the partner atlases share a
    // set with the game's own and names must be unique across both.
    if (folder == "perm" || folder == "partner_perm") {
        return "permanent";
    }
    if (folder == "splash" || folder == "partner_splash") {
        return "splash";
    }
    // Cuts the number after the last underscore, so "greece_0" to "greece_3" all become "greece".
    // A name without an underscore is kept whole.
    return atlas.substr(0, atlas.rfind('_'));
}

// A picture of an atlas: its place in the atlas's pixels, and its frame in layout units (the
// atlas's pixels divided by its scale).
struct SubTexture {
    std::string folder, atlas;
    // Position and size are in the atlas's own pixels, while frameW and frameH are already divided
    // by the scale and compare directly with the inventory's sizes.
    int x, y, w, h;
    int frameW, frameH;
    double scale = 1;
};

// The resolutions the game loads, each a texture folder of the same sets at its own scale.
const std::vector<std::string> RESOLUTION_FOLDERS = {"textures", "textures@2x"};

// An atlas picture's size from its pixel file's header; none when it is not one.
std::array<int, 2> pictureSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[platform::textures::PixelFile::HEADER_SIZE] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    try {
        // A short read passes a length of 0, so the zeros that pad the buffer are not offered as a
        // header.
        const auto size = platform::textures::PixelFile::readSize(head, in ? sizeof head : 0);
        return {size.width, size.height};
    } catch (const platform::textures::PixelFileError&) {
        // A width of 0 makes the caller's size check fail with the image's path in the message.
        return {0, 0};
    }
}

// Every sub-texture of every atlas of one resolution, by set and name; duplicates and bad
// rectangles are failures.
std::map<std::string, std::map<std::string, SubTexture>> loadAtlases(const std::string& resolution) {
    std::map<std::string, std::map<std::string, SubTexture>> sets;
    for (const auto& entry : fs::recursive_directory_iterator(ASSETS / resolution)) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        // The folder and atlas come from where the file lies, not from anything written in it.
        const std::string folder = entry.path().parent_path().filename().string();
        const std::string atlas = entry.path().stem().string();
        pugi::xml_document doc;
        const auto parsed = doc.load_file(entry.path().c_str());
        EXPECT_TRUE(parsed) << entry.path() << ": " << parsed.description();
        const auto root = doc.child("TextureAtlas");
        EXPECT_TRUE(root) << entry.path() << " has no TextureAtlas root";
        // An atlas without a scale counts as 1, which makes layout units and pixels the same.
        const double scale = root.attribute("scale").as_double(1);
        EXPECT_GT(scale, 0) << entry.path();
        const fs::path image = entry.path().parent_path() / root.attribute("imagePath").as_string();
        EXPECT_TRUE(fs::exists(image)) << entry.path() << " names a missing image " << image;
        const auto size = pictureSize(image);
        EXPECT_GT(size[0], 0) << image << " is no pixel file";
        for (const auto sub : root.children("SubTexture")) {
            const double w = sub.attribute("width").as_double(), h = sub.attribute("height").as_double();
            // A picture that was not trimmed has no frame attributes, and its frame is then its
            // own size.
            const double frameW = sub.attribute("frameWidth").as_double(w);
            const double frameH = sub.attribute("frameHeight").as_double(h);
            // Frames are written so that the division gives back a whole layout size.
            EXPECT_DOUBLE_EQ(frameW / scale, std::round(frameW / scale)) << entry.path();
            // Missing coordinates become -1 and fail the bounds check below. Rounding matters for
            // the frame: a quotient just under 192 would be cut to 191 by a plain cast.
            SubTexture t{folder, atlas, sub.attribute("x").as_int(-1), sub.attribute("y").as_int(-1),
                         static_cast<int>(w), static_cast<int>(h), static_cast<int>(std::lround(frameW / scale)),
                         static_cast<int>(std::lround(frameH / scale)), scale};
            const std::string name = sub.attribute("name").as_string();
            EXPECT_FALSE(name.empty()) << entry.path() << " has a SubTexture without a name";
            // The right and bottom edges may touch the image's border, hence the "or equal" in the
            // last two comparisons.
            EXPECT_TRUE(t.x >= 0 && t.y >= 0 && t.w > 0 && t.h > 0 && t.x + t.w <= size[0] && t.y + t.h <= size[1])
                << name << " lies outside " << image;
            if (sub.attribute("frameX")) {
                // A scaled picture's pixels are its frame rounded up: less than one pixel more.
                const double fx = sub.attribute("frameX").as_double(), fy = sub.attribute("frameY").as_double();
                // Frame offsets are zero or negative: -10 means ten empty pixels before the
                // picture. With a width of 50 and a frame width of 59.5, 60 is under 60.5 and
                // passes; a width of 51 would not.
                EXPECT_TRUE(fx <= 0 && fy <= 0 && -fx + t.w < frameW + 1 && -fy + t.h < frameH + 1)
                    << name << " has a frame that does not contain its trimmed picture";
            }
            const std::string set = setOf(folder, atlas);
            // The map covers all atlases of a set, so a name repeated in two of them is caught as
            // well. The first entry found is the one kept.
            const bool fresh = sets[set].emplace(name, t).second;
            EXPECT_TRUE(fresh) << "'" << name << "' appears twice in texture set " << set;
        }
    }
    return sets;
}

// The art for stages up to 1280 pixels wide; every other resolution must match it.
const std::map<std::string, std::map<std::string, SubTexture>>& atlases() {
    // Loaded once per process, so failures found while loading are reported in whichever test
    // calls this first.
    static const auto sets = loadAtlases(RESOLUTION_FOLDERS.front());
    return sets;
}

// An unknown set gives false, the same as an unknown name.
bool inSet(const std::string& set, const std::string& name) {
    const auto it = atlases().find(set);
    return it != atlases().end() && it->second.count(name) != 0;
}

} // namespace

TEST(GeneratedAssetsTest, everyInventoryNameResolvesInItsSetAtItsSize) {
    const auto entries = inventory();
    // Guards against an unreadable or truncated list, with which the loop below would pass without
    // checking much.
    ASSERT_GT(entries.size(), 300u);
    for (const auto& e : entries) {
        const std::string set = setOf(e.folder, e.atlas);
        // Stops the test here, because the lookup on the next line throws for a missing name.
        ASSERT_TRUE(inSet(set, e.name)) << "'" << e.name << "' is missing from texture set " << set;
        const SubTexture& t = atlases().at(set).at(e.name);
        EXPECT_EQ(t.folder, e.folder) << e.name;
        EXPECT_EQ(t.atlas, e.atlas) << e.name;
        // Compared in layout units, so the inventory's sizes hold whatever scale the atlas was
        // written at.
        EXPECT_EQ(t.frameW, e.width) << e.name;
        EXPECT_EQ(t.frameH, e.height) << e.name;
    }
}

// Each resolution holds the same sets, names, atlases and frames, each picture at the scale of
// its resolution: the larger one at twice the pixels a side.
TEST(GeneratedAssetsTest, everyResolutionHoldsTheSameArtAtItsScale) {
    const auto& base = atlases();
    for (std::size_t r = 1; r < RESOLUTION_FOLDERS.size(); ++r) {
        SCOPED_TRACE(RESOLUTION_FOLDERS[r]);
        const auto other = loadAtlases(RESOLUTION_FOLDERS[r]);
        // Equal counts together with every base name being found mean that neither side has
        // extras.
        ASSERT_EQ(other.size(), base.size());
        for (const auto& [set, names] : base) {
            ASSERT_TRUE(other.count(set)) << set;
            ASSERT_EQ(other.at(set).size(), names.size()) << set;
            for (const auto& [name, t] : names) {
                ASSERT_TRUE(other.at(set).count(name)) << name;
                const SubTexture& o = other.at(set).at(name);
                EXPECT_EQ(o.folder + "/" + o.atlas, t.folder + "/" + t.atlas) << name;
                EXPECT_EQ(o.frameW, t.frameW) << name;
                EXPECT_EQ(o.frameH, t.frameH) << name;
                // The factor is fixed at 2, so a further resolution at another scale needs its own
                // factor here.
                EXPECT_DOUBLE_EQ(o.scale, 2 * t.scale) << name;
            }
        }
    }
    // Art for a 1280 x 800 stage: the pictures laid out for 1920 x 1200 at two thirds or a
    // little more, and the loading layer's, laid out for 1280 x 800, as they are.
    for (const auto& [set, names] : base)
        for (const auto& [name, t] : names) {
            // The accepted range is from 2/3 up to, but not including, 0.68, and for the classic
            // folder from 1 to 1.02.
            const double expected = t.folder == "classic" ? 1.0 : 2.0 / 3;
            EXPECT_GE(t.scale, expected) << name;
            EXPECT_LT(t.scale, expected * 1.02) << name;
        }
}

TEST(GeneratedAssetsTest, atlasesHoldNothingButTheInventory) {
    // The reverse of the inventory test: a picture left in an atlas after its row was removed
    // shows up here. Pairs are used because the same name may occur in several sets.
    std::set<std::pair<std::string, std::string>> listed;
    for (const auto& e : inventory()) {
        listed.insert({setOf(e.folder, e.atlas), e.name});
    }
    for (const auto& [set, names] : atlases()) {
        for (const auto& [name, t] : names) {
            EXPECT_TRUE(listed.count({set, name})) << "'" << name << "' in " << t.folder << "/" << t.atlas
                                                   << " is not in the inventory";
        }
    }
}

// Names the screens build from parts rather than spell out; each family must be complete.
TEST(GeneratedAssetsTest, composedNameFamiliesAreComplete) {
    std::vector<std::string> names;
    // Thirteen ranks by four suits give 52 names, from "Card__ac" to "Card__ks".
    for (char r : std::string("a23456789tjqk")) {
        for (char s : std::string("cdhs")) {
            names.push_back(std::string("Card__") + r + s);
        }
    }
    for (const char* special : {"Card__XX", "Card__back", "Card__crate", "Card__chest", "Card__backPrecog"}) {
        names.push_back(special);
    }
    for (const char* icon : {"electricOrb", "eyeglass", "tornado", "horseshoe", "rulebook", "aid", "spy", "peek",
                             "snipper", "precognition", "up", "down", "joker", "slots"}) {
        // Each icon needs three pictures; "up" gives "icons_up", "up-on-btn" and
        // "up-availability-btn".
        names.push_back(std::string("icons_") + icon);
        names.push_back(std::string(icon) + "-on-btn");
        names.push_back(std::string(icon) + "-availability-btn");
    }
    names.push_back("icons_weight");
    for (const char* country : {"Greece", "Egypt", "Arabia", "China", "Italy", "New World", "Britannia", "Atlantis",
                                "Ambertoft", "Vinto"}) {
        // Four names per country, counting the icon below. The names are used exactly as written,
        // capitals and spaces included, as in "map-pin_New World".
        for (const std::string& pattern : {std::string("map-base-"), std::string("map-base-easy-"),
                                           std::string("map-pin_")}) {
            names.push_back(pattern + country);
        }
        names.push_back(std::string("map-pin_") + country + "_icon");
    }
    for (int i = 0; i < 4; ++i) {
        names.push_back("map-base-frangement_" + std::to_string(i));
    }
    for (const char* d : {"map-base_hard", "map-base_hard-black", "map-base_expert", "map-base_expert-black"}) {
        names.push_back(d);
    }
    for (int i = 1; i <= 3; ++i) {
        names.push_back("flies_0" + std::to_string(i));
    }
    // Expectations rather than assertions, so one run lists every missing name.
    for (const auto& name : names) {
        EXPECT_TRUE(inSet("permanent", name)) << "'" << name << "' is missing from the permanent set";
    }
    // The loading layer's pictures, under the clip names it uses.
    for (const char* clip : {"BG", "Airship", "PartnerLogo", "AmbertoftDisclaimer", "LoadBarContainer", "loadBar",
                             "MobileAlert", "MouseBlocker"}) {
        EXPECT_TRUE(inSet("classic", clip)) << "'" << clip << "' is missing from the classic pictures";
    }
}

// A strip is every picture whose name starts with its prefix; the clips need several frames.
TEST(GeneratedAssetsTest, animationStripsHaveFrames) {
    // The trailing zero keeps other pictures out of the count: "tornado-on-btn" does not begin
    // with "tornado0".
    for (const std::string prefix : {"coin00", "tornado0"}) {
        int frames = 0;
        for (const auto& [name, t] : atlases().at("permanent")) {
            frames += name.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        EXPECT_GE(frames, 8) << prefix;
    }
}

TEST(GeneratedAssetsTest, everyCountrySetHasFourAtlasesAndItsBackgrounds) {
    // Keys are set names and values are picture names; both are looked up exactly, so
    // "brittania-bg" has to stay spelled as it is although its set is "britannia".
    const std::map<std::string, std::vector<std::string>> countries = {
        {"greece", {"greece-bg", "greece-bg-Acropolis", "greece-bg-Hill", "greece-bg-new Delphi"}},
        {"egypt", {"egypt-bg", "egypt-bg_sphinx", "egypt-top"}},
        {"arabia", {"arabia-bg", "arabia-bg-Atmosphere"}},
        {"china", {"china-bg", "china-bg-Mountains2"}},
        {"italy", {"italy-bg", "italy-bg-Midgrouundhills", "italy-bg-Aquaduct"}},
        {"new world", {"newWorld-bg", "newWorld-bg-MachuPichu"}},
        {"britannia", {"brittania-bg", "brittania-bg-Camelot"}},
        {"atlantis", {"atlantis-bg", "atlantis-bg-Zeus"}},
        {"academia", {"academia-bg", "tut-cards", "Rulebook-halo"}},
        {"ambertoft", {"Ambertoft-bg"}},
        {"vinto", {"Ambertoft-bg"}},
    };
    for (const auto& [country, pictures] : countries) {
        // Only the base resolution's folder is looked at here; the other resolution is compared
        // with it picture by picture in its own test.
        const fs::path folder =
            ASSETS / "textures" / (country == "ambertoft" || country == "vinto" ? "partner_countries" : "countries");
        for (int i = 0; i < 4; ++i) {
            // Both halves of an atlas are needed: the description and the pixel file.
            EXPECT_TRUE(fs::exists(folder / (country + "_" + std::to_string(i) + ".xml"))) << country << " atlas " << i;
            EXPECT_TRUE(fs::exists(folder / (country + "_" + std::to_string(i) + ".vpix"))) << country << " atlas " << i;
        }
        for (const auto& picture : pictures) {
            EXPECT_TRUE(inSet(country, picture)) << picture << " in " << country;
        }
        EXPECT_TRUE(inSet(country, "desert-bg")) << "fallback background in " << country;
        // The background composer scales the base to the stage width; 4:3 or taller fills a 16:10 stage.
        if (country != "ambertoft" && country != "vinto") {
            const auto& names = atlases().at(country);
            for (const auto& [name, t] : names) {
                // Picks the base backgrounds by their ending: "greece-bg" is checked,
                // "greece-bg-Hill" is not. The fallback background is exempt.
                if (name.size() > 3 && name.compare(name.size() - 3, 3, "-bg") == 0 && name != "desert-bg") {
                    // Cross-multiplied to stay in whole numbers. A frame of 1920 x 1440 gives 5760
                    // on both sides and passes; 1920 x 1200 gives 5760 against 4800 and fails.
                    EXPECT_LE(t.frameW * 3, t.frameH * 4) << name << " is wider than 4:3";
                    EXPECT_GE(t.frameW, 1920) << name << " is too small for a 1920 wide window";
                }
            }
        }
    }
}

// The game data names pictures too: items, offers, pins and map pictures.
TEST(GeneratedAssetsTest, everyPictureNamedByTheGameDataIsInThePermanentSet) {
    // A source tree without the data folder skips the test instead of failing it.
    if (!fs::exists(DATA)) {
        GTEST_SKIP() << "no game data yet";
    }
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(DATA)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns exceptions off, so broken JSON comes back as a discarded value
        // and the next line can name the file.
        const auto json = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << entry.path();
        // Walks the document with a stack of its own instead of recursion, so names are found at
        // any depth. The pointers stay valid because json is constant and outlives the stack.
        std::vector<const nlohmann::json*> stack{&json};
        while (!stack.empty()) {
            const nlohmann::json* node = stack.back();
            stack.pop_back();
            if (node->is_array()) {
                for (const auto& child : *node) {
                    // Plain values are pushed too and dropped when popped, as they are not
                    // objects.
                    stack.push_back(&child);
                }
                continue;
            }
            if (!node->is_object()) {
                continue;
            }
            for (const auto& [key, value] : node->items()) {
                // Values under these keys that are not strings, such as null, are not treated as
                // names.
                if (value.is_string() && (key == "imageTexture" || key == "buttonTexture" || key == "mapBackground")) {
                    const std::string name = value.get<std::string>();
                    EXPECT_TRUE(inSet("permanent", name))
                        << "'" << name << "' (" << key << " in " << entry.path().filename().string()
                        << ") is not in the permanent set: add it to tools/art/inventory.tsv";
                    // Applies to data files with "item" in their name: a picture "x" there also
                    // needs "x_small".
                    if (key == "imageTexture" && entry.path().filename().string().find("item") != std::string::npos) {
                        EXPECT_TRUE(inSet("permanent", name + "_small")) << name << "_small for the item panel";
                    }
                    ++checked;
                } else if (value.is_structured()) {
                    stack.push_back(&value);
                }
            }
        }
    }
    // The count goes into the test report only; finding no names at all does not fail the test.
    RecordProperty("checked", checked);
}

namespace {

// Reads the position stored in an Ogg file's last page, which for audio is the number of samples
// up to its end. Returns 0 when there is no complete page header, which the caller sees as a
// length of zero seconds.
std::uint64_t lastGranule(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = bytes.rfind("OggS");
    // The position takes bytes 6 to 13 of the page header, so 14 bytes must be present from the
    // marker on.
    if (at == std::string::npos || at + 14 > bytes.size()) {
        return 0;
    }
    std::uint64_t g = 0;
    // The number is stored lowest byte first, so it is built from the last byte down. Bytes 44 AC
    // followed by zeros give 0xAC44, or 44100.
    for (int i = 7; i >= 0; --i) {
        g = (g << 8) | static_cast<unsigned char>(bytes[at + 6 + static_cast<std::size_t>(i)]);
    }
    return g;
}

} // namespace

TEST(GeneratedAssetsTest, everySoundAndTrackExists) {
    // Start offsets of the level tracks; every track must run past its own.
    const std::map<std::string, int> offsetMs = {{"AnOrangePlanet.mp3", 14744}};
    const auto sounds = readTsv(ART / "sounds.tsv");
    ASSERT_GE(sounds.size(), 36u);
    for (const auto& f : sounds) {
        ASSERT_EQ(f.size(), 5u);
        // The list names files by their original extension; only the stem is kept, so
        // "AnOrangePlanet.mp3" is looked for as "AnOrangePlanet.ogg".
        const std::string base = fs::path(f[0]).stem().string();
        if (f[1] == "effect") {
            const fs::path wav = ASSETS / "sounds" / (base + ".wav");
            std::ifstream in(wav, std::ios::binary);
            char head[12] = {};
            in.read(head, sizeof head);
            // A WAV file starts with "RIFF", a four-byte size and "WAVE". The stream test comes
            // first and also fails for a file that is missing or shorter than twelve bytes.
            EXPECT_TRUE(in && std::string(head, 4) == "RIFF" && std::string(head + 8, 4) == "WAVE") << wav;
            EXPECT_LT(fs::file_size(wav), 200000u) << wav << " is no short effect";
        } else {
            // Kinds other than "effect" must be Ogg files; only "music" lives in the music folder.
            const fs::path ogg = ASSETS / (f[1] == "music" ? "music" : "sounds") / (base + ".ogg");
            ASSERT_TRUE(fs::exists(ogg)) << ogg;
            // Dividing by 22050 presumes tracks at that sample rate, so 441000 samples count as 20
            // seconds; a track at another rate would be measured wrongly.
            const double seconds = static_cast<double>(lastGranule(ogg)) / 22050.0;
            const auto it = offsetMs.find(f[0]);
            // A track with a start offset needs ten seconds beyond it: 14744 ms gives a minimum of
            // 24.744 seconds, against 10 for the others.
            const double minimum = it == offsetMs.end() ? 10.0 : it->second / 1000.0 + 10.0;
            EXPECT_GT(seconds, minimum) << ogg;
        }
    }
    // These names are checked apart from the list, so dropping a track's row does not hide that
    // its file is gone.
    for (const char* track : {"AnOrangePlanet", "BattleTheme3", "DerangedSanctuary", "EpicIn-GameMusic",
                              "EpicTrailerTrack03", "PuzzleBackgroundTheme"}) {
        EXPECT_TRUE(fs::exists(ASSETS / "music" / (std::string(track) + ".ogg"))) << track;
    }
}

TEST(GeneratedAssetsTest, particleFilesAreReadByTheGameAsGlowingUprightSparks) {
    for (const char* file : {"particle.pex", "pop.pex"}) {
        std::ifstream in(ASSETS / file);
        ASSERT_TRUE(in) << file;
        std::ostringstream text;
        text << in.rdbuf();
        // Goes through the game's own parser, so a file the game could not read fails here as
        // well.
        const auto config = platform::particles::ParticleConfig::parse(text.str());
        EXPECT_EQ(config.blend, platform::display::BlendMode::ADD) << file;
        // Upright particles take the software renderer's quick road.
        EXPECT_EQ(config.rotationStart, 0) << file;
        // The variances must be zero too, since a spread around zero would still tilt single
        // particles.
        EXPECT_EQ(config.rotationStartVariance, 0) << file;
        EXPECT_EQ(config.rotationEnd, 0) << file;
        EXPECT_EQ(config.rotationEndVariance, 0) << file;
        EXPECT_GT(config.maxParticles, 0) << file;
        EXPECT_GT(config.lifespan, 0) << file;
    }
}
