#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <string>

namespace view::sceneScreens::level {

// Composes an expedition's landscape from the pictures of its country's texture set: the
// base layer of the country's background id, the scenery of the expedition's background id
// and, for two countries, a top layer. The picture is as wide as the stage and stands on the
// stage's bottom edge. It holds no state: every call builds a new picture for its caller.
class BGCreator {
public:
    // The backdrop of a set or base picture that is missing: a pale sky.
    static constexpr std::uint32_t MISSING_COLOUR = 0xD9C9A3;

    static BGCreator& getInstance();

    // A new flattened, untouchable picture that the caller owns. The country's texture set
    // is normally loaded; without it, or without a named picture, the picture is composed of
    // what there is, and a missing base gives the fallback base or a plain backdrop.
    std::unique_ptr<platform::display::Sprite> getBackground(const std::string& backgroundId,
                                                             const std::string& expeditionBackgroundId,
                                                             const std::string& countryName) const;

private:
    BGCreator() = default;
};

} // namespace view::sceneScreens::level
