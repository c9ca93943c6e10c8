#pragma once

#include <string>
#include <vector>

namespace view::sceneScreens::level {

// The two tables that compose every stage's landscape: the base layer of each country
// background id, and the scenery placed on it for each expedition background id. They are
// plain data, read by the background composer and by the art generator's review sheets.
class BackdropTable {
public:
    struct Base {
        const char* backgroundId;
        const char* picture;
        // The layer over everything else, or none.
        const char* top;
    };
    // A picture, a scale relative to its own size, and its top-left corner as percentages of
    // the base picture's width and height.
    struct Placement {
        const char* picture;
        double scale;
        double xPercent;
        double yPercent;
    };
    struct Scenery {
        const char* backgroundId;
        // The expedition background ids that share the placements.
        std::vector<const char*> expeditionIds;
        // In drawing order.
        std::vector<Placement> placements;
    };

    // The base picture of an id the table lacks.
    static constexpr const char* FALLBACK_BASE = "desert-bg";

    static const std::vector<Base>& bases();
    static const std::vector<Scenery>& sceneries();

    // The base layer of a background id; the fallback picture, without a top layer, for any
    // other id.
    static Base baseOf(const std::string& backgroundId);
    // The scenery of a pair, in drawing order; empty for a pair the table lacks.
    static const std::vector<Placement>& placementsOf(const std::string& backgroundId, const std::string& expeditionId);
};

} // namespace view::sceneScreens::level
