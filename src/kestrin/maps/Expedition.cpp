/*
 * Runs the player through an expedition's stages, keeps the results for each difficulty and saves
 * them. The stage index is the state of a run: levelCompleted() books a win and moves the index
 * on, while the last win or a failure puts it back to INDEX_NOT_SET. Scores and progress sit in
 * arrays reached through slot() and are written with change(), so that setting an equal value
 * leaves a copied expedition still a copy. The saved block carries no stage count, so it must be
 * read in the order it was written, into an expedition with the same stages.
 */
#include "kestrin/maps/Expedition.h"

#include "kestrin/GameState.h"
#include "kestrin/Tracer.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/quests/AchieveEngine.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kestrin::maps {

namespace {

// Adds in 64 bits because overflow of a signed 32-bit sum is undefined: 2147483647 + 5 gives
// 2147483647 here.
std::int32_t clampedSum(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// The base takes the gold reward before the cost, the reverse of the order here.
Expedition::Expedition(std::string name, Country* country, std::int32_t requirement, players::Purse cost,
                       std::int32_t goldReward)
    : Map(std::move(name), requirement, goldReward, cost, true), _country(country) {}

void Expedition::copyFrom(const Expedition& other) {
    if (!isCopyOf(other)) {
        Map::operator=(other);
        _levelIndex = other._levelIndex;
        _currentDifficulty = other._currentDifficulty;
        _background = other._background;
        _highScores = other._highScores;
        _furthestProgress = other._furthestProgress;
        markCopyOf(other);
    }
    // The stages keep their own marks.
    copyChildren(_levels, other._levels,
                 [this] { return std::make_unique<Level>(std::string(), this, std::vector<std::int32_t>()); });
}

// The pointer stays valid when the vector grows, as the vector moves only the owning pointers and
// not the stages.
Level* Expedition::addLevel(std::unique_ptr<Level> level) {
    _levels.push_back(std::move(level));
    return _levels.back().get();
}

Level* Expedition::getCurrentLevel() const {
    if (_levelIndex < 0 || static_cast<std::size_t>(_levelIndex) >= _levels.size()) {
        return nullptr;
    }
    return _levels[static_cast<std::size_t>(_levelIndex)].get();
}

bool Expedition::atFinalLevel() const {
    // Without the test for an empty list, an index of -1 would match 0 - 1 and a run that does not
    // exist would count as at its end.
    return !_levels.empty() && _levelIndex == static_cast<std::int32_t>(_levels.size()) - 1;
}

// Searches by address, so two expeditions of one name are still told apart. An expedition its
// country does not hold gives -1 as well.
std::int32_t Expedition::getIndex() const {
    if (!_country) {
        return -1;
    }
    const auto& list = _country->expeditions();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// Once won, the expedition offers one difficulty above its best, so 1 gives 2, and 3 stays 3.
// Until then it depends on the expedition before it in the country, which must have been won at
// some difficulty.
std::int32_t Expedition::unlockedDifficulty() const {
    if (completedDifficulty() > DIFF_NONE) {
        return std::min(completedDifficulty() + 1, DIFF_EXPERT);
    }
    const std::int32_t index = getIndex();
    if (index <= 0) {
        // The first of its country, or one standing alone.
        return DIFF_NORMAL;
    }
    // An index above 0 can only come from a search of the country's list, so `_country` is set and
    // the entry before exists.
    const auto& previous = _country->expeditions()[static_cast<std::size_t>(index - 1)];
    return previous->completedDifficulty() > DIFF_NONE ? DIFF_NORMAL : DIFF_NONE;
}

Level* Expedition::levelCompleted() {
    Level* stage = getCurrentLevel();
    if (!stage) {
        return nullptr;
    }
    GameState& game = GameState::instance();
    players::Player& player = game.player();
    const std::int32_t d = _currentDifficulty;

    // Replaying a stage at or below its best difficulty leaves both records alone. Progress is a
    // stage number counted from 1, so a win at index 2 is stored as 3.
    if (d > stage->completedDifficulty()) {
        stage->setCompletedDifficulty(d);
        setFurthestProgress(d, _levelIndex + 1);
    }
    game.achieveEngine().increment(quests::AchieveEngine::LEVELS);

    Level* next = nullptr;
    if (atFinalLevel()) {
        // The expedition's reward comes with every win of its last stage, however often.
        player.incExperience(goldReward());
        player.purse().incGold(goldReward());
        Stats& stats = game.stats();
        stats.setTotalExpeditionBonus(clampedSum(stats.totalExpeditionBonus(), goldReward()));
        // The country is told only when the best difficulty rises, and after the new value is
        // stored, so that it can already read it.
        if (d > completedDifficulty()) {
            setCompletedDifficulty(d);
            if (_country) {
                _country->expeditionCompleted(*this);
            }
        }
        // The streak has to be compared before it is set back to 0 below.
        if (player.runningStreakTotal() > getHighScore(d)) {
            setHighScore(d, player.runningStreakTotal());
        }
        player.setRunningStreakTotal(0);
        setLevelIndex(INDEX_NOT_SET);
        Tracer::x().tr("Expedition completed", name(), d, goldReward());
    } else {
        setLevelIndex(_levelIndex + 1);
        next = getCurrentLevel();
    }
    // Saving comes last, when the rewards, the records and the stage index have all been updated.
    game.writeSaveGame();
    return next;
}

// The streak is dropped without being offered as a high score, and nothing is saved here, unlike
// in levelCompleted().
void Expedition::levelFailed() {
    setLevelIndex(INDEX_NOT_SET);
    GameState::instance().player().setRunningStreakTotal(0);
}

// Maps 1, 2 and 3 to 0, 1 and 2. Without the check, DIFF_NONE would turn into a huge unsigned
// index.
std::size_t Expedition::slot(std::int32_t difficulty) {
    if (!isDifficulty(difficulty)) {
        throw std::out_of_range("no such difficulty: " + std::to_string(difficulty));
    }
    return static_cast<std::size_t>(difficulty - 1);
}

std::int32_t Expedition::getHighScore(std::int32_t difficulty) const { return _highScores[slot(difficulty)]; }

void Expedition::setHighScore(std::int32_t difficulty, std::int32_t value) {
    change(_highScores[slot(difficulty)], value);
}

std::int32_t Expedition::furthestProgress(std::int32_t difficulty) const {
    return _furthestProgress[slot(difficulty)];
}

void Expedition::setFurthestProgress(std::int32_t difficulty, std::int32_t stageNumber) {
    change(_furthestProgress[slot(difficulty)], stageNumber);
}

void Expedition::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeUTF(name());
    bytes.writeInt(completedDifficulty());
    bytes.writeInt(newScore());
    for (const std::int32_t score : _highScores) {
        bytes.writeInt(score);
    }
    for (const std::int32_t progress : _furthestProgress) {
        bytes.writeInt(progress);
    }
    for (const auto& level : _levels) {
        level->writeBytes(bytes);
    }
}

void Expedition::readBytes(platform::storage::ByteArray& bytes, std::int32_t worldVersion) {
    // A wrong name means the reader is out of step with the block, so it stops before taking over
    // values that belong elsewhere.
    if (bytes.readUTF() != name()) {
        throw std::runtime_error("Expedition name mismatch");
    }
    setCompletedDifficulty(bytes.readInt());
    setNewScore(bytes.readInt());
    // Older blocks go straight from the new score to the progress. Reading scores from them would
    // shift everything after, so the scores keep the values they have.
    if (worldVersion >= World::SAVE_VERSION_HIGH_SCORES) {
        for (std::int32_t& score : _highScores) {
            change(score, bytes.readInt());
        }
    }
    for (std::int32_t& progress : _furthestProgress) {
        change(progress, bytes.readInt());
    }
    for (const auto& level : _levels) {
        level->readBytes(bytes);
    }
}

// The world must already hold the version of the block being read. An expedition without a country
// or world is read as the current version.
void Expedition::readBytes(platform::storage::ByteArray& bytes) {
    const World* world = _country ? _country->world() : nullptr;
    readBytes(bytes, world ? world->loadVersion() : World::SAVE_VERSION);
}

} // namespace kestrin::maps
