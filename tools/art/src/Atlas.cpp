#include "Atlas.h"

#include "platform/textures/PixelFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace artgen {

namespace {

// Trimming changes the drawing offsets the loader must honour, so it is only worth it for
// pictures that are mostly transparent (scenery, overlays).
constexpr double TRIM_WORTH = 0.7;

constexpr int PAGE_STEP = 64;

// The atlases' pictures are the game's pixel files; this level keeps them about as small as
// PNGs while they decode several times faster, and the build's generation quick.
constexpr const char* PICTURE_EXTENSION = ".vpix";
constexpr int PIXEL_FILE_LEVEL = 9;

struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
};

// Shelf packing of the sprites sorted tallest first; returns the page height or -1 when a
// sprite does not fit the width.
int shelfPack(std::vector<Sprite*>& sprites, int pageWidth, bool commit) {
    std::vector<Shelf> shelves;
    int bottom = 0;
    for (Sprite* s : sprites) {
        const int w = s->trimW + 2 * PADDING;
        const int h = s->trimH + 2 * PADDING;
        if (w > pageWidth) {
            return -1;
        }
        Shelf* target = nullptr;
        for (Shelf& shelf : shelves) {
            if (shelf.x + w <= pageWidth && h <= shelf.height) {
                target = &shelf;
                break;
            }
        }
        if (target == nullptr) {
            shelves.push_back({bottom, h, 0});
            bottom += h;
            target = &shelves.back();
        }
        if (commit) {
            s->x = target->x + PADDING;
            s->y = target->y + PADDING;
        }
        target->x += w;
    }
    return bottom;
}

} // namespace

void trimSprite(Sprite& sprite) {
    cairo_surface_t* surf = sprite.surface;
    const int w = cairo_image_surface_get_width(surf);
    const int h = cairo_image_surface_get_height(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    sprite.trimX = 0;
    sprite.trimY = 0;
    sprite.trimW = w;
    sprite.trimH = h;
    sprite.trimmed = false;
    if (maxX < 0) {
        return; // fully transparent: keep it whole, it is tiny anyway
    }
    const int tw = maxX - minX + 1;
    const int th = maxY - minY + 1;
    if (static_cast<double>(tw) * th < TRIM_WORTH * w * h) {
        sprite.trimX = minX;
        sprite.trimY = minY;
        sprite.trimW = tw;
        sprite.trimH = th;
        sprite.trimmed = true;
    }
}

void packPage(AtlasPage& page) {
    std::sort(page.sprites.begin(), page.sprites.end(), [](const Sprite* a, const Sprite* b) {
        if (a->trimH != b->trimH) {
            return a->trimH > b->trimH;
        }
        return a->picture->name < b->picture->name;
    });
    int bestWidth = -1;
    long bestArea = 0;
    int bestHeight = 0;
    // Any width in steps of PAGE_STEP: a page no wider than it needs wastes fewer pixels than
    // one of a power of two, and every renderer takes such sizes.
    for (int width = PAGE_STEP; width <= MAX_PAGE; width += PAGE_STEP) {
        const int height = shelfPack(page.sprites, width, false);
        if (height < 0 || height > MAX_PAGE) {
            continue;
        }
        const long area = static_cast<long>(width) * height;
        if (bestWidth < 0 || area < bestArea) {
            bestWidth = width;
            bestArea = area;
            bestHeight = height;
        }
    }
    if (bestWidth < 0) {
        throw std::runtime_error("atlas " + page.folder + "/" + page.name + " does not fit one " +
                                 std::to_string(MAX_PAGE) + " page; move pictures to another atlas");
    }
    shelfPack(page.sprites, bestWidth, true);
    page.width = bestWidth;
    page.height = std::max(1, bestHeight);
}

std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

namespace {

// Copies the sprite onto the page and repeats its edge pixels into the padding, so that
// filtering at the edge of a stretched picture never samples a neighbour.
void blit(cairo_surface_t* page, const Sprite& s) {
    const int pw = cairo_image_surface_get_width(page);
    const int ph = cairo_image_surface_get_height(page);
    const int pstride = cairo_image_surface_get_stride(page);
    unsigned char* pdata = cairo_image_surface_get_data(page);
    const int sstride = cairo_image_surface_get_stride(s.surface);
    const unsigned char* sdata = cairo_image_surface_get_data(s.surface);
    for (int dy = -PADDING; dy < s.trimH + PADDING; ++dy) {
        const int ty = s.y + dy;
        if (ty < 0 || ty >= ph) {
            continue;
        }
        const int sy = s.trimY + std::clamp(dy, 0, s.trimH - 1);
        const auto* srow = reinterpret_cast<const std::uint32_t*>(sdata + sy * sstride);
        auto* prow = reinterpret_cast<std::uint32_t*>(pdata + ty * pstride);
        for (int dx = -PADDING; dx < s.trimW + PADDING; ++dx) {
            const int tx = s.x + dx;
            if (tx < 0 || tx >= pw) {
                continue;
            }
            const int sx = s.trimX + std::clamp(dx, 0, s.trimW - 1);
            prow[tx] = srow[sx];
        }
    }
}

// The page's pixels as the game's textures hold them: cairo's premultiplied words undone the way
// its PNG writer undoes them, each pixel the bytes blue, green, red, alpha.
void writePixelFile(cairo_surface_t* surf, const std::string& path) {
    const int w = cairo_image_surface_get_width(surf);
    const int h = cairo_image_surface_get_height(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        std::uint8_t* out = bgra.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, out += 4) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            out[0] = static_cast<std::uint8_t>(((p & 0xff) * 255 + a / 2) / a);
            out[1] = static_cast<std::uint8_t>((((p >> 8) & 0xff) * 255 + a / 2) / a);
            out[2] = static_cast<std::uint8_t>((((p >> 16) & 0xff) * 255 + a / 2) / a);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    const std::vector<std::uint8_t> file =
        platform::textures::PixelFile::encode(w, h, bgra.data(), static_cast<std::size_t>(w) * 4, PIXEL_FILE_LEVEL);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

void writePage(const AtlasPage& page, const std::string& dir) {
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height);
    cairo_surface_flush(surf);
    std::memset(cairo_image_surface_get_data(surf), 0,
                static_cast<std::size_t>(cairo_image_surface_get_stride(surf)) * page.height);
    for (const Sprite* s : page.sprites) {
        blit(surf, *s);
    }
    cairo_surface_mark_dirty(surf);
    const std::string picture = page.name + PICTURE_EXTENSION;
    writePixelFile(surf, dir + "/" + picture);
    cairo_surface_destroy(surf);
    std::vector<const Sprite*> byName(page.sprites.begin(), page.sprites.end());
    std::sort(byName.begin(), byName.end(),
              [](const Sprite* a, const Sprite* b) { return a->picture->name < b->picture->name; });
    const std::string xmlPath = dir + "/" + page.name + ".xml";
    std::ofstream xml(xmlPath);
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml.precision(12);
    xml << "<TextureAtlas imagePath=\"" << xmlEscape(picture) << "\"";
    if (page.scale != 1) {
        xml << " scale=\"" << page.scale << "\"";
    }
    xml << ">\n";
    for (const Sprite* s : byName) {
        xml << "  <SubTexture name=\"" << xmlEscape(s->picture->name) << "\" x=\"" << s->x << "\" y=\"" << s->y
            << "\" width=\"" << s->trimW << "\" height=\"" << s->trimH << "\"";
        // The usual trimmed-atlas convention: the frame's offset is negative, the frame size is
        // the untrimmed size. A scaled picture always has one, as its pixels, rounded up,
        // would not give back its exact size.
        if (s->trimmed || s->scale != 1) {
            xml << " frameX=\"" << -s->trimX << "\" frameY=\"" << -s->trimY << "\" frameWidth=\""
                << s->picture->width * s->scale << "\" frameHeight=\"" << s->picture->height * s->scale << "\"";
        }
        xml << "/>\n";
    }
    xml << "</TextureAtlas>\n";
    if (!xml) {
        throw std::runtime_error("cannot write " + xmlPath);
    }
}

} // namespace artgen
