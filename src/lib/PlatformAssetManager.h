#pragma once

#include "lib/AssetManager.h"

#include <memory>

namespace platform::assets {
class AssetManager;
}

namespace lib {

// A texture set on the platform's asset manager. Relative paths are read from the app's
// folder (the platform loader's base directory).
class PlatformAssetManager : public AssetManager {
public:
    PlatformAssetManager();
    ~PlatformAssetManager() override;

    void enqueue(const std::string& path) override;
    void loadQueue(std::function<void(double ratio)> onProgress) override;
    std::vector<std::string> skipped() const override;
    bool hasTexture(const std::string& name) const override;
    std::shared_ptr<platform::textures::Texture> getTexture(const std::string& name) const override;
    std::vector<std::shared_ptr<platform::textures::Texture>> getTextures(const std::string& prefix) const override;
    void addTexture(const std::string& name, const std::any& picture) override;
    void dispose() override;
    void setDeferPixels(bool defer) override;

    platform::assets::AssetManager& platformSet() { return *_set; }

private:
    std::unique_ptr<platform::assets::AssetManager> _set;
    std::vector<std::string> _queued;
};

} // namespace lib
