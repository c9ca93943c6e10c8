#pragma once

#include "controller/BatchLoader.h"

namespace controller {

// The app's file loading on the platform's batch loader: named loaders whose items load on
// worker threads and report back on the app's thread. Relative addresses are read from the
// platform loader's base directory, the app's folder.
class PlatformBatchLoader : public BatchLoader {
public:
    void start(const std::string& loaderName, std::vector<Item> items, Handlers handlers) override;
    std::optional<std::string> getText(const std::string& loaderName, const std::string& itemId,
                                       bool remove) override;
    std::any getContent(const std::string& loaderName, const std::string& itemId, bool remove) override;
    std::vector<std::string> itemIds(const std::string& loaderName) const override;
    bool hasLoader(const std::string& loaderName) const override;
    void release(const std::string& loaderName) override;
};

} // namespace controller
