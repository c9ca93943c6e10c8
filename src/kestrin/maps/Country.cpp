#include "kestrin/maps/Country.h"

#include "kestrin/GameState.h"
#include "kestrin/Params.h"
#include "kestrin/maps/Map.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"

#include <stdexcept>

namespace kestrin::maps {

Country::Country(std::string name) : _name(std::move(name)) {}

Expedition* Country::addExpedition(std::unique_ptr<Expedition> expedition) {
    _expeditions.push_back(std::move(expedition));
    return _expeditions.back().get();
}

bool Country::foundAllFragments() const { return _foundFragments >= Params::NUM_FRAGMENTS; }

std::int32_t Country::unlockedDifficulty() const {
    const auto& countries = GameState::instance().world().countries();
    if (countries.empty() || countries.front().get() == this || _name == "Greece" || _name == "academia") {
        return 1;
    }
    for (std::size_t i = 1; i < countries.size(); ++i) {
        if (countries[i].get() == this) {
            return countries[i - 1]->completedDifficulty() > 0 ? 1 : 0;
        }
    }
    return 0;
}

bool Country::buyOnce() {
    GameState& game = GameState::instance();
    if (_purchased || !isUnlocked() || game.player().canAfford(_cost) != players::Player::AFFORD_OK) {
        return false;
    }
    game.player().purse().subtract(_cost);
    _purchased = true;
    game.writeSaveGame();
    return true;
}

void Country::expeditionCompleted(Expedition& expedition) {
    GameState& game = GameState::instance();
    const std::int32_t d = expedition.currentDifficulty();
    _newScore = 0;
    if (_completedDifficulty >= d) {
        return;
    }
    if (d == Map::DIFF_EXPERT) {
        for (std::size_t i = 0; i < _expeditions.size(); ++i) {
            if (_expeditions[i].get() == &expedition) {
                const Reward reward = _gridRewards.awardVertical(static_cast<std::int32_t>(i));
                game.setGridDiamondsVertical(game.gridDiamondsVertical() + reward.purse().diamonds());
            }
        }
    }
    for (const auto& e : _expeditions) {
        if (e->completedDifficulty() < d) {
            return;
        }
    }
    _completedDifficulty = d;
    game.player().incExperience(_goldReward);
    game.player().purse().incGold(_goldReward);
    const Reward reward = _gridRewards.awardHorizontal(d);
    game.setGridDiamondsHorizontal(game.gridDiamondsHorizontal() + reward.purse().diamonds());
}

platform::storage::ByteArray Country::writeBytes() const {
    platform::storage::ByteArray bytes;
    bytes.writeUTF(_name);
    bytes.writeBoolean(_purchased);
    bytes.writeInt(_completedDifficulty);
    bytes.writeInt(_newScore);
    bytes.writeInt(_foundFragments);
    for (const auto& e : _expeditions) {
        bytes.writeBytes(e->writeBytes());
    }
    bytes.writeBytes(_gridRewards.writeBytes());
    return bytes;
}

void Country::readBytes(platform::storage::ByteArray& bytes, std::int32_t worldVersion) {
    if (bytes.readUTF() != _name) {
        throw std::runtime_error("Country name mismatch");
    }
    _purchased = bytes.readBoolean();
    _completedDifficulty = bytes.readInt();
    _newScore = bytes.readInt();
    _foundFragments = bytes.readInt();
    for (const auto& e : _expeditions) {
        e->readBytes(bytes, worldVersion);
    }
    if (worldVersion == 1) {
        _gridRewards.backComCreate(*this);
    } else if (worldVersion == 2 || worldVersion == 3) {
        _gridRewards.readBytes(bytes);
    } else {
        throw std::runtime_error("unrecognised saveVersion:" + std::to_string(worldVersion));
    }
}

} // namespace kestrin::maps
