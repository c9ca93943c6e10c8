#include "kestrin/Layout.h"

namespace kestrin {

void Layout::setActiveCard(cards::CardPtr card) {
    if (_activeCard) {
        _oldActiveCard = _activeCard;
        _activeCard->setWaste();
    }
    _activeCard = std::move(card);
    if (_activeCard) {
        _activeCard->state().setActive();
    }
}

} // namespace kestrin
