#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::textures {
class Texture;
}

namespace lib {

// One texture set: the textures of a group of atlases, served by name. The platform's asset
// manager stands behind it; tests put a double in its place.
class AssetManager {
public:
    virtual ~AssetManager() = default;

    // Queues a folder (every file in it) or a single file, relative to the app's folder.
    virtual void enqueue(const std::string& path) = 0;
    // Loads the queue in the background. `onProgress` receives the loaded fraction on the
    // app's thread, and the last report is exactly 1, also for a queue with nothing in it.
    virtual void loadQueue(std::function<void(double ratio)> onProgress) = 0;
    // Queued paths that did not exist and were skipped; known once the queue has loaded.
    virtual std::vector<std::string> skipped() const = 0;

    virtual bool hasTexture(const std::string& name) const = 0;
    // The texture of that name in any atlas of the set; none when the set has no such name.
    virtual std::shared_ptr<platform::textures::Texture> getTexture(const std::string& name) const = 0;
    // Every texture whose name begins with `prefix`, in name order (a strip).
    virtual std::vector<std::shared_ptr<platform::textures::Texture>> getTextures(const std::string& prefix) const = 0;
    // Adds a texture made from a picture of the loader, under a name of its own.
    virtual void addTexture(const std::string& name, const std::any& picture) = 0;
    // Releases every texture at once.
    virtual void dispose() = 0;
    // Whether the set's pages hold their pixels only from their first drawing on (for a large
    // set of which a screen draws a few); set before loadQueue. Doubles may ignore it.
    virtual void setDeferPixels(bool defer) { (void)defer; }
};

} // namespace lib
