#pragma once

#include "platform/sound/Sound.h"
#include "platform/textures/Texture.h"

#include <pugixml.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::loader {

enum class ItemKind { XML, TEXT, IMAGE, SOUND };

// Why a batch failed. `security` marks a refused address or a certificate that did not verify.
struct LoadError {
    std::string message;
    bool security = false;
};

// Bounds on an item that comes from outside (a picture a server names). Zero is no bound.
struct ItemLimits {
    std::size_t maxBytes = 0;
    double timeoutSeconds = 0;
    // A picture wider or taller than this is refused before it is decoded, as is a picture
    // whose size cannot be read from its header.
    int maxSide = 0;
    // Only http(s) addresses: a file path is refused.
    bool webOnly = false;
};

// What one item became, by the item's kind: an XML item has its document and its text, a
// text item its text, a picture its texture, a sound its sound.
struct LoadedItem {
    std::shared_ptr<pugi::xml_document> xml;
    std::optional<std::string> text;
    std::shared_ptr<textures::Texture> image;
    std::shared_ptr<sound::Sound> sound;
};

// A named batch of items (XML, text, pictures, sounds) loaded together. Addresses are paths
// (relative ones under the base directory) or http(s) addresses. All items load at once on
// worker threads; progress, completion and error are reported on the main thread. The first
// item that cannot be read or does not parse as its kind fails the whole batch: the error is
// reported once and the loader is released. Loaders are found by name until released, and
// their items by id until taken.
class BatchLoader : public std::enable_shared_from_this<BatchLoader> {
public:
    // Makes and registers a loader; one of the same name that was registered is released.
    static std::shared_ptr<BatchLoader> create(const std::string& name);
    static std::shared_ptr<BatchLoader> get(const std::string& name);
    static void setBaseDirectory(const std::filesystem::path& dir);
    static std::filesystem::path baseDirectory();

    const std::string& name() const { return _name; }
    // Music is streamed as it plays; an effect is decoded whole.
    void append(const std::string& id, const std::string& address, ItemKind kind, bool streamedSound = false,
                ItemLimits limits = {});
    void start();

    void setOnProgress(std::function<void(double)> fn) { _onProgress = std::move(fn); }
    void setOnComplete(std::function<void()> fn) { _onComplete = std::move(fn); }
    void setOnError(std::function<void(const LoadError&)> fn) { _onError = std::move(fn); }
    // With this set, an item that fails is reported here and left out, and the batch goes on
    // and completes with the others (profile pictures: one bad picture spoils no other).
    void setOnItemError(std::function<void(const std::string& id, const LoadError&)> fn) {
        _onItemError = std::move(fn);
    }

    bool isRunning() const { return _running; }
    bool isComplete() const { return _complete; }
    // The ids of the loaded items still held, in the order they were appended.
    std::vector<std::string> itemIds() const;
    // The item's content, leaving it in the loader; none when absent or not of that kind.
    std::shared_ptr<pugi::xml_document> getXml(const std::string& id) const;
    std::optional<std::string> getText(const std::string& id) const;
    std::shared_ptr<textures::Texture> getImage(const std::string& id) const;
    std::shared_ptr<sound::Sound> getSound(const std::string& id) const;
    const LoadedItem* getItem(const std::string& id) const;
    // Takes the item out of the loader.
    std::optional<LoadedItem> take(const std::string& id);
    // Drops every item and unregisters the loader; loads under way are dropped.
    void release();

private:
    struct Entry {
        std::string id;
        std::string address;
        ItemKind kind;
        bool streamed;
        ItemLimits limits;
    };
    explicit BatchLoader(std::string name) : _name(std::move(name)) {}
    void itemLoaded(const std::string& id, LoadedItem item);
    // An item that could not be loaded: the batch fails, or only the item when items may fail.
    void itemFailed(const std::string& id, const LoadError& error);
    void fail(const LoadError& error);
    void countDone();

    std::string _name;
    std::vector<Entry> _entries;
    std::map<std::string, LoadedItem> _items;
    std::size_t _done = 0;
    bool _running = false;
    bool _complete = false;
    bool _failed = false;
    std::function<void(double)> _onProgress;
    std::function<void()> _onComplete;
    std::function<void(const LoadError&)> _onError;
    std::function<void(const std::string&, const LoadError&)> _onItemError;
};

} // namespace platform::loader
