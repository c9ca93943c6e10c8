#pragma once

#include "events/Event.h"

#include <memory>

namespace kestrin {
class MoveResult;
}

namespace events {

// The main controller to the level screen: one event per card animation to run. The move
// result is shared, not copied, because the screen keeps it while its animations play.
class CardAnimEvent : public Event {
public:
    static constexpr const char* ANIMATE_TABLEAU_TO_PLAYER = "animate tableau to player";
    static constexpr const char* ANIMATE_STOCK_TO_PLAYER = "animate stock to player";
    static constexpr const char* ANIMATE_SPELL = "animate spell";
    static constexpr const char* ANIMATE_SALVAGE = "animate salvage";
    static constexpr const char* SHOW_UNDO = "show undo";

    explicit CardAnimEvent(std::string type,
                           std::shared_ptr<const kestrin::MoveResult> moveResult = nullptr)
        : Event(std::move(type)), _moveResult(std::move(moveResult)) {}

    // None for "animate salvage".
    const std::shared_ptr<const kestrin::MoveResult>& moveResult() const { return _moveResult; }

private:
    std::shared_ptr<const kestrin::MoveResult> _moveResult;
};

} // namespace events
