// Every generated picture must keep what it draws inside its canvas, so that no shape or text is
// cut at an edge, and every text baked into a picture must fit the box it was given. Pictures
// meant to run off an edge (a backdrop, a strip of hills) name those edges in tools/art/bleed.tsv.
#include "Draw.h"
#include "Inventory.h"
#include "ListFile.h"
#include "Painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path ART = VELLORAN_ART_DIR;

// Wide enough to see a shape cross an edge, small enough to keep the check quick.
constexpr int MARGIN = 6;
// Antialiased edges and the faint tails of glows may touch the margin unseen.
constexpr unsigned VISIBLE_ALPHA = 24;
// Ink positions come from font metrics; a fraction of a pixel is no overflow.
constexpr double TOLERANCE = 0.5;

enum Edge { TOP, BOTTOM, LEFT, RIGHT };
constexpr const char* EDGE_NAMES[] = {"top", "bottom", "left", "right"};
constexpr const char EDGE_LETTERS[] = {'t', 'b', 'l', 'r'};

struct Drawn {
    const artgen::Picture* picture = nullptr;
    int beyond[4] = {0, 0, 0, 0}; // visible pixels in the margin outside each edge
    std::vector<artgen::TextRecord> texts;
    std::string error;
};

std::map<std::string, std::string> bleedList(std::vector<std::string>* problems) {
    std::map<std::string, std::string> edges;
    artgen::readTabbedList((ART / "bleed.tsv").string(), "bleed list",
                           [&](int, const std::string& where, const std::vector<std::string>& fields) {
                               if (fields.size() != 3 || fields[1].empty() ||
                                   fields[1].find_first_not_of("tblr") != std::string::npos) {
                                   problems->push_back(where + ": expected name, edges (of t, b, l, r) and why");
                                   return;
                               }
                               edges[fields[0]] = fields[1];
                           });
    return edges;
}

void measure(Drawn& d) {
    const artgen::Picture& p = *d.picture;
    artgen::setTextRecorder(&d.texts);
    cairo_surface_t* surface = nullptr;
    try {
        surface = artgen::renderPicture(p, MARGIN);
    } catch (const std::exception& e) {
        d.error = e.what();
    }
    artgen::setTextRecorder(nullptr);
    if (surface == nullptr) {
        return;
    }
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    auto visible = [&](int x, int y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        return (row[x] >> 24) > VISIBLE_ALPHA;
    };
    const int w = p.width, h = p.height;
    for (int m = 0; m < MARGIN; ++m) {
        for (int x = MARGIN; x < MARGIN + w; ++x) {
            d.beyond[TOP] += visible(x, m);
            d.beyond[BOTTOM] += visible(x, MARGIN + h + m);
        }
        for (int y = MARGIN; y < MARGIN + h; ++y) {
            d.beyond[LEFT] += visible(m, y);
            d.beyond[RIGHT] += visible(MARGIN + w + m, y);
        }
    }
    cairo_surface_destroy(surface);
}

const std::vector<artgen::Picture>& inventory() {
    static const auto pictures = artgen::loadInventory((ART / "inventory.tsv").string());
    return pictures;
}

// Draws every picture of the inventory once, on a few threads.
const std::vector<Drawn>& drawnPictures() {
    static const std::vector<Drawn> drawn = [] {
        std::vector<Drawn> result(inventory().size());
        for (std::size_t i = 0; i < result.size(); ++i) {
            result[i].picture = &inventory()[i];
        }
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> threads;
        const unsigned jobs = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
        for (unsigned t = 0; t < jobs; ++t) {
            threads.emplace_back([&] {
                for (std::size_t i = next++; i < result.size(); i = next++) {
                    measure(result[i]);
                }
            });
        }
        for (auto& t : threads) {
            t.join();
        }
        return result;
    }();
    return drawn;
}

bool inside(const artgen::Box& inner, const artgen::Box& outer) {
    return inner.x >= outer.x - TOLERANCE && inner.y >= outer.y - TOLERANCE &&
           inner.x + inner.w <= outer.x + outer.w + TOLERANCE && inner.y + inner.h <= outer.y + outer.h + TOLERANCE;
}

std::string describe(const artgen::Box& b) {
    std::ostringstream out;
    out << "(" << b.x << ", " << b.y << ") " << b.w << " x " << b.h;
    return out.str();
}

} // namespace

TEST(ArtBoundsTest, theBleedListNamesPicturesOfTheInventory) {
    std::vector<std::string> problems;
    const auto bleeds = bleedList(&problems);
    std::set<std::string> names;
    for (const auto& picture : inventory()) {
        names.insert(picture.name);
    }
    for (const auto& [name, edges] : bleeds) {
        if (names.count(name) == 0) {
            problems.push_back("'" + name + "' is in bleed.tsv but not in the inventory");
        }
    }
    for (const auto& problem : problems) {
        ADD_FAILURE() << problem;
    }
}

TEST(ArtBoundsTest, everyPictureKeepsItsDrawingInsideItsCanvas) {
    std::vector<std::string> ignored;
    const auto bleeds = bleedList(&ignored);
    for (const Drawn& d : drawnPictures()) {
        const artgen::Picture& p = *d.picture;
        ASSERT_TRUE(d.error.empty()) << d.error;
        const auto it = bleeds.find(p.name);
        const std::string allowed = it == bleeds.end() ? "" : it->second;
        for (int e = TOP; e <= RIGHT; ++e) {
            if (allowed.find(EDGE_LETTERS[e]) == std::string::npos) {
                EXPECT_EQ(d.beyond[e], 0) << "'" << p.name << "' (inventory line " << p.line << ") is cut at its "
                                          << EDGE_NAMES[e] << " edge: " << d.beyond[e]
                                          << " visible pixels lie beyond it; draw it smaller, or list the edge "
                                             "in tools/art/bleed.tsv if the picture is meant to run off it";
            }
        }
    }
}

TEST(ArtBoundsTest, everyBakedTextFitsItsBoxAndItsCanvas) {
    int texts = 0;
    for (const Drawn& d : drawnPictures()) {
        const artgen::Picture& p = *d.picture;
        const artgen::Box canvas{MARGIN, MARGIN, double(p.width), double(p.height)};
        for (const auto& t : d.texts) {
            ++texts;
            EXPECT_TRUE(inside(t.ink, t.box)) << "'" << t.text << "' in '" << p.name << "' needs "
                                              << describe(t.ink) << " but its box is " << describe(t.box);
            EXPECT_TRUE(inside(t.inkOnSurface, canvas))
                << "'" << t.text << "' in '" << p.name << "' leaves the picture: its ink lies at "
                << describe(t.inkOnSurface) << " on a canvas of " << describe(canvas);
        }
    }
    // The cards, buttons, pins and logos carry text; a check that saw none would prove nothing.
    EXPECT_GT(texts, 50);
}
