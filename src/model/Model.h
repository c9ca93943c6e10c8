#pragma once

#include "lib/LockLib.h"
#include "model/ExpeditionScore.h"
#include "model/PlayerScore.h"
#include "platform/storage/LocalStore.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrin::effects {
class Effect;
}

namespace model {

// The app state shared by the controllers, which write it, and the views, which read it.
// The game's own state lives in the game core. Nothing here is saved as a whole: the
// storage controller keeps the option and offer fields in the preferences store.
class Model {
public:
    using DateTime = platform::storage::DateTime;
    using PlayerScores = std::map<std::string, PlayerScore>;
    using HighScores = std::map<std::string, std::vector<ExpeditionScore>>;

    // Option switches.
    bool soundOnOff() const { return _soundOnOff; }
    void setSoundOnOff(bool v) { _soundOnOff = v; }
    bool musicOnOff() const { return _musicOnOff; }
    void setMusicOnOff(bool v) { _musicOnOff = v; }
    bool stockLeft() const { return _stockLeft; }
    void setStockLeft(bool v) { _stockLeft = v; }
    bool confirmUndo() const { return _confirmUndo; }
    void setConfirmUndo(bool v) { _confirmUndo = v; }

    // One-time offer flags and the social id of the last score-service login.
    bool hasRatedApp() const { return _hasRatedApp; }
    void setHasRatedApp(bool v) { _hasRatedApp = v; }
    bool hasGotSlots() const { return _hasGotSlots; }
    void setHasGotSlots(bool v) { _hasGotSlots = v; }
    bool hasFacebookSignIn() const { return _hasFacebookSignIn; }
    void setHasFacebookSignIn(bool v) { _hasFacebookSignIn = v; }
    bool hasInvitedFriends() const { return _hasInvitedFriends; }
    void setHasInvitedFriends(bool v) { _hasInvitedFriends = v; }
    const std::optional<std::string>& lastFacebookId() const { return _lastFacebookId; }
    void setLastFacebookId(std::optional<std::string> v) { _lastFacebookId = std::move(v); }
    bool hasPlayedTutorial() const { return _hasPlayedTutorial; }
    void setHasPlayedTutorial(bool v) { _hasPlayedTutorial = v; }
    const std::optional<DateTime>& installDate() const { return _installDate; }
    void setInstallDate(std::optional<DateTime> v) { _installDate = v; }

    // Screen phase: written only through setGamePhase, so the previous phase stays right.
    const std::optional<std::string>& gamePhase() const { return _gamePhase; }
    const std::optional<std::string>& previousGamePhase() const { return _previousGamePhase; }
    void setGamePhase(std::string newPhase);

    // Input lock; whoever writes it sends "refresh controls".
    int lockDown() const { return _lockDown; }
    void setLockDown(int v) { _lockDown = v; }
    int lockDownAfterTransition() const { return _lockDownAfterTransition; }
    void setLockDownAfterTransition(int v) { _lockDownAfterTransition = v; }

    // Animation accounting of the play loop.
    int animations() const { return _animations; }
    void setAnimations(int v) { _animations = v; }
    bool criticalAnimationInProgress() const { return _criticalAnimationInProgress; }
    void setCriticalAnimationInProgress(bool v) { _criticalAnimationInProgress = v; }
    // The effect that waits for a target card; it belongs to an item of the game core.
    kestrin::effects::Effect* targetWantedEffect() const { return _targetWantedEffect; }
    void setTargetWantedEffect(kestrin::effects::Effect* v) { _targetWantedEffect = v; }

    // Score-service results.
    bool facebookShowSuccessMessage() const { return _facebookShowSuccessMessage; }
    void setFacebookShowSuccessMessage(bool v) { _facebookShowSuccessMessage = v; }
    bool serviceAvailable() const { return _serviceAvailable; }
    void setServiceAvailable(bool v) { _serviceAvailable = v; }
    const std::optional<PlayerScores>& playerScores() const { return _playerScores; }
    void setPlayerScores(std::optional<PlayerScores> v) { _playerScores = std::move(v); }
    const std::optional<HighScores>& highScores() const { return _highScores; }
    void setHighScores(std::optional<HighScores> v) { _highScores = std::move(v); }

    // Ends the animation accounting of a stage; phase, lock and the rest stay.
    void reset();
    // Forgets the score-service results; the sign-in flag and last id stay.
    void clearServiceVars();

private:
    bool _soundOnOff = true;
    bool _musicOnOff = true;
    bool _stockLeft = true;
    bool _confirmUndo = true;
    bool _hasRatedApp = false;
    bool _hasGotSlots = false;
    bool _hasFacebookSignIn = false;
    bool _hasInvitedFriends = false;
    std::optional<std::string> _lastFacebookId;
    bool _hasPlayedTutorial = false;
    std::optional<DateTime> _installDate;
    std::optional<std::string> _gamePhase;
    std::optional<std::string> _previousGamePhase;
    int _lockDown = lib::LockLib::LOCKED;
    int _lockDownAfterTransition = lib::LockLib::LOCKED;
    int _animations = 0;
    bool _criticalAnimationInProgress = false;
    kestrin::effects::Effect* _targetWantedEffect = nullptr;
    bool _facebookShowSuccessMessage = false;
    bool _serviceAvailable = false;
    std::optional<PlayerScores> _playerScores;
    std::optional<HighScores> _highScores;
};

} // namespace model
