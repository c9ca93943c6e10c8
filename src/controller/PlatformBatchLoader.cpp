/*
 * Maps the app's batch loading onto the platform's named loaders. A start creates a loader,
 * appends its items, wires the callbacks and sets it going; later calls find that loader again by
 * name alone, since no loader is kept here. Reads pass through one helper that either copies an
 * item or takes it out, and an unknown loader or item gives an empty result instead of an error.
 */
#include "controller/PlatformBatchLoader.h"

#include "platform/loader/BatchLoader.h"

namespace controller {

namespace pl = platform::loader;

namespace {

pl::ItemKind kindOf(BatchLoader::Kind kind) {
    switch (kind) {
    case BatchLoader::Kind::XML:
        return pl::ItemKind::XML;
    case BatchLoader::Kind::TEXT:
        return pl::ItemKind::TEXT;
    case BatchLoader::Kind::IMAGE:
        return pl::ItemKind::IMAGE;
    case BatchLoader::Kind::SOUND:
        return pl::ItemKind::SOUND;
    }
    // Reached only by a value outside the four kinds above, which then loads as text.
    return pl::ItemKind::TEXT;
}

// With remove the item is taken out of the loader, so a second read of the same id finds nothing;
// without it the caller gets a copy and the loader keeps its own.
std::optional<pl::LoadedItem> itemOf(const std::string& loaderName, const std::string& itemId, bool remove) {
    const auto loader = pl::BatchLoader::get(loaderName);
    if (!loader)
        return std::nullopt;
    if (remove)
        return loader->take(itemId);
    const pl::LoadedItem* item = loader->getItem(itemId);
    if (!item)
        return std::nullopt;
    return *item;
}

} // namespace

void PlatformBatchLoader::start(const std::string& loaderName, std::vector<Item> items, Handlers handlers) {
    // Creating the loader releases one of the same name, whose handlers then never run.
    const auto loader = pl::BatchLoader::create(loaderName);
    for (const auto& item : items) {
        // Music is streamed as it plays; nothing else loads sounds through here.
        loader->append(item.id, item.address, kindOf(item.kind), item.kind == Kind::SOUND,
                       {item.limits.maxBytes, item.limits.timeoutSeconds, item.limits.maxSide, item.limits.webOnly});
    }
    // Set only when the caller gave a handler, while onError below is wrapped and tested at the
    // time of the call.
    if (handlers.onItemFailed)
        loader->setOnItemError([onItemFailed = std::move(handlers.onItemFailed)](const std::string& id,
                                                                                 const pl::LoadError& error) {
            onItemFailed(id, error.message);
        });
    loader->setOnComplete(std::move(handlers.onComplete));
    loader->setOnError([onError = std::move(handlers.onError)](const pl::LoadError& error) {
        if (onError)
            onError(error.message, error.security);
    });
    loader->start();
}

std::optional<std::string> PlatformBatchLoader::getText(const std::string& loaderName, const std::string& itemId,
                                                        bool remove) {
    const auto item = itemOf(loaderName, itemId, remove);
    if (!item)
        return std::nullopt;
    return item->text;
}

// An image is looked for before a sound. An item that holds neither, such as a text, gives the
// same empty value as a missing item, so the result alone does not tell the two apart.
std::any PlatformBatchLoader::getContent(const std::string& loaderName, const std::string& itemId, bool remove) {
    const auto item = itemOf(loaderName, itemId, remove);
    if (!item)
        return {};
    if (item->image)
        return item->image;
    if (item->sound)
        return item->sound;
    return {};
}

std::vector<std::string> PlatformBatchLoader::itemIds(const std::string& loaderName) const {
    const auto loader = pl::BatchLoader::get(loaderName);
    return loader ? loader->itemIds() : std::vector<std::string>{};
}

bool PlatformBatchLoader::hasLoader(const std::string& loaderName) const {
    return pl::BatchLoader::get(loaderName) != nullptr;
}

// A name without a loader is passed over, so releasing twice does no harm.
void PlatformBatchLoader::release(const std::string& loaderName) {
    if (const auto loader = pl::BatchLoader::get(loaderName))
        loader->release();
}

} // namespace controller
