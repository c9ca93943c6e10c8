/*
 * Builds review pictures by painting finished sprites onto cairo image surfaces. The entry point
 * indexes the sprites by texture set and name, picks a board for each backdrop, and has one
 * painter compose a level screen and hand back a half-size copy. Those copies are pasted into two
 * overview sheets, and a map screen is drawn last. Boards travel as integer keys of row times 100
 * plus column, and layers are painted back to front, so the order of the paint calls decides what
 * covers what. A sprite missing from the index throws and ends the run.
 */
#include "ScenePreview.h"

#include "Draw.h"
#include "Inventory.h"
#include "view/sceneScreens/level/BackdropTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>

namespace artgen {

namespace {

namespace fs = std::filesystem;

// The country doubles as the texture set in the sprite index, so its spelling must match
// textureSetOf. The expedition id is used three times: for the table's placements, as the key of
// the board map, and in the picture's file name.
struct Backdrop {
    const char* country;     // texture set
    const char* base;        // country background id
    const char* expedition;  // expedition background id
};

// Every composed landscape, by the background composer's own tables.
const std::vector<Backdrop>& backdrops() {
    // Built once on the first call. The order here is the order of the cells in the overview
    // sheets, so an entry put in the middle moves those after it.
    static const std::vector<Backdrop> list = {
        {"academia", "baseAcademia", "tutorial_intro"}, {"academia", "baseAcademia", "tutorial_complete"},
        {"egypt", "baseEgypt", "valley"},               {"egypt", "baseEgypt", "alexandria"},
        {"egypt", "baseEgypt", "nile"},                 {"egypt", "baseEgypt", "cairo"},
        {"britannia", "baseBritannia", "stonehenge"},   {"britannia", "baseBritannia", "lochNess"},
        {"britannia", "baseBritannia", "glastonbury"},  {"britannia", "baseBritannia", "camelot"},
        {"greece", "baseGreece", "athens"},             {"greece", "baseGreece", "olympia"},
        {"greece", "baseGreece", "delphi"},             {"greece", "baseGreece", "mtOlympus"},
        {"arabia", "baseArabia", "hangingGardens"},     {"arabia", "baseArabia", "riverTigris"},
        {"arabia", "baseArabia", "caravan"},            {"arabia", "baseArabia", "baghdad"},
        {"atlantis", "baseAtlantis", "pillarsOfHercules"}, {"atlantis", "baseAtlantis", "volcano"},
        {"atlantis", "baseAtlantis", "plaza"},          {"atlantis", "baseAtlantis", "temple"},
        {"italy", "baseItaly", "tuscany"},              {"italy", "baseItaly", "pisa"},
        {"italy", "baseItaly", "pompeii"},              {"italy", "baseItaly", "aqueduct"},
        {"new world", "baseNewWorld", "inca"},          {"new world", "baseNewWorld", "nazca"},
        {"new world", "baseNewWorld", "mayan"},         {"new world", "baseNewWorld", "olmec"},
        {"china", "baseChina", "forbiddenPalace"},      {"china", "baseChina", "greatWall"},
        {"ambertoft", "baseCasino", "casino"},
    };
    return list;
}

using SpriteIndex = std::map<std::pair<std::string, std::string>, const Sprite*>;

// The pointer belongs to the vector given to writeScenePreviews. The result is never null, which
// is why callers use it without a check.
const Sprite* find(const SpriteIndex& index, const std::string& set, const std::string& name) {
    const auto it = index.find({set, name});
    if (it == index.end()) {
        throw std::runtime_error("preview: no " + name + " in " + set);
    }
    return it->second;
}

// The two axes are scaled on their own, so a box of another shape stretches the sprite; callers
// that want its proportions work out h from w first. The save and restore keep the scaling from
// reaching the next sprite.
void paintSprite(cairo_t* cr, const Sprite* s, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // From here one unit is one sprite pixel: a sprite 200 wide painted at w = 100 gets a factor
    // of 0.5.
    cairo_scale(cr, w / s->picture->width, h / s->picture->height);
    cairo_set_source_surface(cr, s->surface, 0, 0);
    // The filter belongs to the source pattern, which the call above has just made, so it has to
    // be set after it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Draws a sprite width w wide at (x, y), height by aspect; returns the height.
double paintWide(cairo_t* cr, const Sprite* s, double x, double y, double w) {
    // Starting with the double w keeps the division from being done in whole numbers: 400 by 100
    // at w = 200 gives 50.
    const double h = w * s->picture->height / s->picture->width;
    paintSprite(cr, s, x, y, w, h);
    return h;
}

// A stage's board as location keys (row * 100 + column).
using Board = std::vector<int>;

// The board the level screen lays out widest, then tallest, of each expedition background.
std::map<std::string, Board> widestBoards(const std::string& worldDir) {
    std::map<std::string, Board> boards;
    // Without a directory the map stays empty, and the caller then falls back to the mock board
    // for each backdrop.
    if (worldDir.empty() || !fs::is_directory(worldDir)) {
        return boards;
    }
    // The pair compares by columns first and rows second. Keys 305, 107 and 211 give (11, 3),
    // which beats (9, 4).
    auto extent = [](const Board& b) {
        int columns = 0, rows = 0;
        for (int key : b) {
            columns = std::max(columns, key % 100);
            rows = std::max(rows, key / 100);
        }
        return std::pair{columns, rows};
    };
    for (const auto& entry : fs::directory_iterator(worldDir)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
        // object and so is skipped below.
        const auto world = nlohmann::json::parse(in, nullptr, false);
        // The check for the key must come first, because operator[] on a const object needs the
        // key to be there.
        if (!world.is_object() || !world.contains("expeditions")) {
            continue;
        }
        for (const auto& expedition : world["expeditions"]) {
            // value() falls back to the default only when the key is absent; a value of another
            // type, or an expedition that is not an object, throws.
            const std::string background = expedition.value("background", "");
            for (const auto& level : expedition.value("levels", nlohmann::json::array())) {
                Board board;
                for (const auto& key : level.value("tableau", nlohmann::json::array())) {
                    // 101 is row 1, column 1, the smallest key of a real place.
                    if (key.is_number_integer() && key.get<int>() >= 101) {
                        board.push_back(key.get<int>());
                    }
                }
                // The comparison is strict, so of two boards with equal extent the first one read
                // stays. Directory order is unspecified, so which of them that is can differ
                // between machines.
                if (!board.empty() && (boards.count(background) == 0 || extent(board) > extent(boards[background]))) {
                    boards[background] = board;
                }
            }
        }
    }
    return boards;
}

// Three overlapping rows of thirteen columns, for when there is no world data.
Board mockBoard() {
    Board board;
    // Rows run from 4 down to 1. Even rows start at column 1 and hold seven cards, odd rows start
    // at column 2 and hold six, 26 in all, so each row sits half a card off its neighbour.
    for (int row = 4; row >= 1; --row) {
        for (int col = 1 + (row % 2); col <= 13; col += 2) {
            board.push_back(row * 100 + col);
        }
    }
    return board;
}

// Paints backdrop, board, bottom bar and top bar in that order at full size, then shrinks the
// result. The caller owns the returned surface and must destroy it; an empty path means no file is
// written.
cairo_surface_t* levelPreview(const SpriteIndex& idx, const Backdrop& b, const Board& board, double W, double H,
                              const std::string& path) {
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(W), static_cast<int>(H));
    cairo_t* cr = cairo_create(surf);
    using view::sceneScreens::level::BackdropTable;
    const BackdropTable::Base layers = BackdropTable::baseOf(b.base);
    const Sprite* base = find(idx, b.country, layers.picture);
    // One factor from sprite pixels to screen pixels serves the base, its placements and the top
    // layer, which keeps them in register.
    const double k = W / base->picture->width;
    const double bh = base->picture->height * k;
    // Negative when the scaled base is taller than the screen, which cuts its top. A base of 1024
    // by 768 at W = 1920 has k = 1.875 and bh = 1440, so y0 is -240 at H = 1200 and -360 at 1080.
    const double y0 = H - bh; // bottom aligned
    paintSprite(cr, base, 0, y0, W, bh);
    // Placements are painted in table order, so a later one covers an earlier one where they
    // overlap.
    for (const BackdropTable::Placement& p : BackdropTable::placementsOf(b.base, b.expedition)) {
        const Sprite* s = find(idx, b.country, p.picture);
        // Positions are percentages of the base's own size: 25 percent of a base 1024 wide is 256,
        // or 480 on screen at k = 1.875. The size comes from the sprite's own pixels times
        // p.scale.
        paintSprite(cr, s, base->picture->width * p.xPercent / 100 * k,
                    y0 + base->picture->height * p.yPercent / 100 * k, s->picture->width * p.scale * k,
                    s->picture->height * p.scale * k);
    }
    // The top layer is optional. It shares the base's top left corner and goes over the
    // placements, so it has to be painted after them.
    if (layers.top != nullptr) {
        const Sprite* s = find(idx, b.country, layers.top);
        paintSprite(cr, s, 0, y0, s->picture->width * k, s->picture->height * k);
    }
    // The board as the level screen lays it out: centred by its widest column, its rows closer
    // the more there are; the front row open, the rows behind face down.
    int maxColumn = 0, maxRow = 0;
    for (int key : board) {
        maxColumn = std::max(maxColumn, key % 100);
        maxRow = std::max(maxRow, key / 100);
    }
    const double cw = std::floor(W * 0.09);
    // Columns are half a card apart. With W = 1920 and 13 columns cw is 172 and baseX is 358, so
    // the centres run from 444 to 1476 and the board's middle falls on 960.
    const double baseX = std::floor(cw * 0.25 + (W - (maxColumn + 2) * cw * 0.5) * 0.5);
    const double baseY = std::floor(H * 0.67);
    // Four rows at H = 1200 give a step of 125, which puts row 1 at 679 and row 4 at 304. The
    // factor stays above zero up to 13 rows.
    const double step = std::floor(H * (0.15 - maxRow * 0.0114));
    const char* faces[] = {"Card__7h", "Card__qs", "Card__ad", "Card__tc", "Card__XX", "Card__kh", "Card__3s", "Card__crate"};
    Board ordered = board;
    // Descending keys put the back rows down first, so nearer rows overlap them. Within a row the
    // cards go from right to left.
    std::sort(ordered.begin(), ordered.end(), std::greater<>());
    int f = 0;
    for (int key : ordered) {
        const int row = key / 100, col = key % 100;
        // f advances only for row 1, so the faces are dealt from the rightmost card leftwards and
        // start again after eight.
        const std::string name = row == 1 ? faces[f++ % 8] : "Card__back";
        const Sprite* s = find(idx, "permanent", name);
        const double ch = cw * s->picture->height / s->picture->width;
        paintSprite(cr, s, baseX + col * cw * 0.5 - cw / 2, baseY - row * step - ch / 2, cw, ch);
    }
    const Sprite* holder = find(idx, "permanent", "cardholder");
    const Sprite* stockHolder = find(idx, "permanent", "cardholder-back");
    const Sprite* bar = find(idx, "permanent", "nav-back");
    // The bar at the bottom is sized from the card width: the holder from cw, the bar's height
    // from the holder and its width from its own proportions. A change to cw therefore moves the
    // whole group.
    const double holderW = 1.46 * cw, holderH = holderW * holder->picture->height / holder->picture->width;
    const double barH = 1.2 * holderH, barW = barH * bar->picture->width / bar->picture->height;
    const double barX = (W - barW) / 2, barY = H - barH;
    // The bar goes down before the holders, the items and the cards that lie on it.
    paintSprite(cr, bar, barX, barY, barW, barH);
    const double shW = 1.975 * cw, shH = shW * stockHolder->picture->height / stockHolder->picture->width;
    const double ax = barX + barW * 0.55, ay = H - holderH - 0.01 * barH;
    const double sx = barX + barW * 0.4, sy = H - shH - 0.02 * barH;
    paintSprite(cr, holder, ax, ay, holderW, holderH);
    paintSprite(cr, stockHolder, sx, sy, shW, shH);
    const Sprite* items = find(idx, "permanent", "items");
    const double itemsH = 0.98 * holderH;
    paintSprite(cr, items, barX + 0.12 * barW, H - itemsH, itemsH * items->picture->width / items->picture->height, itemsH);
    const Sprite* active = find(idx, "permanent", "Card__9d");
    const double ch = cw * active->picture->height / active->picture->width;
    paintSprite(cr, active, ax + 0.51 * holderW - cw / 2, ay + 0.5 * holderH - ch / 2, cw, ch);
    // Both the card height ch and the vertical centre are taken from the open card, so the two
    // cards stand level although their holders differ in size.
    paintSprite(cr, find(idx, "permanent", "Card__back"), sx + 0.65 * shW - cw / 2, ay + 0.5 * holderH - ch / 2, cw, ch);
    const Sprite* undo = find(idx, "permanent", "btn-cicle");
    const double uw = 1.5 * 0.1 * H;
    paintSprite(cr, undo, barX + 0.6575 * barW, ay + holderH / 2 - uw / 2, uw, uw);
    // The icon takes 60 percent of the button and starts 20 percent in, which centres it. The menu
    // button below uses the same shares.
    paintSprite(cr, find(idx, "permanent", "icon_undo"), barX + 0.6575 * barW + uw * 0.2, ay + holderH / 2 - uw * 0.3, uw * 0.6, uw * 0.6);
    const Sprite* top = find(idx, "permanent", "topNav");
    const double th = std::floor(0.12 * H), tw = th * top->picture->width / top->picture->height;
    paintSprite(cr, top, (W - tw) / 2, 0, tw, th);
    paintSprite(cr, find(idx, "permanent", "btn-cicle"), 0.001 * H, 0.001 * H, th, th);
    paintSprite(cr, find(idx, "permanent", "icon_menu"), th * 0.2, th * 0.2, th * 0.6, th * 0.6);
    // Ends the drawing on the full-size surface before it is read as a source. The surface itself
    // lives on until its own destroy further down.
    cairo_destroy(cr);
    // Written at half size: enough to judge the look, quick to view.
    cairo_surface_t* half =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(W / 2), static_cast<int>(H / 2));
    cairo_t* hc = cairo_create(half);
    cairo_scale(hc, 0.5, 0.5);
    cairo_set_source_surface(hc, surf, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(hc), CAIRO_FILTER_GOOD);
    cairo_paint(hc);
    cairo_destroy(hc);
    if (!path.empty()) {
        cairo_surface_write_to_png(half, path.c_str());
    }
    cairo_surface_destroy(surf);
    return half;
}

// Lays the map out in 1920 by 1200 units but draws straight onto a 960 by 600 surface through a
// scale of 0.5, so no second copy is needed.
void mapPreview(const SpriteIndex& idx, const std::string& path) {
    const double W = 1920, H = 1200;
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 960, 600);
    cairo_t* cr = cairo_create(surf);
    cairo_scale(cr, 0.5, 0.5);
    const Sprite* back = find(idx, "permanent", "map_back");
    const double bh = paintWide(cr, back, 0, 0, W);
    (void)bh;
    // The position decides the state shown: 0 and 1 are gold and ticked, 2 to 5 silver, 6 and 7
    // locked. The names also become part of sprite names, so they must be spelled as the sprites
    // are.
    const char* countries[] = {"Greece", "Egypt", "Arabia", "China", "Italy", "New World", "Britannia", "Atlantis"};
    const double bw = std::floor(0.11 * W);
    const double pw = std::round(1.95 * bw);
    const Sprite* bg = find(idx, "permanent", "map-base-silver");
    // Taken from the silver plate and used for the gold and locked ones too, so the grid stays
    // even.
    const double ph = pw * bg->picture->height / bg->picture->width;
    for (int i = 0; i < 8; ++i) {
        // Four plates to a row: i = 5 lands in the second column of the second row.
        const double x = std::floor(0.066 * W) + (i % 4) * 1.05 * pw;
        const double y = std::floor(0.245 * H) + (i / 4) * 1.1 * ph;
        const Sprite* plate = find(idx, "permanent", i < 2 ? "map-base-gold" : i < 6 ? "map-base-silver" : "map-base-locked");
        paintSprite(cr, plate, x, y, pw, ph);
        if (i < 6) {
            paintSprite(cr, find(idx, "permanent", std::string("map-base-") + countries[i]), x, y, pw, ph);
            paintSprite(cr, find(idx, "permanent", "pin_blank"), x + 0.65 * pw, y + 0.51 * ph, 0.5 * ph, 0.5 * ph);
            // The plates 0 to 5 show 0, 1, 2, 3, 0 and 1 fragments. They share one box with the
            // blank pin, and the icon painted afterwards covers them.
            for (int fr = 0; fr < (i % 4); ++fr) {
                paintSprite(cr, find(idx, "permanent", "map-base-frangement_" + std::to_string(fr)), x + 0.65 * pw,
                            y + 0.51 * ph, 0.5 * ph, 0.5 * ph);
            }
            paintSprite(cr, find(idx, "permanent", std::string("map-pin_") + countries[i] + "_icon"), x + 0.65 * pw,
                        y + 0.51 * ph, 0.5 * ph, 0.5 * ph);
            paintSprite(cr, find(idx, "permanent", "map-base-innerblack"), x + std::floor(0.076 * pw), y + 0.705 * ph,
                        std::ceil(0.44 * pw), std::ceil(0.44 * pw) * 28 / 200);
            const double capW = std::floor(0.064 * pw);
            paintSprite(cr, find(idx, "permanent", "map-progressBar-L"), x + std::floor(0.076 * pw), y + 0.705 * ph, capW, capW);
            // With pw = 411 the length grows by about 18 a plate, from 19 on the first to 109 on
            // the sixth.
            const double mid = std::max(5.0, std::ceil(pw * 0.33 / 100 * 40 * (i + 1) / 3));
            // The middle starts one unit inside the left cap, and the right cap one unit before
            // the middle ends, so no gap shows at the joints.
            paintSprite(cr, find(idx, "permanent", "map-progressBar-base2"), x + std::floor(0.076 * pw) + capW - 1,
                        y + 0.705 * ph, mid, capW);
            paintSprite(cr, find(idx, "permanent", "map-progressBar-R"), x + std::floor(0.076 * pw) + capW + mid - 2,
                        y + 0.705 * ph, capW, capW);
        }
        if (i < 2) {
            const Sprite* tick = find(idx, "permanent", "map-tick");
            paintSprite(cr, tick, x + 0.07 * pw, y + 0.73 * ph, 0.15 * ph, 0.15 * ph);
        }
        if (i == 1) {
            paintWide(cr, find(idx, "permanent", "map-base-new"), x, y, pw);
        }
        TextStyle t;
        t.font = Font::SERIF;
        t.bold = false;
        t.size = std::floor(0.15 * bw) * 1.5;
        t.fill = {0, 0, 0};
        // Outside the i < 6 branch, so locked plates carry their name as well.
        drawText(cr, countries[i], boxAround(x + pw / 2, y + 0.07 * ph + t.size * 0.6, pw * 0.9, t.size * 1.4), t);
    }
    // The box is 420 by 330 at this height and sits flush in the bottom right corner.
    paintSprite(cr, find(idx, "permanent", "slots-bg"), W - 0.275 * H * 420 / 330, H - 0.275 * H, 0.275 * H * 420 / 330,
                0.275 * H);
    // The icon is 180 wide, and its centre lies 117 in from the right and bottom edges.
    paintSprite(cr, find(idx, "permanent", "slots-icon"), W - 0.65 * 0.15 * H - 0.075 * H, H - 0.65 * 0.15 * H - 0.075 * H,
                0.15 * H, 0.15 * H);
    const Sprite* top = find(idx, "permanent", "topNav");
    const double th = std::floor(0.12 * H), tw = th * top->picture->width / top->picture->height;
    paintSprite(cr, top, (W - tw) / 2, 0, tw, th);
    paintSprite(cr, find(idx, "permanent", "btn-cicle"), 0.001 * H, 0.001 * H, th, th);
    paintSprite(cr, find(idx, "permanent", "icon_menu"), th * 0.2, th * 0.2, th * 0.6, th * 0.6);
    paintSprite(cr, find(idx, "permanent", "btn-cicle_fb"), W - th - 0.001 * H, 0.001 * H, th, th);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surf, path.c_str());
    cairo_surface_destroy(surf);
}

} // namespace

// The directory dir has to exist already, as nothing here creates it.
void writeScenePreviews(const std::vector<Sprite>& sprites, const std::string& dir, const std::string& worldDir) {
    SpriteIndex idx;
    // The loop variable must stay a reference, since the index keeps the address of the caller's
    // element. If two sprites share set and name, the later one wins.
    for (const Sprite& s : sprites) {
        idx[{textureSetOf(*s.picture), s.picture->name}] = &s;
    }
    const auto boards = widestBoards(worldDir);
    auto boardOf = [&](const Backdrop& b) {
        const auto it = boards.find(b.expedition);
        return it != boards.end() ? it->second : mockBoard();
    };
    // Every expedition's backdrop under its widest board at 16:10, one picture each, and an
    // overview of them all, four to a row at quarter size; a second overview at 16:9, where
    // more of the backdrop's top is cut.
    const int count = static_cast<int>(backdrops().size());
    // Rounds up, so a last row that is not full still gets its space: 33 backdrops make 9 rows.
    const int rows = (count + 3) / 4;
    for (const auto& [W, H, suffix] : {std::tuple{1920.0, 1200.0, ""}, std::tuple{1920.0, 1080.0, "-16x9"}}) {
        const int cellW = static_cast<int>(W / 4), cellH = static_cast<int>(H / 4);
        cairo_surface_t* all = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4 * cellW, rows * cellH);
        cairo_t* ac = cairo_create(all);
        int i = 0;
        for (const Backdrop& b : backdrops()) {
            // The empty name tells levelPreview to write no file, so the single pictures exist at
            // 16:10 only.
            const std::string name = std::string(suffix).empty()
                                         ? dir + "/level-" + b.country + "-" + b.expedition + ".png"
                                         : std::string();
            cairo_surface_t* half = levelPreview(idx, b, boardOf(b), W, H, name);
            cairo_save(ac);
            cairo_translate(ac, (i % 4) * cellW, (i / 4) * cellH);
            // The copy is already at half size; halving it again turns 960 by 600 into the 480 by
            // 300 cell.
            cairo_scale(ac, 0.5, 0.5);
            cairo_set_source_surface(ac, half, 0, 0);
            cairo_paint(ac);
            cairo_restore(ac);
            // Releases the copy handed over by levelPreview, so only one is held at a time.
            cairo_surface_destroy(half);
            ++i;
        }
        cairo_destroy(ac);
        cairo_surface_write_to_png(all, (dir + "/levels-overview" + suffix + ".png").c_str());
        cairo_surface_destroy(all);
    }
    mapPreview(idx, dir + "/screen-map.png");
}

} // namespace artgen
