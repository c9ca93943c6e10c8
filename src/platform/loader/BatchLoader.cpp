/*
 * Loads a named batch of items and reports its progress and outcome through callbacks. `start`
 * hands each entry to a worker that only fetches bytes, then posts them to the main thread, where
 * they are decoded, stored and counted. Each posted step first checks that the loader still
 * exists, runs and has not failed, which is how `release` and `fail` cancel work already under
 * way. The registry owns the loaders by name, while the jobs hold weak references, so a released
 * loader can go away before its loads end.
 */
#include "platform/loader/BatchLoader.h"

#include "platform/net/HttpClient.h"
#include "platform/runtime/MainThread.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform::loader {

namespace fs = std::filesystem;

namespace {

// Holds strong references: a registered loader lives on even if its creator keeps no pointer.
// There is no lock, so its users must stay on one thread.
std::map<std::string, std::shared_ptr<BatchLoader>>& registry() {
    static std::map<std::string, std::shared_ptr<BatchLoader>> loaders;
    return loaders;
}

fs::path& base() {
    static fs::path dir;
    return dir;
}

bool isWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// Used when an item sets no time limit of its own.
constexpr double FETCH_TIMEOUT_SECONDS = 30;

// Carries the `security` mark from `fetch` to the worker's handler, which copies it into the
// LoadError.
struct FetchError : std::runtime_error {
    FetchError(const std::string& message, bool security) : std::runtime_error(message), security(security) {}
    bool security;
};

bool hasScheme(const std::string& address) {
    const auto colon = address.find("://");
    return colon != std::string::npos && colon > 0 && address.find('/') > colon;
}

// Reads the bytes behind an address; raises with a short reason.
std::string fetch(const std::string& address, const fs::path& baseDir, const ItemLimits& limits) {
    if (isWebAddress(address)) {
        net::HttpRequest request;
        request.url = address;
        request.timeoutSeconds = limits.timeoutSeconds > 0 ? limits.timeoutSeconds : FETCH_TIMEOUT_SECONDS;
        // Given to the client too, so that an oversized answer is cut off during the transfer and
        // not only measured afterwards.
        request.maxBodyBytes = limits.maxBytes;
        net::HttpResponse response = net::HttpClient::perform(request);
        if (!response.ok()) throw FetchError(address + ": " + response.error, response.security);
        return response.body;
    }
    // Only files and the web: other schemes (ftp, file, data...) are refused.
    if (hasScheme(address) || limits.webOnly) throw FetchError("Address refused: " + address, true);
    fs::path path(address);
    // An absolute path, or an empty base directory, leaves the path as given.
    if (path.is_relative() && !baseDir.empty()) path = baseDir / path;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("File not found: " + address);
    // Copying an empty file sets the fail bit on `out`, not on `in`, so an empty file gives an
    // empty string and no error.
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) throw std::runtime_error("Cannot read " + address);
    return out.str();
}

} // namespace

// The old loader is released before the new one takes its name. Plain `new` is needed because the
// constructor is private and out of reach of `make_shared`.
std::shared_ptr<BatchLoader> BatchLoader::create(const std::string& name) {
    if (auto old = get(name)) old->release();
    std::shared_ptr<BatchLoader> loader(new BatchLoader(name));
    registry()[name] = loader;
    return loader;
}

std::shared_ptr<BatchLoader> BatchLoader::get(const std::string& name) {
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void BatchLoader::setBaseDirectory(const fs::path& dir) { base() = dir; }
fs::path BatchLoader::baseDirectory() { return base(); }

// An id may be appended twice: both entries load and count towards progress, and the one that
// finishes last stays under the id.
void BatchLoader::append(const std::string& id, const std::string& address, ItemKind kind, bool streamedSound,
                         ItemLimits limits) {
    _entries.push_back({id, address, kind, streamedSound, limits});
}

// Does nothing while a run is under way. The loader must be owned by a shared_ptr, as `create`
// arranges, or the weak reference taken here would be empty and every result dropped.
void BatchLoader::start() {
    if (_running) return;
    _running = true;
    _complete = false;
    _done = 0;
    const std::weak_ptr<BatchLoader> weak = weak_from_this();
    if (_entries.empty()) {
        // An empty batch completes through a posted call as well, so callbacks never run inside
        // `start` and may be set right after it.
        runtime::MainThread::post([weak] {
            auto self = weak.lock();
            if (!self || self->_failed || !self->_running) return;
            self->_running = false;
            self->_complete = true;
            if (self->_onProgress) self->_onProgress(1.0);
            if (self->_onComplete) self->_onComplete();
        });
        return;
    }
    // Read once here, so the workers don't touch the shared path and a later change of directory
    // doesn't split the batch.
    const fs::path baseDir = base();
    for (const Entry& entry : _entries) {
        // The job copies its entry, because `_entries` may change or vanish with the loader while
        // the worker runs.
        runtime::WorkerPool::run([weak, entry, baseDir] {
            std::string bytes;
            LoadError error;
            try {
                bytes = fetch(entry.address, baseDir, entry.limits);
                // Covers files, which `fetch` reads without a bound. With a limit of 1000, 1000
                // bytes pass and 1001 fail.
                if (entry.limits.maxBytes && bytes.size() > entry.limits.maxBytes)
                    throw FetchError(entry.address + ": larger than " + std::to_string(entry.limits.maxBytes) + " bytes", false);
            } catch (const FetchError& e) {
                error = {e.what(), e.security};
            } catch (const std::exception& e) {
                // Must follow the FetchError handler: FetchError is an std::exception too, and
                // caught here it would lose its `security` mark.
                error = {e.what(), false};
            }
            // Parsing and decoding happen on the main thread, where the results are used.
            runtime::MainThread::post([weak, entry, bytes = std::move(bytes), error] {
                auto self = weak.lock();
                if (!self || self->_failed || !self->_running) return;
                // An empty message means success; the failures raised in `fetch` all carry text.
                if (!error.message.empty()) return self->itemFailed(entry.id, error);
                LoadedItem item;
                try {
                    switch (entry.kind) {
                    case ItemKind::XML: {
                        auto doc = std::make_shared<pugi::xml_document>();
                        const pugi::xml_parse_result parsed = doc->load_buffer(bytes.data(), bytes.size());
                        if (!parsed) throw std::runtime_error(entry.address + " is not XML: " + parsed.description());
                        item.xml = doc;
                        item.text = bytes;
                        break;
                    }
                    case ItemKind::TEXT: item.text = bytes; break;
                    case ItemKind::IMAGE:
                        // The size is checked before decoding, because a small file can unpack
                        // into a huge picture. With a limit of 512, a 512 x 600 picture is
                        // refused.
                        if (entry.limits.maxSide > 0) {
                            const auto size = textures::TextureSource::peekSize(bytes.data(), bytes.size());
                            if (!size) throw std::runtime_error("not a PNG, JPEG or GIF picture");
                            if (size->first > entry.limits.maxSide || size->second > entry.limits.maxSide)
                                throw std::runtime_error("picture of " + std::to_string(size->first) + " x " +
                                                         std::to_string(size->second) + " is too large");
                        }
                        item.image = textures::Texture::fromSource(
                            textures::TextureSource::fromMemory(bytes.data(), bytes.size()));
                        break;
                    case ItemKind::SOUND:
                        item.sound = sound::Sound::fromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                                             entry.streamed ? sound::Sound::Kind::MUSIC
                                                                            : sound::Sound::Kind::EFFECT);
                        break;
                    }
                } catch (const std::exception& e) {
                    return self->itemFailed(entry.id, {entry.address + ": " + e.what(), false});
                }
                self->itemLoaded(entry.id, std::move(item));
            });
        });
    }
}

void BatchLoader::itemLoaded(const std::string& id, LoadedItem item) {
    _items[id] = std::move(item);
    countDone();
}

// With a handler, a failed item still counts as done: three items with one bad report 1/3, 2/3 and
// 1, then complete.
void BatchLoader::itemFailed(const std::string& id, const LoadError& error) {
    if (!_onItemError) return fail(error);
    const std::shared_ptr<BatchLoader> keep = shared_from_this();
    // Runs a copy, so that a handler that replaces `_onItemError` does not destroy the function
    // being executed.
    const auto onItemError = _onItemError;
    onItemError(id, error);
    // The handler may have released the loader.
    if (_failed || !_running) return;
    countDone();
}

void BatchLoader::countDone() {
    ++_done;
    // A callback may release the loader and drop the registry's reference; this one keeps the
    // object alive to the end of the method.
    const std::shared_ptr<BatchLoader> keep = shared_from_this();
    if (_onProgress) _onProgress(double(_done) / double(_entries.size()));
    // The flags are tested again because the progress handler may have released the loader. They
    // change before the completion call, so that the handler sees a finished batch and may call
    // `start` again.
    if (_done == _entries.size() && _running && !_failed) {
        _running = false;
        _complete = true;
        if (_onComplete) _onComplete();
    }
}

// `_failed` is set first, so results still on their way are dropped and the error is reported
// once. The release comes before the callback, which can therefore register a new loader under the
// same name.
void BatchLoader::fail(const LoadError& error) {
    const std::shared_ptr<BatchLoader> keep = shared_from_this();
    _failed = true;
    auto onError = _onError;
    release();
    if (onError) onError(error);
}

// Walks the entries because the map sorts by id and would lose the order of appending; the search
// keeps a repeated id from being listed twice.
std::vector<std::string> BatchLoader::itemIds() const {
    std::vector<std::string> ids;
    for (const Entry& entry : _entries)
        if (_items.count(entry.id) && std::find(ids.begin(), ids.end(), entry.id) == ids.end()) ids.push_back(entry.id);
    return ids;
}

// The pointer refers into the map and holds until the item is taken or the loader released.
const LoadedItem* BatchLoader::getItem(const std::string& id) const {
    const auto it = _items.find(id);
    return it == _items.end() ? nullptr : &it->second;
}

std::shared_ptr<pugi::xml_document> BatchLoader::getXml(const std::string& id) const {
    const LoadedItem* item = getItem(id);
    return item ? item->xml : nullptr;
}

std::optional<std::string> BatchLoader::getText(const std::string& id) const {
    const LoadedItem* item = getItem(id);
    return item ? item->text : std::nullopt;
}

std::shared_ptr<textures::Texture> BatchLoader::getImage(const std::string& id) const {
    const LoadedItem* item = getItem(id);
    return item ? item->image : nullptr;
}

std::shared_ptr<sound::Sound> BatchLoader::getSound(const std::string& id) const {
    const LoadedItem* item = getItem(id);
    return item ? item->sound : nullptr;
}

// Progress is unaffected, since `_done` counts finished entries and not held items.
std::optional<LoadedItem> BatchLoader::take(const std::string& id) {
    const auto it = _items.find(id);
    if (it == _items.end()) return std::nullopt;
    LoadedItem item = std::move(it->second);
    _items.erase(it);
    return item;
}

void BatchLoader::release() {
    _items.clear();
    _running = false;
    const auto it = registry().find(_name);
    // Only this loader's own registration is removed, so releasing an old loader leaves a newer
    // one of the same name in place. The erase comes last, as it may drop the final reference to
    // this object.
    if (it != registry().end() && it->second.get() == this) registry().erase(it);
}

} // namespace platform::loader
