#include "platform/assets/AssetManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/MainThread.h"
#include "platform/textures/PixelFile.h"

#include <algorithm>
#include <deque>
#include <atomic>
#include <fstream>
#include <set>
#include <sstream>

namespace platform::assets {

namespace fs = std::filesystem;

namespace {

const std::set<std::string> PICTURE_EXTENSIONS = {textures::PixelFile::EXTENSION, ".png", ".jpg", ".jpeg"};
// The texture formats of other platforms are not read; a picture of the same name stands in.
const std::set<std::string> FOREIGN_TEXTURE_EXTENSIONS = {".atf"};

std::string lowerExtension(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool isPicture(const fs::path& p) { return PICTURE_EXTENSIONS.count(lowerExtension(p)) > 0; }

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + p.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The picture beside an atlas description: the one it names, else one with its own stem.
fs::path atlasPicture(const fs::path& xmlPath, const std::string& xml) {
    const std::string named = textures::TextureAtlas::imagePathOf(xml);
    if (!named.empty()) return xmlPath.parent_path() / named;
    for (const std::string& ext : PICTURE_EXTENSIONS) {
        fs::path candidate = xmlPath;
        candidate.replace_extension(ext);
        if (fs::exists(candidate)) return candidate;
    }
    return {};
}

} // namespace

// One unit of loading work: an atlas or a single picture, with what it produced.
struct AssetManager::Job {
    fs::path path;
    bool atlas = false;
    // An atlas's description and its picture, as read when the queue was ordered.
    std::string xml;
    fs::path picture;
    // Why the atlas's description could not be read.
    std::string error;
    // The picture's texture when it is decoded straight into it (see TextureSource).
    std::shared_ptr<textures::TextureSource> reserved;
    // Whether the picture's pixels wait for its first drawing.
    bool deferred = false;
    std::map<std::string, std::shared_ptr<textures::Texture>> textures;
};

AssetManager::AssetManager() : _alive(std::make_shared<char>(0)) {}
AssetManager::~AssetManager() = default;

void AssetManager::enqueue(const fs::path& fileOrFolder) { _queue.push_back(fileOrFolder); }

namespace {

// Pictures read ahead, by path, until a load takes them; and the paths still to read. Main
// thread only.
struct Prefetch {
    std::map<fs::path, std::shared_ptr<textures::TextureSource>> ready;
    std::deque<fs::path> waiting;
};

Prefetch& prefetching() {
    static Prefetch state;
    return state;
}

void prefetchNext() {
    Prefetch& state = prefetching();
    if (state.waiting.empty()) return;
    const fs::path path = state.waiting.front();
    state.waiting.pop_front();
    if (auto source = textures::TextureSource::reserveFromFile(path)) {
        state.ready[path] = source;
        runtime::WorkerPool::run([source]() mutable {
            try {
                source->fillReserved();
            } catch (const std::exception&) {
                // The load that takes it says what is wrong.
            }
            // Let go on the main thread alone, where its texture lives.
            runtime::MainThread::post([source = std::move(source)] {});
        });
    }
    if (!state.waiting.empty()) runtime::MainThread::post(prefetchNext);
}

// The picture read ahead for this path; none when there is none yet, and then the caller reads
// it and it is no longer read ahead.
std::shared_ptr<textures::TextureSource> takePrefetched(const fs::path& path) {
    Prefetch& state = prefetching();
    auto& ready = state.ready;
    const fs::path normal = path.lexically_normal();
    state.waiting.erase(std::remove(state.waiting.begin(), state.waiting.end(), normal), state.waiting.end());
    const auto found = ready.find(normal);
    if (found == ready.end()) return nullptr;
    auto source = std::move(found->second);
    ready.erase(found);
    return source;
}

} // namespace

void AssetManager::prefetch(const std::vector<fs::path>& filesOrFolders) {
    Prefetch& state = prefetching();
    const bool idle = state.waiting.empty();
    for (const fs::path& entry : filesOrFolders) {
        std::error_code ec;
        std::vector<fs::path> files;
        if (fs::is_directory(entry, ec)) {
            for (const auto& f : fs::recursive_directory_iterator(entry, ec))
                if (f.is_regular_file(ec) && f.path().extension() == textures::PixelFile::EXTENSION) files.push_back(f.path());
            std::sort(files.begin(), files.end());
        } else if (entry.extension() == textures::PixelFile::EXTENSION) {
            files.push_back(entry);
        }
        for (const fs::path& f : files) {
            const fs::path path = f.lexically_normal();
            if (!state.ready.count(path) && std::find(state.waiting.begin(), state.waiting.end(), path) == state.waiting.end())
                state.waiting.push_back(path);
        }
    }
    if (idle && !state.waiting.empty()) runtime::MainThread::post(prefetchNext);
}

void AssetManager::dropPrefetched() {
    Prefetch& state = prefetching();
    state.waiting.clear();
    // A texture is let go only once its worker is done with it.
    for (auto& [path, source] : state.ready) source->completeReserved();
    state.ready.clear();
}

void AssetManager::loadQueue(std::function<void(double)> onProgress) {
    // Expand folders in name order and drop what does not exist.
    std::vector<fs::path> files;
    _skipped.clear();
    for (const fs::path& entry : _queue) {
        std::error_code ec;
        if (fs::is_directory(entry, ec)) {
            std::vector<fs::path> inFolder;
            for (const auto& f : fs::recursive_directory_iterator(entry, ec))
                if (f.is_regular_file()) inFolder.push_back(f.path());
            std::sort(inFolder.begin(), inFolder.end());
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else if (fs::is_regular_file(entry, ec)) {
            files.push_back(entry);
        } else if (FOREIGN_TEXTURE_EXTENSIONS.count(lowerExtension(entry))) {
            bool found = false;
            for (const char* ext : {textures::PixelFile::EXTENSION, ".png"}) {
                fs::path stand = entry;
                stand.replace_extension(ext);
                if (!found && fs::is_regular_file(stand, ec)) {
                    files.push_back(stand);
                    found = true;
                }
            }
            if (!found) _skipped.push_back(entry.string());
        } else {
            _skipped.push_back(entry.string());
        }
    }
    _queue.clear();

    // Atlases claim their pictures; the other pictures stand alone. A file queued twice
    // (a folder and a file inside it) is loaded once, at its first place.
    std::vector<std::shared_ptr<Job>> jobs;
    std::set<fs::path> seen;
    for (const fs::path& f : files) {
        const fs::path canonical = fs::weakly_canonical(f);
        if (!seen.insert(canonical).second) continue;
        if (lowerExtension(f) == ".xml") {
            auto job = std::make_shared<Job>();
            job->path = f;
            job->atlas = true;
            jobs.push_back(job);
        }
    }
    std::set<fs::path> claimed;
    for (const auto& job : jobs) {
        try {
            job->xml = readFile(job->path);
            job->picture = atlasPicture(job->path, job->xml).lexically_normal();
            if (!job->picture.empty()) claimed.insert(fs::weakly_canonical(job->picture));
        } catch (const std::exception& e) {
            job->error = e.what();
        }
    }
    std::vector<std::shared_ptr<Job>> ordered;
    for (const fs::path& f : files) {
        const fs::path canonical = fs::weakly_canonical(f);
        if (lowerExtension(f) == ".xml") {
            for (const auto& job : jobs)
                if (job->path == f && std::find(ordered.begin(), ordered.end(), job) == ordered.end())
                    ordered.push_back(job);
        } else if (isPicture(f) && !claimed.count(canonical)) {
            bool queued = false;
            for (const auto& job : ordered) queued |= !job->atlas && fs::weakly_canonical(job->path) == canonical;
            if (queued) continue;
            auto job = std::make_shared<Job>();
            job->path = f;
            job->picture = f;
            ordered.push_back(job);
        }
    }

    _loading = true;
    const std::weak_ptr<char> alive = _alive;
    auto remaining = std::make_shared<std::size_t>(ordered.size());
    const std::size_t total = ordered.size();
    auto finish = [this, alive, ordered, onProgress] {
        if (alive.expired()) return;
        for (const auto& job : ordered)
            for (auto& [name, texture] : job->textures) _textures[name] = texture;
        _loading = false;
        if (onProgress) onProgress(1.0);
    };
    if (total == 0) {
        runtime::MainThread::post(finish);
        return;
    }
    const bool defer = _deferPixels && textures::TextureSource::defersPixels();
    for (const auto& job : ordered) {
        // Where the renderer draws from memory, a pixel file is decoded straight into its texture,
        // made here: no decoded copy waits for the main thread, nor is copied there. The next
        // texture is made while the workers decode into those made before it.
        if (!job->picture.empty()) {
            job->reserved = takePrefetched(job->picture);
            job->deferred = !job->reserved && defer && lowerExtension(job->picture) == textures::PixelFile::EXTENSION;
            if (!job->reserved && !job->deferred)
                job->reserved = textures::TextureSource::reserveFromFile(job->picture);
        }
        runtime::WorkerPool::run([job, alive, remaining, total, onProgress, finish]() mutable {
            try {
                if (!job->error.empty()) throw std::runtime_error(job->error);
                if (job->atlas && job->picture.empty()) throw std::runtime_error("no picture beside the atlas");
                std::shared_ptr<textures::Texture> texture;
                if (job->reserved) {
                    job->reserved->fillReserved();
                    texture = textures::Texture::fromSource(job->reserved);
                } else if (job->deferred) {
                    texture = textures::Texture::fromSource(textures::TextureSource::deferFromFile(job->picture));
                } else {
                    texture = textures::Texture::fromFile(job->picture);
                }
                if (job->atlas) {
                    const textures::TextureAtlas atlas(texture, job->xml);
                    job->textures = atlas.textures();
                } else {
                    job->textures[job->path.stem().string()] = texture;
                }
            } catch (const std::exception& e) {
                runtime::Log::warn("Skipped " + job->path.string() + ": " + e.what());
                job->textures.clear();
            }
            // Everything goes over whole: the textures are let go on the main thread alone.
            runtime::MainThread::post([job = std::move(job), alive = std::move(alive), remaining = std::move(remaining),
                                       total, onProgress = std::move(onProgress), finish = std::move(finish)] {
                // A reserved texture is closed even for a load no longer wanted.
                if (job->reserved && !job->reserved->completeReserved()) job->textures.clear();
                job->reserved.reset();
                if (alive.expired()) return;
                // Each picture becomes its texture as soon as it arrives, which lets go of its
                // decoded pixels while the others still decode.
                for (const auto& [name, texture] : job->textures) {
                    try {
                        texture->source().prepare();
                    } catch (const std::exception& e) {
                        runtime::Log::warn("No texture yet for " + job->path.string() + ": " + e.what());
                    }
                }
                --*remaining;
                if (*remaining > 0) {
                    if (onProgress) onProgress(double(total - *remaining) / double(total));
                    return;
                }
                finish();
            });
        });
    }
}

std::shared_ptr<textures::Texture> AssetManager::getTexture(const std::string& name) const {
    return textures::findTexture(_textures, name);
}

std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const {
    return textures::namesWithPrefix(_textures, prefix);
}

std::vector<std::shared_ptr<textures::Texture>> AssetManager::getTextures(const std::string& prefix) const {
    return textures::texturesWithPrefix(_textures, prefix);
}

void AssetManager::addTexture(const std::string& name, std::shared_ptr<textures::Texture> texture) {
    if (texture) _textures[name] = std::move(texture);
}

void AssetManager::removeTexture(const std::string& name) { _textures.erase(name); }

void AssetManager::purge() {
    _textures.clear();
    // Loads still under way deliver into nothing.
    _alive = std::make_shared<char>(0);
    _loading = false;
}

} // namespace platform::assets
