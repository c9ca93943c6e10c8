#pragma once

namespace lib {

// The input-lock levels held in `Model::lockDown`. Buttons are on only at UNLOCKED; the
// level screen maps the two negative levels onto its cards, stock and panels.
class LockLib {
public:
    // An effect waits for a target: only tableau cards take touches.
    static constexpr int TABLEAU_ONLY = -2;
    // Animations run and play may go on: tableau cards and the stock take touches.
    static constexpr int CARDS_ONLY = -1;
    static constexpr int LOCKED = 0;
    static constexpr int UNLOCKED = 1;
};

} // namespace lib
