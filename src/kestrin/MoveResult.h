#pragma once

namespace kestrin {

// The stage engine's answer to a move; it drives every card animation. Only the legality flag
// is here so far: the engine adds what each kind of move records.
class MoveResult {
public:
    bool legal() const { return _legal; }
    void setLegal(bool legal) { _legal = legal; }

private:
    bool _legal = false;
};

} // namespace kestrin
