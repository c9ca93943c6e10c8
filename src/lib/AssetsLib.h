#pragma once

#include "lib/AssetManager.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace lib {

// The registry of loaded texture sets, by lower-case set name, the locations of texture
// files, and the icon names of the item effects.
class AssetsLib {
public:
    static constexpr const char* PERMANENT = "permanent";
    static constexpr const char* SPLASH = "splash";
    // One country set at a time.
    static constexpr int MAX_COUNTRIES = 1;

    static constexpr const char* TEXTURES_FOLDER = "textures/";
    // Atlas textures ship as PNG beside their XML descriptions.
    static constexpr const char* TEXTURE_FILE_EXTENSION = ".png";
    // Where a development run reads its files.
    static constexpr const char* DEVELOPMENT_FOLDER = "dev-assets/";

    using Factory = std::function<std::unique_ptr<AssetManager>()>;

    // The registry becomes new and empty.
    static void init();
    // None when no set of that name (lower-cased) is loaded.
    static AssetManager* getAssetManager(const std::string& name = PERMANENT);
    // Releases country sets (the last one found first) until fewer than MAX_COUNTRIES are
    // left, then registers a new, empty set under the lower-cased name.
    static AssetManager& setupAssetManager(const std::string& name);
    // Disposes the set's textures and drops it; nothing when there is no such set.
    static void removeAssetManager(const std::string& name);

    static std::string getTexturePath(const std::string& subFolderName,
                                      const std::optional<std::string>& fileName = std::nullopt,
                                      bool isInstalled = true);
    static std::string getPartnerTexturePath(const std::string& subFolderName,
                                             const std::optional<std::string>& fileName = std::nullopt,
                                             bool isInstalled = true);

    // The icon base name of an effect code; "weight" for any other code.
    static std::string getEffectIcon(const std::string& effectName);

    // Where new sets come from: the platform's asset manager unless a test puts a double in
    // its place; none restores the platform's.
    static void setFactory(Factory factory);

    static std::string toLower(std::string text);

private:
    static std::map<std::string, std::unique_ptr<AssetManager>>& registry();
    static Factory& factory();
    static Factory platformFactory();
};

} // namespace lib
