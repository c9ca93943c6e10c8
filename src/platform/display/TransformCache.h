#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::display {

// For the software renderer only: scaled, turned or faded copies of pictures that are drawn
// the same way frame after frame, kept ready so that drawing them is a plain copy. A copy is
// made the second frame in a row a drawing repeats, and dropped when a frame passes without
// it. GPU renderers transform for free and never use it.
class TransformCache {
public:
    struct Key {
        std::uint64_t source;
        bool grey;
        int srcX, srcY, srcW, srcH;
        int dstW, dstH;
        int angle;  // thousandths of a degree
        int flip;
        int alpha;  // 0..255
        bool plain = false;  // an untransformed picture, kept only to split its drawing
        bool smooth = false; // scaled with blended neighbours
        auto tie() const {
            return std::tie(source, grey, srcX, srcY, srcW, srcH, dstW, dstH, angle, flip, alpha, plain, smooth);
        }
        bool operator<(const Key& o) const { return tie() < o.tie(); }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        // A plain drawing of a picture whose pixels can be read in place keeps no copy: it is
        // drawn from the picture's own texture, from `sourceX`, `sourceY` on.
        bool borrowed = false;
        int sourceX = 0, sourceY = 0;
        int width = 0, height = 0;
        // Where the copy's top-left lies from the centre of the drawing.
        double offsetX = 0, offsetY = 0;
        int lastFrame = 0;
        // How to draw the copy: its pixels that are not fully transparent lie inside `used`
        // (empty: none), and `pieces` cover them. Solid pieces are fully opaque and are drawn
        // without blending: a straight copy puts down the same pixels as a blend of opaque
        // ones, many times faster on the software renderer.
        struct Piece {
            int x, y, w, h;
            bool solid;
        };
        int usedX = 0, usedY = 0, usedW = 0, usedH = 0;
        std::vector<Piece> pieces;
    };

    static TransformCache& of(SDL_Renderer* renderer);
    static bool isSoftware(SDL_Renderer* renderer);
    // Drops every copy made for a renderer (before it goes away).
    static void release(SDL_Renderer* renderer);

    void beginFrame();
    // The ready copy, or none. A drawing seen in the last frame too is worth a copy: `make`
    // is then called to build it.
    template <class Make>
    const Entry* lookup(const Key& key, Make make) {
        if (auto it = _entries.find(key); it != _entries.end()) {
            it->second.lastFrame = _frame;
            return &it->second;
        }
        auto seen = _seen.find(key);
        const bool repeated = seen != _seen.end() && seen->second >= _frame - 1;
        _seen[key] = _frame;
        if (!repeated || _entries.size() >= MAX_ENTRIES) return nullptr;
        Entry entry = make();
        if (!entry.texture) return nullptr;
        entry.lastFrame = _frame;
        return &_entries.emplace(key, entry).first->second;
    }
    ~TransformCache();

    // Finds the used and solid parts of a copy from its pixels (ARGB8888, `pitch` bytes a row).
    static void measure(Entry& entry, const std::uint32_t* pixels, int pitch);

private:
    static void destroy(Entry& entry);
    static constexpr std::size_t MAX_ENTRIES = 1024;
    std::map<Key, Entry> _entries;
    std::map<Key, int> _seen;
    int _frame = 0;
};

} // namespace platform::display
