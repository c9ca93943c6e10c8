/*
 * Walks a display tree and turns it into SDL draw calls, carrying the combined matrix, alpha and
 * grey flag down in _state. renderFrame may go over the tree more than once, because pictures
 * whose pixels still wait are gathered in _late and decoded together before the final drawing. On
 * a software renderer, scaled or turned pictures are tried through TransformCache and upright
 * sprite batches through SoftwareSpriteBatch; when these decline, SDL draws directly. Clips form a
 * stack, already transformed when pushed, and applyClip puts the top one in force.
 */
#include "platform/display/Painter.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Filter.h"
#include "platform/display/SoftwareSpriteBatch.h"
#include "platform/display/TransformCache.h"
#include "platform/textures/Texture.h"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace platform::display {

namespace {

// How far a matrix entry may stray from zero and still count as zero. The sine of pi comes out
// near 1.2e-16, so an object turned by half a turn is still drawn as upright, with both flips.
constexpr double EPSILON = 1e-9;

// Rounds to the nearest byte, so 0.5 gives 128, and caps values beyond 0..1 instead of letting
// them wrap round.
Uint8 toByte(double v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

// The weights add up to 1, so the result stays within a byte: white gives 255, pure red 76.
Uint8 luma(std::uint32_t rgb) {
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return static_cast<Uint8>(std::lround(DesaturateFilter::RED_WEIGHT * r + DesaturateFilter::GREEN_WEIGHT * g +
                                          DesaturateFilter::BLUE_WEIGHT * b));
}

SDL_FPoint toF(const geom::Point& p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

} // namespace

Painter::Painter(SDL_Renderer* renderer)
    : _renderer(renderer), _software(TransformCache::isSoftware(renderer)) {}

// Returns false when the caller has to draw the picture itself. The lambda makes a copy with
// scale, turn, flip and alpha already worked in, so that putting it down takes only straight
// copies at whole pixels.
bool Painter::drawFromCache(const textures::Texture& texture, SDL_Texture* gpu, const SDL_Rect& src,
                            const SDL_FRect& rect, double degrees, int flip, std::uint8_t alpha, bool plain,
                            bool smooth) {
    // Whatever changes the pixels of the copy has to be in the key, or one drawing would show
    // another's. Sizes are rounded to pixels and angles to thousandths of a degree, so widths 39.8
    // and 40.3 share an entry. The position is left out, as it is applied when the copy is put
    // down.
    const TransformCache::Key key{texture.source().serial(), _state.grey, src.x, src.y, src.w, src.h,
                                  static_cast<int>(std::lround(rect.w)), static_cast<int>(std::lround(rect.h)),
                                  static_cast<int>(std::lround(degrees * 1000)), flip, alpha, plain, smooth};
    const TransformCache::Entry* entry = TransformCache::of(_renderer).lookup(key, [&] {
        TransformCache::Entry made;
        // An unchanged picture needs no copy: its own texture is measured and used. Failing that,
        // a copy is made below.
        if (plain && measureInPlace(gpu, src, made)) return made;
        SDL_FRect inside;
        if (plain) {
            made.width = key.dstW;
            made.height = key.dstH;
            inside = {0, 0, static_cast<float>(key.dstW), static_cast<float>(key.dstH)};
        } else {
            const double radians = degrees * std::numbers::pi / 180;
            const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
            // The box that holds the turned picture, with a pixel to spare for rounding. 100 by 50
            // at 30 degrees needs 86.6 + 25 = 111.6 across, so 113, and 50 + 43.3 = 93.3 down, so
            // 95.
            made.width = static_cast<int>(std::ceil(key.dstW * c + key.dstH * s)) + 1;
            made.height = static_cast<int>(std::ceil(key.dstW * s + key.dstH * c)) + 1;
            inside = {static_cast<float>((made.width - key.dstW) / 2.0), static_cast<float>((made.height - key.dstH) / 2.0),
                      static_cast<float>(key.dstW), static_cast<float>(key.dstH)};
        }
        // Counted from the centre, because the turn is about the centre and the margins lie evenly
        // around it.
        made.offsetX = -made.width / 2.0;
        made.offsetY = -made.height / 2.0;
        // Tried first, as it needs no change of render target. SDL's linear stretch does not apply
        // the surface's alpha, so a smooth picture qualifies only at full alpha.
        if (!plain && degrees == 0 && flip == SDL_FLIP_NONE && (!smooth || alpha == 255) &&
            scaleInPlace(gpu, src, alpha, smooth, key.dstW, key.dstH, made))
            return made;
        made.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, made.width,
                                         made.height);
        if (!made.texture) return made;
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        // Copies are made in the middle of drawing a frame, so the target in use has to be put
        // back afterwards.
        SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
        SDL_SetRenderTarget(_renderer, made.texture);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        // The copy keeps straight alpha: the picture's pixels replace the clear ones.
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(gpu, alpha);
        if (plain) {
            const SDL_Rect whole{0, 0, key.dstW, key.dstH};
            SDL_RenderCopy(_renderer, gpu, &src, &whole);
        } else {
            SDL_RenderCopyExF(_renderer, gpu, &src, &inside, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        // The texture is shared by other pictures, which count on it blending.
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
        // Transparent margins are left out of drawing, and an opaque middle is copied
        // straight (see TransformCache::Entry).
        // Read back whole, so not cleared first.
        const std::unique_ptr<std::uint32_t[]> pixels(new std::uint32_t[std::size_t(made.width) * made.height]);
        if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.get(), made.width * 4) == 0) {
            TransformCache::measure(made, pixels.get(), made.width * 4);
        } else {
            // With no pixels to judge by, the whole copy counts as a single blended piece, which
            // is slower but looks the same.
            made.usedW = made.width;
            made.usedH = made.height;
            made.pieces = {{0, 0, made.width, made.height, false}};
        }
        SDL_SetRenderTarget(_renderer, previous);
        // Switching the render target affects the renderer's clip as well, so the one in force is
        // set again.
        applyClip();
        return made;
    });
    if (!entry) return false;
    // A picture drawn as it is stored gains only from a straight-copied middle.
    const bool anySolid = std::any_of(entry->pieces.begin(), entry->pieces.end(), [](const auto& p) { return p.solid; });
    if (plain && !anySolid) return false;
    const double cx = rect.x + rect.w / 2.0, cy = rect.y + rect.h / 2.0;
    // The corner is rounded once and shared by all pieces, so they meet without gaps: a centre at
    // 20.25 with offset -10.5 gives 9.75, so 10.
    const int ax = static_cast<int>(std::lround(cx + entry->offsetX)), ay = static_cast<int>(std::lround(cy + entry->offsetY));
    // The alpha is already in the copy's pixels; applying it again would fade the picture twice.
    SDL_SetTextureAlphaMod(entry->texture, 255);
    for (const auto& piece : entry->pieces) {
        const SDL_Rect from{entry->sourceX + piece.x, entry->sourceY + piece.y, piece.w, piece.h},
            to{ax + piece.x, ay + piece.y, piece.w, piece.h};
        // The mode goes with each copy as it is queued.
        SDL_SetTextureBlendMode(entry->texture, piece.solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(_renderer, entry->texture, &from, &to);
    }
    // A borrowed texture is the picture's own, so it must not be left without blending.
    SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
    return true;
}

// Scales straight from the texture's pixels into a new texture's. On false `made` has been given
// no texture, and the caller goes on to draw through a render target.
bool Painter::scaleInPlace(SDL_Texture* gpu, const SDL_Rect& src, std::uint8_t alpha, bool smooth, int dstW, int dstH,
                           TransformCache::Entry& made) {
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    // Only streaming textures can be locked, and the pixels are read as 32-bit ARGB words.
    if (SDL_QueryTexture(gpu, &format, &access, &width, &height) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    SDL_Texture* copy =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, made.width, made.height);
    if (!copy) return false;
    // Textures of the software renderer opened for writing are their pixels themselves; a new
    // one is clear.
    void *from = nullptr, *into = nullptr;
    int fromPitch = 0, intoPitch = 0;
    bool done = false;
    if (SDL_LockTexture(gpu, nullptr, &from, &fromPitch) == 0) {
        if (SDL_LockTexture(copy, nullptr, &into, &intoPitch) == 0) {
            SDL_Surface* source =
                SDL_CreateRGBSurfaceWithFormatFrom(from, width, height, 32, fromPitch, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(into, made.width, made.height, 32, intoPitch,
                                                                     SDL_PIXELFORMAT_ARGB8888);
            if (source && target) {
                // What the renderer does for this copy, minus its target: the same scaler on the
                // same pixels, so the same result.
                SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
                SDL_SetSurfaceAlphaMod(source, alpha);
                SDL_Rect part = src, whole{0, 0, dstW, dstH};
                done = (smooth ? SDL_SoftStretchLinear(source, &part, target, &whole)
                               : SDL_BlitScaled(source, &part, target, &whole)) == 0;
                // Has to come before the unlock, after which `into` is no longer valid.
                if (done) TransformCache::measure(made, static_cast<const std::uint32_t*>(into), intoPitch);
            }
            // These surfaces only wrap the locked pixels, so freeing them leaves the textures'
            // memory alone. Freeing a null one does nothing.
            SDL_FreeSurface(source);
            SDL_FreeSurface(target);
            SDL_UnlockTexture(copy);
        }
        SDL_UnlockTexture(gpu);
    }
    if (!done) {
        // The caller never sees this texture on failure, so it is destroyed here.
        SDL_DestroyTexture(copy);
        return false;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    made.texture = copy;
    return true;
}

bool Painter::measureInPlace(SDL_Texture* gpu, const SDL_Rect& src, TransformCache::Entry& entry) {
    // A texture of the software renderer opened for writing is its pixels themselves.
    void* pixels = nullptr;
    int pitch = 0;
    // Only the picture's region is locked, so `pixels` points at the region's first pixel and the
    // measured pieces count from there.
    if (SDL_LockTexture(gpu, &src, &pixels, &pitch) != 0) return false;
    entry.width = src.w;
    entry.height = src.h;
    entry.offsetX = -src.w / 2.0;
    entry.offsetY = -src.h / 2.0;
    TransformCache::measure(entry, static_cast<const std::uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(gpu);
    entry.texture = gpu;
    // Marks the texture as the picture source's own, not one made for this entry.
    entry.borrowed = true;
    // Shifts the pieces from the region's corner to the texture's: with the region at (64, 32), a
    // piece at (3, 4) is copied from (67, 36).
    entry.sourceX = src.x;
    entry.sourceY = src.y;
    return true;
}

namespace {

// Whether a display object was given a picture whose pixels still waited (main thread only).
bool picturesMayWait = false;

} // namespace

// Only a hint that spares work: renderFrame also finds waiting pictures without it, but then has
// to draw the frame a second time.
void Painter::notePicture(const textures::Texture& texture) {
    if (texture.source().waitsForFirstDraw()) picturesMayWait = true;
}

void Painter::renderFrame(const DisplayObject& root, std::uint32_t backgroundRgb) {
    if (_software) {
        TransformCache::of(_renderer).beginFrame();
        SoftwareSpriteBatch::of(_renderer).beginFrame();
    }
    // A frame that first draws pictures whose pixels wait is gone through once to find them all,
    // which are then decoded at once, and drawn. When the tree was given such pictures since the
    // last frame that first pass draws nothing; otherwise it is the frame's own drawing, until it
    // meets one, and is drawn again (drawing already done is lost).
    _late.clear();
    // Read and lowered in one step, so the noting pass is not repeated for later frames unless
    // another waiting picture is handed over.
    const bool noteFirst = std::exchange(picturesMayWait, false);
    // Usually one drawing pass is enough, or a noting pass and a drawing one. The last pass is
    // there for a drawing that still met waiting pictures, and the limit ends the loop even if a
    // picture goes on waiting after it was decoded.
    for (int pass = 0; pass < (noteFirst ? 3 : 2); ++pass) {
        _noting = noteFirst && pass == 0;
        // Each pass starts afresh, so the count covers only the last one and no clip is carried
        // over from an abandoned one.
        _drawCalls = 0;
        _clips.clear();
        SDL_RenderSetClipRect(_renderer, nullptr);
        if (!_noting) {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, (backgroundRgb >> 16) & 0xFF, (backgroundRgb >> 8) & 0xFF,
                                   backgroundRgb & 0xFF, 0xFF);
            SDL_RenderClear(_renderer);
        }
        _state = State{};
        drawChild(root);
        const bool noted = _noting;
        _noting = false;
        if (_late.empty()) {
            // Nothing was waiting after all, but a noting pass draws nothing, so the frame still
            // has to be drawn.
            if (noted) continue;
            return;
        }
        textures::TextureSource::decodeForDrawing(_late, _renderer);
        _late.clear();
    }
}

// True tells the caller to draw nothing now, either because this picture's source was just queued
// or because the pass as a whole is not drawing.
bool Painter::leftForLatePixels(const textures::Texture& texture) {
    // A grey drawing needs only the grey copy, made from the file.
    if (!_state.grey && texture.source().waitsForFirstDraw()) {
        _late.push_back(texture.sourcePtr());
        return true;
    }
    return drawsNothing();
}

void Painter::drawChild(const DisplayObject& child) {
    // The whole branch is passed over, so waiting pictures inside a hidden object are not queued
    // for decoding.
    if (!child.visible() || child.alpha() <= 0) return;
    const State saved = _state;
    // The child's own matrix applies first, then its parent's. Alphas multiply, so 0.5 inside 0.5
    // draws at 0.25, and grey can only be switched on further down, never off.
    _state.matrix = child.transformationMatrix().concat(saved.matrix);
    _state.alpha = saved.alpha * child.alpha();
    _state.grey = saved.grey || child.filter() != nullptr;
    child.render(*this);
    // Put back so that the next sibling starts from the parent's state and not from this child's.
    _state = saved;
}

void Painter::fillRect(const geom::Rectangle& local, std::uint32_t rgb, double alpha) {
    const double a = _state.alpha * alpha;
    if (a <= 0 || local.isEmpty() || drawsNothing()) return;
    Uint8 r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    if (_state.grey) r = g = b = luma(rgb);
    const geom::Matrix& m = _state.matrix;
    ++_drawCalls;
    // Without a turn the rectangle stays a rectangle, and transformBounds gives it a positive size
    // even when mirrored. Anything else goes on as two triangles.
    if (std::abs(m.b) < EPSILON && std::abs(m.c) < EPSILON) {
        const geom::Rectangle dst = m.transformBounds(local);
        const SDL_FRect rect{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.width),
                             static_cast<float>(dst.height)};
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, r, g, b, toByte(a));
        SDL_RenderFillRectF(_renderer, &rect);
        return;
    }
    const SDL_Color colour{r, g, b, toByte(a)};
    const SDL_Vertex v[4] = {
        {toF(m.transform({local.x, local.y})), colour, {0, 0}},
        {toF(m.transform({local.right(), local.y})), colour, {0, 0}},
        {toF(m.transform({local.x, local.bottom()})), colour, {0, 0}},
        {toF(m.transform({local.right(), local.bottom()})), colour, {0, 0}},
    };
    // Corners 1 and 2 are the ends of the diagonal that both triangles share.
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, indices, 6);
}

void Painter::drawTexture(const textures::Texture& texture, const geom::Rectangle& local, bool smooth) {
    const double a = _state.alpha;
    // The order counts: a transparent or empty picture drops out before it can be queued for
    // decoding.
    if (a <= 0 || local.isEmpty() || leftForLatePixels(texture)) return;
    SDL_Texture* gpu = texture.source().gpuTexture(_renderer, _state.grey);
    ++_drawCalls;
    // The texture is shared by every picture of its source: the mode is set for this drawing
    // only.
    SDL_SetTextureScaleMode(gpu, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // A destructor puts the mode back, since the method returns from several places.
    struct NearestAgain {
        SDL_Texture* texture;
        bool smooth;
        ~NearestAgain() {
            if (smooth) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        }
    } restore{gpu, smooth};
    const geom::Rectangle& region = texture.region();
    // Where the stored pixels land: a trimmed picture is drawn inside its frame, scaled with
    // the size asked for.
    geom::Rectangle dst = local;
    if (const auto& frame = texture.frame()) {
        // The frame's x and y are negative where a margin was trimmed. With a frame of 100 by 100
        // at (-10, -5), 40 by 30 stored at scale 1 and 200 by 200 asked for, sx and sy are 2 and
        // the pixels land at (20, 10), 80 by 60.
        const double sx = local.width / frame->width, sy = local.height / frame->height;
        const double storedW = (texture.rotated() ? region.height : region.width) / texture.scale();
        const double storedH = (texture.rotated() ? region.width : region.height) / texture.scale();
        dst = {local.x - frame->x * sx, local.y - frame->y * sy, storedW * sx, storedH * sy};
    }
    const geom::Matrix& m = _state.matrix;
    // Both settings stay with the shared texture from one drawing to the next, so they are set
    // anew each time.
    SDL_SetTextureAlphaMod(gpu, toByte(a));
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    const SDL_Rect src{static_cast<int>(std::lround(region.x)), static_cast<int>(std::lround(region.y)),
                       static_cast<int>(std::lround(region.width)), static_cast<int>(std::lround(region.height))};
    if (!texture.rotated()) {
        SDL_FRect rect;
        double degrees = 0;
        int flip = SDL_FLIP_NONE;
        bool shearFree = true;
        if (std::abs(m.b) < EPSILON && std::abs(m.c) < EPSILON) {
            const geom::Point p0 = m.transform({dst.x, dst.y});
            const double w = dst.width * m.a, h = dst.height * m.d;
            rect = {static_cast<float>(p0.x), static_cast<float>(p0.y), static_cast<float>(w), static_cast<float>(h)};
            // SDL gets a positive size and a flip instead of a negative one: a corner at 100 with
            // width -40 becomes x = 60, width 40, flipped.
            if (w < 0) {
                rect.x += rect.w;
                rect.w = -rect.w;
                flip |= SDL_FLIP_HORIZONTAL;
            }
            if (h < 0) {
                rect.y += rect.h;
                rect.h = -rect.h;
                flip |= SDL_FLIP_VERTICAL;
            }
        } else {
            // Rotation with scale and no shear: a rotated copy about the centre.
            const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
            const double det = m.a * m.d - m.b * m.c;
            // A zero product means the two axes are still at right angles; the tolerance grows
            // with the scale. A child turned 30 degrees in a parent stretched to twice its width
            // gives about -1.3 and is sheared. A negative determinant is a mirrored turn, which
            // the angle of the first axis alone cannot express.
            shearFree = std::abs(m.a * m.c + m.b * m.d) < EPSILON * std::max(1.0, sx * sy) && det > 0;
            const geom::Point centre = m.transform({dst.x + dst.width / 2, dst.y + dst.height / 2});
            const double w = dst.width * sx, h = dst.height * sy;
            // The rectangle is laid out unturned around the centre, because SDL turns a copy about
            // its middle when given no other point.
            rect = {static_cast<float>(centre.x - w / 2), static_cast<float>(centre.y - h / 2), static_cast<float>(w),
                    static_cast<float>(h)};
            degrees = std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
        }
        if (shearFree) {
            const Uint8 alphaByte = toByte(a);
            const bool plain = degrees == 0 && flip == SDL_FLIP_NONE && std::abs(rect.w - src.w) < 0.01 &&
                               std::abs(rect.h - src.h) < 0.01 && alphaByte == 255;
            // A plain copy at whole pixels can still gain from the cache's straight-copied middle.
            const bool exact = plain && rect.w == src.w && rect.h == src.h && rect.x == std::floor(rect.x) &&
                               rect.y == std::floor(rect.y);
            // A plain picture at a fractional place, such as x = 10.5, skips the cache, which
            // would move it to whole pixels. The cache's own `plain` is given `exact`, the
            // stricter test.
            if ((!plain || exact) && _software &&
                drawFromCache(texture, gpu, src, rect, degrees, flip, alphaByte, exact, smooth))
                return;
            if (degrees == 0 && flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(_renderer, gpu, &src, &rect);
            else
                SDL_RenderCopyExF(_renderer, gpu, &src, &rect, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
            return;
        }
    }
    // Anything else (shear, mirrored rotation, pictures stored turned) as two triangles.
    const double tw = texture.source().width(), th = texture.source().height();
    // Texture coordinates are shares of the whole texture: a region at 64, 32 wide, in a texture
    // of 256 runs from 0.25 to 0.375.
    const double u0 = region.x / tw, v0 = region.y / th, u1 = region.right() / tw, v1 = region.bottom() / th;
    const SDL_Color colour{255, 255, 255, toByte(a)};
    // Corners top-left, top-right, bottom-left, bottom-right of the picture as drawn. A picture
    // stored a quarter turn anticlockwise has its top-left at the stored bottom-left.
    SDL_FPoint uv[4];
    if (!texture.rotated()) {
        uv[0] = {float(u0), float(v0)}; uv[1] = {float(u1), float(v0)};
        uv[2] = {float(u0), float(v1)}; uv[3] = {float(u1), float(v1)};
    } else {
        uv[0] = {float(u0), float(v1)}; uv[1] = {float(u0), float(v0)};
        uv[2] = {float(u1), float(v1)}; uv[3] = {float(u1), float(v0)};
    }
    const SDL_Vertex v[4] = {
        {toF(m.transform({dst.x, dst.y})), colour, uv[0]},
        {toF(m.transform({dst.right(), dst.y})), colour, uv[1]},
        {toF(m.transform({dst.x, dst.bottom()})), colour, uv[2]},
        {toF(m.transform({dst.right(), dst.bottom()})), colour, uv[3]},
    };
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(_renderer, gpu, v, 4, indices, 6);
}

void Painter::fillTriangles(std::span<const Vertex> vertices, std::span<const int> indices, BlendMode blend) {
    const double a = _state.alpha;
    if (a <= 0 || vertices.empty() || indices.size() < 3 || drawsNothing()) return;
    // Kept between calls to reuse its memory, so two threads must not draw at the same time.
    static std::vector<SDL_Vertex> out;
    out.clear();
    out.reserve(vertices.size());
    const geom::Matrix& m = _state.matrix;
    for (const Vertex& v : vertices) {
        Uint8 r = toByte(v.red), g = toByte(v.green), b = toByte(v.blue);
        if (_state.grey) r = g = b = luma((std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b);
        out.push_back({toF(m.transform({v.x, v.y})), {r, g, b, toByte(v.alpha * a)}, {0, 0}});
    }
    // A single index outside the list drops the whole batch before anything is drawn or counted.
    for (const int i : indices)
        if (i < 0 || i >= static_cast<int>(out.size())) return;
    ++_drawCalls;
    SDL_SetRenderDrawBlendMode(_renderer, blend == BlendMode::ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // Leftover indices that make no full triangle are cut off: of 8, the first 6 are used.
    SDL_RenderGeometry(_renderer, nullptr, out.data(), static_cast<int>(out.size()), indices.data(),
                       static_cast<int>(indices.size() / 3 * 3));
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void Painter::drawSprites(const textures::Texture& texture, std::span<const BatchSprite> sprites, BlendMode blend) {
    const double a = _state.alpha;
    if (a <= 0 || sprites.empty() || leftForLatePixels(texture)) return;
    const geom::Matrix& m = _state.matrix;
    // The in-memory route handles neither turns nor mirroring, so a single turned sprite sends the
    // whole batch to the triangles.
    bool upright = std::abs(m.b) < EPSILON && std::abs(m.c) < EPSILON && m.a > 0 && m.d > 0;
    for (const BatchSprite& s : sprites) upright = upright && s.rotation == 0;
    if (_software && upright) {
        // Mixed in memory and put down at once: far quicker than the software triangle filler.
        static std::vector<SoftwareSpriteBatch::Item> items;
        items.clear();
        items.reserve(sprites.size());
        for (const BatchSprite& s : sprites) {
            const int alpha = toByte(s.alpha * a);
            if (alpha == 0) continue;
            const double cx = m.a * s.x + m.tx, cy = m.d * s.y + m.ty;
            const double halfW = s.width * m.a / 2, halfH = s.height * m.d / 2;
            // The pixels whose centres lie inside the copy, as a GPU's rasteriser takes them.
            const int x0 = static_cast<int>(std::ceil(cx - halfW - 0.5)), x1 = static_cast<int>(std::ceil(cx + halfW - 0.5));
            // Rows follow the same rule as columns. With cy = 10 and halfH = 2.3, y0 is 8 and y1
            // is 12, so rows 8 to 11 are covered. y1 is one past the last row, so sprites that
            // just touch share no pixels.
            const int y0 = static_cast<int>(std::ceil(cy - halfH - 0.5)), y1 = static_cast<int>(std::ceil(cy + halfH - 0.5));
            // A sprite too thin to cover a pixel's centre leaves no mark.
            if (x1 <= x0 || y1 <= y0) continue;
            int r = toByte(s.red), g = toByte(s.green), b = toByte(s.blue);
            if (_state.grey) r = g = b = luma((std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b));
            items.push_back({x0, y0, x1 - x0, y1 - y0, r, g, b, alpha});
        }
        if (items.empty()) return;
        // When the batch declines, the items are dropped and the same sprites go out as triangles
        // below.
        if (SoftwareSpriteBatch::of(_renderer).draw(_renderer, texture, _state.grey, items, blend)) {
            ++_drawCalls;
            return;
        }
    }
    drawSpritesAsGeometry(texture, sprites, blend);
}

// Gathers all sprites into one list of corners, so the whole batch costs a single draw call.
void Painter::drawSpritesAsGeometry(const textures::Texture& texture, std::span<const BatchSprite> sprites,
                                    BlendMode blend) {
    const double a = _state.alpha;
    SDL_Texture* gpu = texture.source().gpuTexture(_renderer, _state.grey);
    const geom::Rectangle& region = texture.region();
    const double tw = texture.source().width(), th = texture.source().height();
    const float u0 = float(region.x / tw), v0 = float(region.y / th), u1 = float(region.right() / tw),
                v1 = float(region.bottom() / th);
    SDL_FPoint uv[4];
    if (!texture.rotated()) {
        uv[0] = {u0, v0}; uv[1] = {u1, v0}; uv[2] = {u0, v1}; uv[3] = {u1, v1};
    } else {
        uv[0] = {u0, v1}; uv[1] = {u0, v0}; uv[2] = {u1, v1}; uv[3] = {u1, v0};
    }
    // Where the stored pixels lie in the picture's frame, as shares of the picture.
    const double pictureW = texture.width(), pictureH = texture.height();
    const double storedW = (texture.rotated() ? region.height : region.width) / texture.scale();
    const double storedH = (texture.rotated() ? region.width : region.height) / texture.scale();
    const double offX = texture.frame() ? -texture.frame()->x : 0, offY = texture.frame() ? -texture.frame()->y : 0;
    // Measured from the picture's centre, which is where a sprite's x and y lie. Untrimmed, the
    // edges are -0.5 and 0.5; a picture 100 wide with 40 stored after a margin of 10 runs from
    // -0.4 to 0.
    const double left = offX / pictureW - 0.5, right = (offX + storedW) / pictureW - 0.5;
    const double top = offY / pictureH - 0.5, bottom = (offY + storedH) / pictureH - 0.5;

    static std::vector<SDL_Vertex> vertices;
    static std::vector<int> indices;
    vertices.clear();
    indices.clear();
    vertices.reserve(sprites.size() * 4);
    indices.reserve(sprites.size() * 6);
    const geom::Matrix& m = _state.matrix;
    for (const BatchSprite& s : sprites) {
        const Uint8 alpha = toByte(s.alpha * a);
        if (alpha == 0 || s.width <= 0 || s.height <= 0) continue;
        Uint8 r = toByte(s.red), g = toByte(s.green), b = toByte(s.blue);
        if (_state.grey) r = g = b = luma((std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b);
        const SDL_Color colour{r, g, b, alpha};
        const double cosA = std::cos(s.rotation), sinA = std::sin(s.rotation);
        // Sizes the corner, turns it about the sprite's centre, moves it to the sprite's place and
        // only then applies the matrix.
        auto corner = [&](double sx, double sy) {
            const double lx = sx * s.width, ly = sy * s.height;
            return toF(m.transform({s.x + lx * cosA - ly * sinA, s.y + lx * sinA + ly * cosA}));
        };
        // Taken from the corners stored so far, so skipped sprites leave no gap: the third one
        // kept starts at 8.
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({corner(left, top), colour, uv[0]});
        vertices.push_back({corner(right, top), colour, uv[1]});
        vertices.push_back({corner(left, bottom), colour, uv[2]});
        vertices.push_back({corner(right, bottom), colour, uv[3]});
        for (const int i : {0, 1, 2, 2, 1, 3}) indices.push_back(base + i);
    }
    if (vertices.empty()) return;
    ++_drawCalls;
    SDL_SetTextureBlendMode(gpu, blend == BlendMode::ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // The alpha is already in each corner's colour, so what an earlier drawTexture left on the
    // texture has to be cleared.
    SDL_SetTextureAlphaMod(gpu, 255);
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_RenderGeometry(_renderer, gpu, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // drawTexture does not set the blend mode itself, so a texture left on ADD would make later
    // pictures glow.
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
}

void Painter::pushClip(const geom::Rectangle& local) {
    // A turned clip becomes the upright box around it, since SDL clips only to upright rectangles.
    geom::Rectangle global = _state.matrix.transformBounds(local);
    // Cut down to the clip around it, so an inner clip can narrow the visible part but never widen
    // it.
    if (!_clips.empty() && _clips.back()) global = global.intersection(*_clips.back());
    _clips.push_back(global);
    applyClip();
}

void Painter::popClip() {
    if (!_clips.empty()) _clips.pop_back();
    // Brings back the clip below, or lifts clipping when none is left. Each pushClip needs its own
    // popClip.
    applyClip();
}

void Painter::applyClip() {
    if (_clips.empty() || !_clips.back()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const geom::Rectangle& c = *_clips.back();
    const int l = static_cast<int>(std::lround(c.x)), t = static_cast<int>(std::lround(c.y));
    // The edges are rounded, not the size, so clips that share an edge neither overlap nor leave a
    // gap: from 10.4 to 20.6 becomes 10 to 21, a width of 11.
    SDL_Rect rect{l, t, static_cast<int>(std::lround(c.right())) - l, static_cast<int>(std::lround(c.bottom())) - t};
    // SDL treats an empty clip as no clip at all; a clip that shows nothing must stay closed.
    if (rect.w <= 0 || rect.h <= 0) rect = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &rect);
}

} // namespace platform::display
