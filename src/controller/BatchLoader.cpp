/*
 * Holds the one loader that the app uses, a platform-backed one made on first use, and swaps it on
 * request; a pointer taken from `instance` must not be kept across a swap, which destroys the old
 * loader.
 */
#include "controller/BatchLoader.h"

#include "controller/PlatformBatchLoader.h"

namespace controller {

namespace {

std::unique_ptr<BatchLoader>& installed() {
    static std::unique_ptr<BatchLoader> loader = std::make_unique<PlatformBatchLoader>();
    return loader;
}

} // namespace

BatchLoader* BatchLoader::instance() { return installed().get(); }

void BatchLoader::setInstance(std::unique_ptr<BatchLoader> loader) {
    installed() = loader ? std::move(loader) : std::make_unique<PlatformBatchLoader>();
}

} // namespace controller
