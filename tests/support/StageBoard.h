#pragma once

#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/cards/Card.h"

#include <optional>
#include <vector>

namespace testsupport {

// Replaces the board of the stage in play by open face-up cards in the front row, one every
// other column from column 1, sets the active card and, when given, the stock (the last code
// on top).
inline std::vector<kestrin::cards::CardPtr> stageBoard(const std::vector<const char*>& codes, const char* active,
                                                       const std::optional<std::vector<const char*>>& stock = {}) {
    auto& layout = kestrin::GameState::instance().layout();
    layout.tableau().init();
    std::vector<kestrin::cards::CardPtr> cards;
    int column = 1;
    for (const char* code : codes) {
        auto card = kestrin::cards::Card::create(code);
        card->setRow(1);
        card->setColumn(column);
        card->setFaceUp(true);
        column += 2;
        layout.tableau().addCard(card);
        cards.push_back(card);
    }
    layout.tableau().doOpenSweep();
    layout.setActiveCard(kestrin::cards::Card::create(active));
    if (stock) {
        while (layout.pack().length() > 0) layout.pack().popCard();
        for (const char* code : *stock) layout.pack().pushCard(kestrin::cards::Card::create(code));
    }
    return cards;
}

} // namespace testsupport
