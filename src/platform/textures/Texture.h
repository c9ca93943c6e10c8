#pragma once

#include "platform/geom/Rectangle.h"
#include "platform/textures/TextureSource.h"

#include <memory>
#include <optional>

namespace platform::textures {

// A picture to draw: a region of a source, optionally trimmed (the frame gives the size and
// offset of the untrimmed picture) and optionally stored turned a quarter anticlockwise.
class Texture {
public:
    // The whole source.
    static std::shared_ptr<Texture> fromSource(std::shared_ptr<TextureSource> source);
    static std::shared_ptr<Texture> fromFile(const std::filesystem::path& path);
    // A region of `parent` (in the parent's own coordinates). Raises when it lies outside.
    static std::shared_ptr<Texture> subTexture(const std::shared_ptr<Texture>& parent,
                                               const geom::Rectangle& region,
                                               std::optional<geom::Rectangle> frame = {},
                                               bool rotated = false);

    Texture(std::shared_ptr<TextureSource> source, const geom::Rectangle& region,
            std::optional<geom::Rectangle> frame, bool rotated);

    // The size it is drawn at: the frame's when trimmed.
    double width() const;
    double height() const;
    // Where the stored pixels lie in the source.
    const geom::Rectangle& region() const { return _region; }
    const std::optional<geom::Rectangle>& frame() const { return _frame; }
    bool rotated() const { return _rotated; }
    TextureSource& source() const { return *_source; }
    const std::shared_ptr<TextureSource>& sourcePtr() const { return _source; }

private:
    std::shared_ptr<TextureSource> _source;
    geom::Rectangle _region;
    std::optional<geom::Rectangle> _frame;
    bool _rotated;
};

} // namespace platform::textures
