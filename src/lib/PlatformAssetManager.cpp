/*
 * Adapts the platform's asset manager to the lib interface, mostly by passing calls straight
 * through. The work done here is at the edges: enqueue turns app-relative paths into full ones,
 * skipped turns them back, and addTexture unwraps the type-erased picture.
 */
#include "lib/PlatformAssetManager.h"

#include "platform/assets/AssetManager.h"
#include "platform/loader/BatchLoader.h"
#include "platform/textures/Texture.h"

#include <filesystem>

namespace lib {

PlatformAssetManager::PlatformAssetManager() : _set(std::make_unique<platform::assets::AssetManager>()) {}

// Defined here because destroying the unique_ptr needs the complete platform type, which the
// header only declares.
PlatformAssetManager::~PlatformAssetManager() = default;

void PlatformAssetManager::enqueue(const std::string& path) {
    const std::filesystem::path relative(path);
    _queued.push_back(path);
    _set->enqueue(relative.is_absolute() ? relative : platform::loader::BatchLoader::baseDirectory() / relative);
}

void PlatformAssetManager::loadQueue(std::function<void(double)> onProgress) { _set->loadQueue(std::move(onProgress)); }

std::vector<std::string> PlatformAssetManager::skipped() const {
    // Report the paths as they were queued, relative to the app's folder.
    std::vector<std::string> paths;
    const std::string base = platform::loader::BatchLoader::baseDirectory().string();
    for (std::string path : _set->skipped()) {
        // With the base "/app", "/app/textures/a.xml" becomes "textures/a.xml": the prefix is cut
        // first, then the slashes left in front. Paths outside the base are reported in full.
        if (!base.empty() && path.rfind(base, 0) == 0) {
            path.erase(0, base.size());
            while (!path.empty() && path.front() == '/')
                path.erase(0, 1);
        }
        paths.push_back(path);
    }
    return paths;
}

bool PlatformAssetManager::hasTexture(const std::string& name) const { return _set->hasTexture(name); }

std::shared_ptr<platform::textures::Texture> PlatformAssetManager::getTexture(const std::string& name) const {
    return _set->getTexture(name);
}

std::vector<std::shared_ptr<platform::textures::Texture>> PlatformAssetManager::getTextures(
    const std::string& prefix) const {
    return _set->getTextures(prefix);
}

void PlatformAssetManager::addTexture(const std::string& name, const std::any& picture) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a picture
    // that is not exactly a shared_ptr to a Texture is ignored.
    if (const auto* texture = std::any_cast<std::shared_ptr<platform::textures::Texture>>(&picture))
        _set->addTexture(name, *texture);
}

void PlatformAssetManager::dispose() { _set->purge(); }

void PlatformAssetManager::setDeferPixels(bool defer) { _set->setDeferPixels(defer); }

} // namespace lib
