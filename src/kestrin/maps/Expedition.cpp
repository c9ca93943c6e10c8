#include "kestrin/maps/Expedition.h"

#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/players/Player.h"
#include "kestrin/quests/AchieveEngine.h"

#include <algorithm>
#include <stdexcept>

namespace kestrin::maps {

Expedition::Expedition(std::string name, Country* country, std::int32_t requirement)
    : _name(std::move(name)), _country(country), _requirement(requirement) {}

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

std::int32_t Expedition::unlockedDifficulty() const {
    if (_completedDifficulty > 0) {
        return std::min(_completedDifficulty + 1, Map::DIFF_EXPERT);
    }
    if (_country == nullptr) {
        return 1;
    }
    const auto& list = _country->expeditions();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return i == 0 || list[i - 1]->completedDifficulty() > 0 ? 1 : 0;
        }
    }
    return 0;
}

Level* Expedition::levelCompleted() {
    Level* stage = getCurrentLevel();
    if (stage == nullptr) {
        return nullptr;
    }
    GameState& game = GameState::instance();
    const std::int32_t d = _currentDifficulty;
    if (d > stage->completedDifficulty()) {
        stage->setCompletedDifficulty(d);
        _furthest.at(static_cast<std::size_t>(d - 1)) = _levelIndex + 1;
    }
    game.achieveEngine().increment(quests::AchieveEngine::LEVELS);
    Level* next = nullptr;
    if (atFinalLevel()) {
        game.player().incExperience(_goldReward);
        game.player().purse().incGold(_goldReward);
        if (d > _completedDifficulty) {
            _completedDifficulty = d;
            if (_country != nullptr) {
                _country->expeditionCompleted(*this);
            }
        }
        auto& high = _highScores.at(static_cast<std::size_t>(d - 1));
        high = std::max(high, game.player().runningStreakTotal());
        game.player().setRunningStreakTotal(0);
        _levelIndex = INDEX_NOT_SET;
    } else {
        ++_levelIndex;
        next = getCurrentLevel();
    }
    game.writeSaveGame();
    return next;
}

void Expedition::levelFailed() {
    _levelIndex = INDEX_NOT_SET;
    GameState::instance().player().setRunningStreakTotal(0);
}

platform::storage::ByteArray Expedition::writeBytes() const {
    platform::storage::ByteArray bytes;
    bytes.writeUTF(_name);
    bytes.writeInt(_completedDifficulty);
    bytes.writeInt(_newScore);
    for (const auto v : _highScores) {
        bytes.writeInt(v);
    }
    for (const auto v : _furthest) {
        bytes.writeInt(v);
    }
    for (const auto& stage : _levels) {
        bytes.writeInt(stage->completedDifficulty());
    }
    return bytes;
}

void Expedition::readBytes(platform::storage::ByteArray& bytes, std::int32_t worldVersion) {
    if (bytes.readUTF() != _name) {
        throw std::runtime_error("Expedition name mismatch");
    }
    _completedDifficulty = bytes.readInt();
    _newScore = bytes.readInt();
    if (worldVersion >= 3) {
        for (auto& v : _highScores) {
            v = bytes.readInt();
        }
    }
    for (auto& v : _furthest) {
        v = bytes.readInt();
    }
    for (const auto& stage : _levels) {
        stage->setCompletedDifficulty(bytes.readInt());
    }
}

} // namespace kestrin::maps
