#pragma once

#include "platform/textures/Texture.h"
#include "platform/textures/TextureAtlas.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::assets {

// A named set of textures. Queue files and folders (a folder brings every file in it,
// sub-folders included), then load: atlases (XML + picture) give all their regions by name,
// a picture without an atlas gives one texture named by its file name without extension.
// Loading runs on worker threads; progress reports arrive on the main thread and the last is
// exactly 1. Files that are missing or broken are skipped with a warning. When two sources
// hold the same name, the one queued later wins.
class AssetManager {
public:
    AssetManager();
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    void enqueue(const std::filesystem::path& fileOrFolder);
    std::size_t numQueued() const { return _queue.size(); }
    // Starts loading the queue. The progress function gets fractions from 0 to 1, always
    // ending with exactly 1 once every texture can be looked up (never inside this call).
    void loadQueue(std::function<void(double)> onProgress);
    bool isLoading() const { return _loading; }
    // Whether the pages of this set (our pixel files) hold their pixels only from their first
    // drawing on, where textures live in memory (see TextureSource::deferFromFile): for a large
    // set of which each screen draws a few pages. Pages read ahead are taken over as they are.
    // Off by default; set before loadQueue.
    void setDeferPixels(bool defer) { _deferPixels = defer; }
    // Queued paths of the last load that did not exist and were skipped.
    const std::vector<std::string>& skipped() const { return _skipped; }

    std::shared_ptr<textures::Texture> getTexture(const std::string& name) const;
    // Every texture whose name begins with `prefix`, in name order (a strip).
    std::vector<std::shared_ptr<textures::Texture>> getTextures(const std::string& prefix) const;
    std::vector<std::string> getTextureNames(const std::string& prefix = {}) const;
    bool hasTexture(const std::string& name) const { return _textures.count(name) > 0; }
    // Adds or replaces a texture made at run time (a profile photo).
    void addTexture(const std::string& name, std::shared_ptr<textures::Texture> texture);
    void removeTexture(const std::string& name);
    // Releases every texture; pictures still shown keep theirs until they let go.
    void purge();

    // Starts decoding the pictures in these folders (or files) into their textures ahead of the
    // load that will ask for them, as the start-up does during its fixed wait: a later load of
    // the same files takes them over instead of reading them again. Only pictures that can be
    // decoded straight into their textures are read ahead (see TextureSource::reserveFromFile);
    // one texture is made at each turn of the main thread, so that frames go on meanwhile.
    // Main thread.
    static void prefetch(const std::vector<std::filesystem::path>& filesOrFolders);
    // Lets go of the pictures read ahead that no load has taken, and of those still to come.
    static void dropPrefetched();

    struct Job;

private:
    std::vector<std::filesystem::path> _queue;
    std::vector<std::string> _skipped;
    textures::TextureMap _textures;
    bool _loading = false;
    bool _deferPixels = false;
    std::shared_ptr<char> _alive;
};

} // namespace platform::assets
