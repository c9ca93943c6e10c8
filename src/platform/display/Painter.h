#pragma once

#include "platform/display/BlendMode.h"
#include "platform/display/TransformCache.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace platform::textures {
class Texture;
class TextureSource;
}

namespace platform::display {

class DisplayObject;

// Draws a display tree through an SDL renderer. It keeps the state of the object being drawn:
// its transform to the screen, its combined alpha, whether a filter greys it, and the clip.
class Painter {
public:
    // A corner of an untextured triangle, in the current object's coordinates, with its
    // colour as fractions from 0 to 1.
    struct Vertex {
        float x, y;
        float red, green, blue, alpha;
    };
    // One picture of a batch: centred at (x, y) in the current object's coordinates, `width`
    // by `height`, turned by `rotation` radians, tinted by the colour (fractions from 0 to 1).
    struct BatchSprite {
        float x, y;
        float width, height;
        float rotation;
        float red, green, blue, alpha;
    };

    explicit Painter(SDL_Renderer* renderer);

    SDL_Renderer* renderer() const { return _renderer; }
    // Clears to `backgroundRgb` and draws the tree.
    void renderFrame(const DisplayObject& root, std::uint32_t backgroundRgb);
    // Told by the display objects of each picture they are given: when its pixels still wait
    // for their first drawing, the next frame is first gone through without drawing, to find
    // every such picture it draws (see renderFrame).
    static void notePicture(const textures::Texture& texture);
    // Draws a child of the object being drawn, in its own state.
    void drawChild(const DisplayObject& child);

    // Primitives in the current object's coordinates.
    void fillRect(const geom::Rectangle& local, std::uint32_t rgb, double alpha = 1);
    // `smooth` blends neighbouring pixels where the picture is drawn larger or smaller than
    // it is stored, instead of repeating or dropping them.
    void drawTexture(const textures::Texture& texture, const geom::Rectangle& local, bool smooth = false);
    // Triangles of plain colour, three indices each, as one draw call.
    void fillTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                       BlendMode blend = BlendMode::NORMAL);
    // Many tinted copies of one picture as one draw call: the batch of a particle emitter.
    void drawSprites(const textures::Texture& texture, std::span<const BatchSprite> sprites,
                     BlendMode blend = BlendMode::NORMAL);
    // Restricts drawing to a rectangle of the current object's coordinates until popClip.
    void pushClip(const geom::Rectangle& local);
    void popClip();

    const geom::Matrix& matrix() const { return _state.matrix; }
    double alpha() const { return _state.alpha; }
    bool grey() const { return _state.grey; }
    // Draw calls issued since the last renderFrame.
    int drawCalls() const { return _drawCalls; }

private:
    struct State {
        geom::Matrix matrix;
        double alpha = 1;
        bool grey = false;
    };
    void applyClip();
    // Whether a drawing is left out of this pass: its picture's pixels wait for their first
    // drawing (it is then noted), or one did earlier in the pass, which now only notes the others.
    bool leftForLatePixels(const textures::Texture& texture);
    // Whether this pass draws nothing more: it only notes, or it met a picture still waiting.
    bool drawsNothing() const { return _noting || !_late.empty(); }
    void drawSpritesAsGeometry(const textures::Texture& texture, std::span<const BatchSprite> sprites,
                               BlendMode blend);
    // Fills a cache entry for a plain drawing of `src` that draws from the picture's own
    // texture, measured where its pixels lie; false when they cannot be read there.
    static bool measureInPlace(SDL_Texture* gpu, const SDL_Rect& src, TransformCache::Entry& entry);
    // Fills a cache entry for a scaled drawing without turning or mirroring by scaling the
    // picture's pixels straight into the copy's; false when they cannot be reached so.
    bool scaleInPlace(SDL_Texture* gpu, const SDL_Rect& src, std::uint8_t alpha, bool smooth, int dstW, int dstH,
                      TransformCache::Entry& made);
    bool drawFromCache(const textures::Texture& texture, SDL_Texture* gpu, const SDL_Rect& src, const SDL_FRect& rect,
                       double degrees, int flip, std::uint8_t alpha, bool plain, bool smooth);

    SDL_Renderer* _renderer;
    bool _software;
    State _state;
    std::vector<std::optional<geom::Rectangle>> _clips;
    int _drawCalls = 0;
    // Pictures of this pass whose pixels wait for their first drawing.
    std::vector<std::shared_ptr<textures::TextureSource>> _late;
    // A pass that only notes them, drawing nothing.
    bool _noting = false;
};

} // namespace platform::display
