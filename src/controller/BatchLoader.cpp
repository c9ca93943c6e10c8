#include "controller/BatchLoader.h"

namespace controller {

namespace {

std::unique_ptr<BatchLoader>& installed() {
    static std::unique_ptr<BatchLoader> loader;
    return loader;
}

} // namespace

BatchLoader* BatchLoader::instance() { return installed().get(); }

void BatchLoader::setInstance(std::unique_ptr<BatchLoader> loader) { installed() = std::move(loader); }

} // namespace controller
