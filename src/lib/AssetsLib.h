#pragma once

#include "lib/AssetManager.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // The art comes at two resolutions with the same names, frames and layout: in
    // TEXTURES_FOLDER for stages of up to 1280 x 800 pixels, and in the folder below for stages
    // of up to 2560 x 1600, so that no picture is decoded at several times the pixels it covers.
    struct TextureResolution {
        const char* folder;
        int stageWidth;
        int stageHeight;
    };
    static constexpr TextureResolution TEXTURE_RESOLUTIONS[] = {{TEXTURES_FOLDER, 1280, 800},
                                                                {"textures@2x/", 2560, 1600}};
    // Atlas pictures ship as pixel files (zstd-compressed texture pixels) beside their XML.
    static constexpr const char* TEXTURE_FILE_EXTENSION = ".vpix";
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

    // Reads the pictures in these folders or files (paths as getTexturePath gives them) ahead of
    // the load that asks for them; see the platform's AssetManager::prefetch.
    static void prefetch(const std::vector<std::string>& paths);
    // Lets go of what was read ahead and not taken by a load.
    static void dropPrefetched();

    // Picks the resolution whose stage holds this one's drawn pixels (the stage size times the
    // window pixels per stage pixel), else the largest; a folder the app does not carry falls
    // back to TEXTURES_FOLDER. Texture paths lie in the folder picked.
    static void chooseResolution(int stageWidth, int stageHeight, double pixelRatio = 1);
    static const std::string& texturesFolder();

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
    static std::string& chosenFolder();
    static Factory& factory();
    static Factory platformFactory();
};

} // namespace lib
