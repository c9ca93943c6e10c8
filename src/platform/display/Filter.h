#pragma once

#include <memory>

namespace platform::display {

// A colour-matrix filter that removes saturation. One instance may be shared by any number of
// objects; everything drawn below a filtered object is drawn in grey. The grey copies of
// textures are made once and kept with the texture.
class DesaturateFilter {
public:
    static std::shared_ptr<DesaturateFilter> create() { return std::make_shared<DesaturateFilter>(); }
    // Rec. 601 luma weights, as the usual saturation -1 colour matrix uses.
    static constexpr double RED_WEIGHT = 0.299;
    static constexpr double GREEN_WEIGHT = 0.587;
    static constexpr double BLUE_WEIGHT = 0.114;
};

} // namespace platform::display
