/*
 * Turns an inventory picture into a cairo surface. render looks up the painter by its key in a map
 * that is built once, sets up a context in the picture's own units and calls the painter with a
 * PaintJob. The two public functions take this same path, one with a margin and one with a scale.
 * The caller owns the returned surface and must destroy it.
 */
#include "Painter.h"

#include <cmath>
#include <stdexcept>

namespace artgen {

const std::string& PaintJob::param(std::size_t i) const {
    static const std::string empty;
    return i < params.size() ? params[i] : empty;
}

const PainterMap& painters() {
    static const PainterMap map = [] {
        PainterMap m;
        registerCardPainters(m);
        registerUiPainters(m);
        registerIconPainters(m);
        registerItemPainters(m);
        registerMapPainters(m);
        registerScenePainters(m);
        registerSplashPainters(m);
        return m;
    }();
    return map;
}

namespace {

cairo_surface_t* render(const Picture& picture, double scale, int margin) {
    const auto& map = painters();
    const auto it = map.find(picture.painter);
    if (it == map.end()) {
        throw std::runtime_error("inventory line " + std::to_string(picture.line) + ": unknown painter '" +
                                 picture.painter + "' for " + picture.name);
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil((picture.width + 2 * margin) * scale)),
                                   static_cast<int>(std::ceil((picture.height + 2 * margin) * scale)));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, margin, margin);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    // Seeding from name and atlas keeps the drawing independent of thread, order and scale, so
    // both texture folders show the same random shapes.
    Rng rng(hashText(picture.name + "|" + picture.atlas));
    PaintJob job;
    job.cr = cr;
    job.picture = &picture;
    job.params = splitParams(picture.params);
    job.w = picture.width;
    job.h = picture.height;
    job.rng = &rng;
    it->second(job);
    // Cairo errors stick to the context, so this one look also catches a surface that could not be
    // created. It must come before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("drawing " + picture.name + " failed: " + cairo_status_to_string(status));
    }
    return surface;
}

} // namespace

cairo_surface_t* renderPicture(const Picture& picture, int margin) { return render(picture, 1, margin); }

cairo_surface_t* renderPictureAtScale(const Picture& picture, double scale) { return render(picture, scale, 0); }

} // namespace artgen
