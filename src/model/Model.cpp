/*
 * Keeps the phase history and clears two separate groups of session fields.
 */
#include "model/Model.h"

namespace model {

void Model::setGamePhase(std::string newPhase) {
    // Must come first, since the next line overwrites the phase.
    _previousGamePhase = std::move(_gamePhase);
    _gamePhase = std::move(newPhase);
}

void Model::reset() {
    _animations = 0;
    _criticalAnimationInProgress = false;
}

void Model::clearServiceVars() {
    _facebookShowSuccessMessage = false;
    _serviceAvailable = false;
    _playerScores.reset();
    _highScores.reset();
}

} // namespace model
