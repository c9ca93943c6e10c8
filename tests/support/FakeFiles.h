/*
 * Stands in for batch loading and texture loading in tests, with content read from a folder on
 * disk. Starting a load just stores the request and its handlers; nothing is read or reported
 * until the test calls a finish method, which then runs the handlers synchronously. Batch results
 * stay under the loader's name until they are taken, released or replaced by a new start. Texture
 * sets share a static root folder and a static list of live sets, through which a test reaches
 * sets that the code under test created.
 */
#pragma once

#include "controller/BatchLoader.h"
#include "lib/AssetManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace testsupport {

// An empty file gives an empty string, not nullopt, so callers can tell it from a missing one.
inline std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A directory is ruled out separately because opening one as a stream can succeed on some
    // platforms.
    if (!in || std::filesystem::is_directory(path))
        return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A batch loader over a folder that plays the app's folder. Loads finish only when the test
// says so, as they would on a later frame; web addresses are looked up in `web`.
class FakeLoader : public controller::BatchLoader {
public:
    explicit FakeLoader(std::filesystem::path root) : _root(std::move(root)) {}

    // Maps a full web address to the local file served for it; the match is exact, and an unlisted
    // address fails as not found.
    std::map<std::string, std::filesystem::path> web;
    std::vector<std::string> started;
    // Items of the last start of each loader, as asked for.
    std::map<std::string, std::vector<Item>> requested;

    // Restarting a name drops its earlier load together with its results, and the handlers of a
    // load still pending are not called.
    void start(const std::string& loaderName, std::vector<Item> items, Handlers handlers) override {
        release(loaderName);
        started.push_back(loaderName);
        // Copied here because the next statement moves the items away.
        requested[loaderName] = items;
        _loaders[loaderName] = Loader{std::move(items), std::move(handlers), {}, true};
    }

    // Completes or fails every pending load, in the order they were started.
    void finishAll() {
        // Names are gathered before any load is finished, since a handler may call start and grow
        // the list being walked. A name started twice is listed once, at its first place: starts
        // of a, b, a give a, b.
        std::vector<std::string> pending;
        for (const auto& name : started)
            if (_loaders.count(name) && _loaders[name].pending &&
                std::find(pending.begin(), pending.end(), name) == pending.end())
                pending.push_back(name);
        for (const auto& name : pending)
            finish(name);
    }

    void finish(const std::string& loaderName) {
        auto found = _loaders.find(loaderName);
        if (found == _loaders.end() || !found->second.pending)
            return;
        Loader& loader = found->second;
        // Cleared before the handlers run, so that a handler may start the same name again and
        // leave the new load pending.
        loader.pending = false;
        const auto itemFailed = loader.handlers.onItemFailed;
        for (const auto& item : loader.items) {
            // Searching backwards from position 0 can match just at the start, so this is a prefix
            // test that takes in https as well.
            const bool web = item.address.rfind("http", 0) == 0;
            std::optional<std::string> content;
            std::string error;
            bool security = false;
            // Two dots anywhere refuse the item, in web addresses too, and webOnly refuses
            // whatever is not a web address. Nothing is read in either case.
            if (item.address.find("..") != std::string::npos || (item.limits.webOnly && !web)) {
                error = "Security error: " + item.address + " lies outside the app's folder";
                security = true;
            } else {
                if (web) {
                    const auto url = this->web.find(item.address);
                    if (url != this->web.end())
                        content = readWholeFile(url->second);
                } else {
                    content = readWholeFile(_root / item.address);
                }
                // A maxBytes of 0 means no limit; content of exactly maxBytes still passes.
                if (!content)
                    error = "URL not found: " + item.address;
                else if (item.limits.maxBytes && content->size() > item.limits.maxBytes)
                    error = item.address + " is too large";
            }
            // The parse is a check only: what gets stored is the text, not the document.
            if (error.empty() && item.kind == Kind::XML) {
                pugi::xml_document doc;
                if (!doc.load_string(content->c_str()))
                    error = item.address + " is not XML";
            }
            // Without an item handler the first failure ends the whole load through onError and
            // onComplete is not called. With one, the failure is reported, the remaining items go
            // on and onComplete still follows.
            if (!error.empty()) {
                if (!itemFailed)
                    return fail(loaderName, error, security);
                itemFailed(item.id, error);
                continue;
            }
            loader.contents[item.id] = *content;
        }
        // The handler is copied because it may release or restart this loader, which destroys the
        // entry holding the original.
        const auto onComplete = loader.handlers.onComplete;
        onComplete();
    }

    std::optional<std::string> getText(const std::string& loaderName, const std::string& itemId, bool remove) override {
        auto content = take(loaderName, itemId, remove);
        if (!content)
            return std::nullopt;
        return *content;
    }
    // The value is a std::string for items of every kind, XML included; an empty any means there
    // is no such content.
    std::any getContent(const std::string& loaderName, const std::string& itemId, bool remove) override {
        auto content = take(loaderName, itemId, remove);
        return content ? std::any(*content) : std::any();
    }
    // Keeps the order of the request and leaves out items that failed or have not been finished
    // yet.
    std::vector<std::string> itemIds(const std::string& loaderName) const override {
        std::vector<std::string> ids;
        const auto found = _loaders.find(loaderName);
        if (found != _loaders.end())
            for (const auto& item : found->second.items)
                if (found->second.contents.count(item.id))
                    ids.push_back(item.id);
        return ids;
    }
    // True from start until release, whether the load is pending, complete or failed.
    bool hasLoader(const std::string& loaderName) const override { return _loaders.count(loaderName) != 0; }
    void release(const std::string& loaderName) override { _loaders.erase(loaderName); }

private:
    struct Loader {
        std::vector<Item> items;
        Handlers handlers;
        std::map<std::string, std::string> contents;
        bool pending;
    };

    void fail(const std::string& loaderName, const std::string& error, bool security) {
        // Copied for the same reason as onComplete: the handler may erase the loader's entry.
        const auto onError = _loaders[loaderName].handlers.onError;
        onError(error, security);
    }

    std::optional<std::string> take(const std::string& loaderName, const std::string& itemId, bool remove) {
        const auto found = _loaders.find(loaderName);
        if (found == _loaders.end())
            return std::nullopt;
        const auto item = found->second.contents.find(itemId);
        if (item == found->second.contents.end())
            return std::nullopt;
        // Copied out first, since erasing the entry would leave a reference to its text dangling.
        std::string content = item->second;
        if (remove)
            found->second.contents.erase(item);
        return content;
    }

    std::filesystem::path _root;
    std::map<std::string, Loader> _loaders;
};

// A texture set over the same folder: every queued file that exists is one texture named by
// its file name without extension; progress is reported file by file when the test says so.
class FakeAssetManager : public lib::AssetManager {
public:
    // Sets in order of construction; the constructor adds each one and the destructor takes it
    // out.
    static std::vector<FakeAssetManager*>& live() {
        static std::vector<FakeAssetManager*> all;
        return all;
    }
    // Has to be set by the test before a set is finished, as queued paths are resolved against it.
    static std::filesystem::path& root() {
        static std::filesystem::path folder;
        return folder;
    }
    // Outlives the sets, so a test can still see what was disposed after they are gone. Each entry
    // is the first queued path, or an empty string for an empty queue.
    static std::vector<std::string>& disposedQueues() {
        static std::vector<std::string> log;
        return log;
    }

    FakeAssetManager() { live().push_back(this); }
    ~FakeAssetManager() override { live().erase(std::find(live().begin(), live().end(), this)); }

    std::vector<std::string> queue;
    std::set<std::string> textures;
    bool disposed = false;

    void enqueue(const std::string& path) override { queue.push_back(path); }
    void loadQueue(std::function<void(double)> onProgress) override { _onProgress = std::move(onProgress); }
    std::vector<std::string> skipped() const override { return _skipped; }
    bool hasTexture(const std::string& name) const override { return textures.count(name) != 0; }
    // Yields null even for names that hasTexture reports, so tests can check names but not
    // pictures.
    std::shared_ptr<platform::textures::Texture> getTexture(const std::string&) const override { return nullptr; }
    std::vector<std::shared_ptr<platform::textures::Texture>> getTextures(const std::string&) const override {
        return {};
    }
    void addTexture(const std::string& name, const std::any&) override { textures.insert(name); }
    void dispose() override {
        disposed = true;
        textures.clear();
        disposedQueues().push_back(queue.empty() ? "" : queue.front());
    }

    bool loading() const { return static_cast<bool>(_onProgress); }

    void finish() {
        // Taken out before the first report, so loading() is already false inside the callback and
        // a load it requests is not overwritten. The explicit null is needed because a moved-from
        // std::function has an unspecified state.
        auto report = std::move(_onProgress);
        _onProgress = nullptr;
        if (!report)
            return;
        std::vector<std::filesystem::path> files;
        for (const auto& path : queue) {
            const auto full = root() / path;
            if (std::filesystem::is_directory(full)) {
                std::vector<std::filesystem::path> inFolder;
                for (const auto& entry : std::filesystem::directory_iterator(full))
                    inFolder.push_back(entry.path());
                // Directory iteration has no set order; sorting makes the reports repeatable.
                std::sort(inFolder.begin(), inFolder.end());
                files.insert(files.end(), inFolder.begin(), inFolder.end());
            } else if (std::filesystem::exists(full)) {
                files.push_back(full);
            } else {
                _skipped.push_back(path);
            }
        }
        report(0);
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Inserted before its report, so the callback that receives 1 finds every texture.
            // With four files the reports are 0, 0.25, 0.5, 0.75 and 1.
            textures.insert(files[i].stem().string());
            report(double(i + 1) / double(files.size()));
        }
        // With no files the loop reports nothing, and the caller would wait for 1 without end.
        if (files.empty())
            report(1);
    }

    // The set of that queue's first path, or none.
    static FakeAssetManager* loadingSet() {
        // With several sets loading, the one constructed first is returned.
        for (auto* set : live())
            if (set->loading())
                return set;
        return nullptr;
    }

private:
    std::function<void(double)> _onProgress;
    std::vector<std::string> _skipped;
};

} // namespace testsupport
