/*
 * Lays sprites out on a labelled grid and writes the result as one PNG. The grid's shape follows
 * from the number of sprites. Each cell gets a checkerboard that shows through transparent parts,
 * the picture scaled to fit over it, and its name in a size that suits the cell. The sprites are
 * only read, and their surfaces are not released here.
 */
#include "ContactSheet.h"

#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artgen {

namespace {

constexpr int CELL_W = 236;
constexpr int CELL_H = 236;
constexpr int THUMB = 200;
constexpr int HEADER = 56;

void checker(cairo_t* cr, double x, double y, double w, double h) {
    const double s = 10;
    for (double yy = y; yy < y + h; yy += s) {
        for (double xx = x; xx < x + w; xx += s) {
            const bool dark = (static_cast<int>((xx - x) / s) + static_cast<int>((yy - y) / s)) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.36 : 0.44, dark ? 0.36 : 0.44, dark ? 0.38 : 0.46);
            cairo_rectangle(cr, xx, yy, std::min(s, x + w - xx), std::min(s, y + h - yy));
            cairo_fill(cr);
        }
    }
}

} // namespace

void writeContactSheet(const std::vector<const Sprite*>& sprites, const std::string& title, const std::string& path) {
    const int count = static_cast<int>(sprites.size());
    // 61 sprites give 14 columns and (61 + 13) / 14 = 5 rows; 20 give 8 and 3. With no sprites,
    // cols stays 1 so that the divisions hold, and the sheet keeps one empty row.
    const int cols = std::max(1, std::min(count, count > 60 ? 14 : 8));
    const int rows = (count + cols - 1) / cols;
    cairo_surface_t* surf =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * CELL_W, HEADER + std::max(1, rows) * CELL_H);
    cairo_t* cr = cairo_create(surf);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    TextStyle head;
    head.font = Font::SANS;
    head.size = 30;
    drawTextLeft(cr, title + "  (" + std::to_string(count) + " pictures)", {16, 0, cols * CELL_W - 32.0, HEADER}, head);
    TextStyle label;
    label.font = Font::SANS_CONDENSED;
    label.bold = false;
    label.size = 14;
    for (int i = 0; i < count; ++i) {
        const Sprite* s = sprites[static_cast<std::size_t>(i)];
        const double x = (i % cols) * CELL_W + (CELL_W - THUMB) / 2.0;
        const double y = HEADER + (i / cols) * CELL_H + 6;
        checker(cr, x, y, THUMB, THUMB - 24);
        const double pw = s->picture->width;
        const double ph = s->picture->height;
        // Shrinks to fit 192 by 168 but never enlarges: a 400 by 200 picture gets min(0.48, 0.84,
        // 1) = 0.48.
        const double k = std::min({(THUMB - 8) / pw, (THUMB - 32) / ph, 1.0});
        cairo_save(cr);
        cairo_translate(cr, x + (THUMB - pw * k) / 2, y + (THUMB - 24 - ph * k) / 2);
        cairo_scale(cr, k, k);
        // Set after the scaling, because cairo fixes a source to the matrix in force when it is
        // set.
        cairo_set_source_surface(cr, s->surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        TextStyle l = label;
        const Box box = boxAround(x + THUMB / 2.0, y + THUMB - 8, THUMB, 18);
        l.size = fitTextSize(cr, s->picture->name, label, box);
        drawText(cr, s->picture->name, box, l);
    }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surf, path.c_str());
    // Released before the status check so that the throw does not leak it.
    cairo_surface_destroy(surf);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace artgen
