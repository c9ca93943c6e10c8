#pragma once

#include "platform/display/Sprite.h"

namespace model {
class Model;
}
namespace controller {
class ControllerHub;
}

namespace view::screens {

// The base of the classic layer's screens: it keeps the model and the hub and offers
// `clearUp`, which its owner calls before removing it.
class BaseScreen : public platform::display::Sprite {
public:
    BaseScreen(model::Model& model, controller::ControllerHub& cHub) : _model(model), _cHub(cHub) {}

    virtual void clearUp() {}

protected:
    model::Model& _model;
    controller::ControllerHub& _cHub;
};

} // namespace view::screens
