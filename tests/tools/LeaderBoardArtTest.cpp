// The leaderboard cards lie over the friends' photos: their photo windows must be clear, or a
// loaded photo shows only faintly through the card and looks like the placeholder.
#include "Inventory.h"
#include "Painter.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const artgen::Picture& picture(const std::string& name) {
    static const auto pictures = artgen::loadInventory(std::string(VELLORAN_ART_DIR) + "/inventory.tsv");
    for (const auto& p : pictures)
        if (p.name == name) return p;
    throw std::runtime_error(name + " is not in the inventory");
}

unsigned alphaAt(cairo_surface_t* surface, double x, double y) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<int>(y) * stride);
    return row[static_cast<int>(x)] >> 24;
}

TEST(LeaderBoardArtTest, theCardsAreClearOverTheirPhotoWindowsAndSolidBetween) {
    struct Point {
        double x, y; // fractions of the picture's width and height
    };
    struct Case {
        std::string name;
        double side;                // a photo window's side, a fraction of the height
        std::vector<Point> windows; // a photo window's top-left corner
        std::vector<Point> card;    // the card between the windows
    };
    const Case cases[] = {
        {"alertbox-fb",
         0.49,
         {{0.025, 0.125}, {0.275, 0.125}, {0.525, 0.125}, {0.775, 0.125}},
         {{0.24, 0.37}, {0.5, 0.9}}},
        {"map-fb", 0.35, {{0.225, 0.065}, {0.225, 0.56}}, {{0.1, 0.5}, {0.5, 0.48}}},
    };
    for (const auto& c : cases) {
        const auto& p = picture(c.name);
        cairo_surface_t* surface = artgen::renderPicture(p);
        cairo_surface_flush(surface);
        const double half = c.side * p.height / 2;
        for (const auto& w : c.windows)
            EXPECT_EQ(alphaAt(surface, w.x * p.width + half, w.y * p.height + half), 0u)
                << c.name << " window at " << w.x;
        for (const auto& k : c.card)
            EXPECT_GT(alphaAt(surface, k.x * p.width, k.y * p.height), 200u) << c.name << " card at " << k.x;
        cairo_surface_destroy(surface);
    }
}

} // namespace
