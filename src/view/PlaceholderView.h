#pragma once

#include "platform/display/Sprite.h"

#include <string>

namespace model {
class Model;
}
namespace controller {
class ControllerHub;
}

namespace view {

// An empty layer of the GPU root that keeps the place of a dialog panel, the menu tab, the
// balance bar, the offers menu or the tutorial pointer until that view is built. It goes
// through the same life cycle (created, placed, cleared up, removed), so the layering order
// and the show and hide events already behave as they will with the real views.
class PlaceholderView : public platform::display::Sprite {
public:
    PlaceholderView(model::Model& model, controller::ControllerHub& cHub, std::string name);

    void clearUp();
    bool isClearedUp() const { return _clearedUp; }

private:
    bool _clearedUp = false;
};

} // namespace view
