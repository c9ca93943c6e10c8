/*
 * Keeps the texture sets in one map keyed by lower-case name and builds the paths their files are
 * loaded from. A set is made by the current factory in setupAssetManager, which first evicts
 * country sets and any set of the same name, and it lives until removeAssetManager or init drops
 * it. The map, the factory and the chosen folder are function-local statics shared by all callers.
 * chooseResolution has to run before paths are built, because a path already handed out keeps the
 * folder it was built with.
 */
#include "lib/AssetsLib.h"

#include "lib/PlatformAssetManager.h"
#include "lib/Settings.h"
#include "platform/assets/AssetManager.h"
#include "platform/loader/BatchLoader.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <vector>

namespace lib {

std::map<std::string, std::unique_ptr<AssetManager>>& AssetsLib::registry() {
    static std::map<std::string, std::unique_ptr<AssetManager>> sets;
    return sets;
}

AssetsLib::Factory& AssetsLib::factory() {
    static Factory made = platformFactory();
    return made;
}

AssetsLib::Factory AssetsLib::platformFactory() {
    return [] { return std::make_unique<PlatformAssetManager>(); };
}

// Relative paths are joined to the base directory just as PlatformAssetManager::enqueue does it,
// so a picture read ahead and the later load name the same file.
void AssetsLib::prefetch(const std::vector<std::string>& paths) {
    std::vector<std::filesystem::path> files;
    for (const std::string& path : paths) {
        const std::filesystem::path relative(path);
        files.push_back(relative.is_absolute() ? relative : platform::loader::BatchLoader::baseDirectory() / relative);
    }
    platform::assets::AssetManager::prefetch(files);
}

void AssetsLib::dropPrefetched() { platform::assets::AssetManager::dropPrefetched(); }

// Sets already registered stay as they are; the new factory is first used by the next
// setupAssetManager. The qualified call is needed because the parameter hides the method's name.
void AssetsLib::setFactory(Factory factory) { AssetsLib::factory() = factory ? std::move(factory) : platformFactory(); }

std::string AssetsLib::toLower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void AssetsLib::init() {
    for (auto& [name, set] : registry())
        set->dispose();
    registry().clear();
}

// The pointer stays owned by the registry and dangles once the set is removed, replaced or cleared
// by init.
AssetManager* AssetsLib::getAssetManager(const std::string& name) {
    const auto found = registry().find(toLower(name));
    return found == registry().end() ? nullptr : found->second.get();
}

// Eviction happens for any name, PERMANENT and SPLASH included. With "italy" and "permanent"
// loaded, asking for "France" collects one country, which is not below the limit of 1, so "italy"
// goes; the next round finds none and "france" is registered.
AssetManager& AssetsLib::setupAssetManager(const std::string& name) {
    const std::string key = toLower(name);
    for (;;) {
        // The names are copied out, so removing a set does not disturb the loop over the map. The
        // map is sorted, so back() is the alphabetically last country, not the newest.
        std::vector<std::string> countries;
        for (const auto& [setName, set] : registry())
            if (setName != PERMANENT && setName != SPLASH)
                countries.push_back(setName);
        if (static_cast<int>(countries.size()) < MAX_COUNTRIES)
            break;
        removeAssetManager(countries.back());
    }
    // A set of the same name is disposed before its successor is made, so the two never hold
    // textures together.
    removeAssetManager(key);
    auto& slot = registry()[key];
    slot = factory()();
    return *slot;
}

void AssetsLib::removeAssetManager(const std::string& name) {
    const auto found = registry().find(toLower(name));
    if (found == registry().end())
        return;
    // Textures are released while the set still exists, and memory is reclaimed only after the set
    // itself is gone.
    found->second->dispose();
    registry().erase(found);
    platform::runtime::Runtime::reclaimMemory();
}

std::string& AssetsLib::chosenFolder() {
    static std::string folder = TEXTURES_FOLDER;
    return folder;
}

const std::string& AssetsLib::texturesFolder() { return chosenFolder(); }

void AssetsLib::chooseResolution(int stageWidth, int stageHeight, double pixelRatio) {
    // Zero, negative and NaN ratios all count as 1.
    const double ratio = pixelRatio > 0 ? pixelRatio : 1;
    const TextureResolution* chosen = &std::end(TEXTURE_RESOLUTIONS)[-1];
    // The first fit wins, so the table must run from small to large. A 1024 x 768 stage at ratio 2
    // needs 2048 x 1536 pixels: too much for 1280 x 800, but within 2560 x 1600.
    for (const TextureResolution& resolution : TEXTURE_RESOLUTIONS)
        if (stageWidth * ratio <= resolution.stageWidth && stageHeight * ratio <= resolution.stageHeight) {
            chosen = &resolution;
            break;
        }
    std::error_code ec;
    // With the error code passed in, a failed lookup reads as "not carried" instead of throwing.
    const bool carried = std::filesystem::is_directory(platform::loader::BatchLoader::baseDirectory() / chosen->folder, ec);
    chosenFolder() = carried ? chosen->folder : TEXTURES_FOLDER;
}

std::string AssetsLib::getTexturePath(const std::string& subFolderName, const std::optional<std::string>& fileName,
                                      bool isInstalled) {
    // For "italy" and "a.xml" this gives "textures/italy/a.xml" when installed, with "dev-assets/"
    // in front otherwise. Without a file name the path ends at the folder, with no slash.
    std::string path = std::string(isInstalled ? "" : DEVELOPMENT_FOLDER) + texturesFolder() + subFolderName;
    if (fileName)
        path += "/" + *fileName;
    return path;
}

std::string AssetsLib::getPartnerTexturePath(const std::string& subFolderName,
                                             const std::optional<std::string>& fileName, bool isInstalled) {
    // An installed app has no partner level in its paths; only a development run inserts
    // "partners/" and the key.
    if (isInstalled)
        return getTexturePath(subFolderName, fileName, true);
    std::string path = std::string(DEVELOPMENT_FOLDER) + "partners/" + Settings::PARTNER_KEY + "/" +
                       texturesFolder() + subFolderName;
    if (fileName)
        path += "/" + *fileName;
    return path;
}

std::string AssetsLib::getEffectIcon(const std::string& effectName) {
    static const std::map<std::string, std::string> icons = {
        {"RK", "electricOrb"}, {"EG", "eyeglass"}, {"TN", "tornado"}, {"HS", "horseshoe"}, {"SL", "rulebook"},
        {"EC", "aid"},         {"RR", "spy"},      {"TR", "peek"},    {"TK", "snipper"},   {"PC", "precognition"},
        {"NU", "up"},          {"ND", "down"},     {"SJ", "joker"},   {"RC", "slots"},
    };
    // The lookup is case-sensitive, so "rk" gets the fallback icon.
    const auto found = icons.find(effectName);
    return found == icons.end() ? "weight" : found->second;
}

} // namespace lib
