#pragma once

#include <cstdint>

namespace kestrin::players {

// The extent of the board, by which the level screen sizes its layout. The starting values mark
// "no card yet": least values 999, greatest -1.
class TableauBounds {
public:
    static constexpr std::int32_t NO_LEAST = 999;
    static constexpr std::int32_t NO_GREATEST = -1;

    std::int32_t numCards() const { return _numCards; }
    void setNumCards(std::int32_t v) { _numCards = v; }
    std::int32_t minRow() const { return _minRow; }
    void setMinRow(std::int32_t v) { _minRow = v; }
    std::int32_t maxRow() const { return _maxRow; }
    void setMaxRow(std::int32_t v) { _maxRow = v; }
    std::int32_t minColumn() const { return _minColumn; }
    void setMinColumn(std::int32_t v) { _minColumn = v; }
    std::int32_t maxColumn() const { return _maxColumn; }
    void setMaxColumn(std::int32_t v) { _maxColumn = v; }
    std::int32_t minDepth() const { return _minDepth; }
    void setMinDepth(std::int32_t v) { _minDepth = v; }
    std::int32_t maxDepth() const { return _maxDepth; }
    void setMaxDepth(std::int32_t v) { _maxDepth = v; }

    // Writes "bounds: cards=.. row=a-b col=a-b dep=a-b" to the trace channel.
    void display() const;

private:
    std::int32_t _numCards = 0;
    std::int32_t _minRow = NO_LEAST;
    std::int32_t _maxRow = NO_GREATEST;
    std::int32_t _minColumn = NO_LEAST;
    std::int32_t _maxColumn = NO_GREATEST;
    std::int32_t _minDepth = NO_LEAST;
    std::int32_t _maxDepth = NO_GREATEST;
};

} // namespace kestrin::players
