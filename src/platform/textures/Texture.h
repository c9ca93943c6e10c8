#pragma once

#include "platform/geom/Rectangle.h"
#include "platform/textures/TextureSource.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform::textures {

// A picture to draw: a region of a source, optionally trimmed (the frame gives the size and
// offset of the untrimmed picture) and optionally stored turned a quarter anticlockwise.
// Its size is in layout units; `scale` is the source's pixels per unit, so that art stored at
// a lower or higher resolution lays out exactly as the same art at scale 1. The region is in
// the source's pixels, the frame in layout units.
class Texture {
public:
    // The whole source.
    static std::shared_ptr<Texture> fromSource(std::shared_ptr<TextureSource> source);
    static std::shared_ptr<Texture> fromFile(const std::filesystem::path& path);
    // A region of `parent` (in the parent's own coordinates). Raises when it lies outside.
    // `scale` is the region's pixels per layout unit.
    static std::shared_ptr<Texture> subTexture(const std::shared_ptr<Texture>& parent,
                                               const geom::Rectangle& region,
                                               std::optional<geom::Rectangle> frame = {},
                                               bool rotated = false, double scale = 1);

    Texture(std::shared_ptr<TextureSource> source, const geom::Rectangle& region,
            std::optional<geom::Rectangle> frame, bool rotated, double scale = 1);

    // The size it is drawn at: the frame's when trimmed.
    double width() const;
    double height() const;
    // Where the stored pixels lie in the source.
    const geom::Rectangle& region() const { return _region; }
    const std::optional<geom::Rectangle>& frame() const { return _frame; }
    bool rotated() const { return _rotated; }
    double scale() const { return _scale; }
    // The mean colour (0xRRGGBB) of its pixels, each weighed by its opacity; black when clear.
    // Reads the source's pixels, so it is meant for a picture just loaded.
    std::uint32_t meanColour() const;
    TextureSource& source() const { return *_source; }
    const std::shared_ptr<TextureSource>& sourcePtr() const { return _source; }

private:
    std::shared_ptr<TextureSource> _source;
    geom::Rectangle _region;
    std::optional<geom::Rectangle> _frame;
    bool _rotated;
    double _scale;
};

} // namespace platform::textures
