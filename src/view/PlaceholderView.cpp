#include "view/PlaceholderView.h"

namespace view {

PlaceholderView::PlaceholderView(model::Model&, controller::ControllerHub&, std::string name) {
    setName(std::move(name));
    // Holding a place must not swallow the touches meant for the screen below.
    setTouchable(false);
}

void PlaceholderView::clearUp() {
    _clearedUp = true;
    removeChildren();
}

} // namespace view
