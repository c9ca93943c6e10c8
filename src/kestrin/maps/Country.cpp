/*
 * Keeps a country's progress: whether it is open and bought, what completing its expeditions
 * earns, and how all this is saved. Unlocking follows the order of the world's list, each country
 * after the first waiting for the one before it unless its name is always unlocked.
 * expeditionCompleted carries a finished expedition through to the marks, the grid diamonds and,
 * when the whole country reaches that difficulty, the reward and the next country's mark. Player,
 * statistics and saving are reached through GameState, which must exist before buyOnce or
 * expeditionCompleted runs.
 */
#include "kestrin/maps/Country.h"

#include "kestrin/GameState.h"
#include "kestrin/Params.h"
#include "kestrin/Tracer.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace kestrin::maps {

namespace {

struct PartnerNames {
    std::string_view key;
    std::string_view country;
    std::array<std::string_view, 4> expeditions;
};

// The names the partner editions give their country and its four expeditions; they are the
// names saved, compared on load and looked up.
constexpr std::array<PartnerNames, 2> PARTNER_NAMES = {{
    {"ambertoft", "Ambertoft", {"Ambertoft Lobby", "Ambertoft Card Room", "Ambertoft High Stakes", "Ambertoft Grand Salon"}},
    {"vinto", "Vinto", {"Vinto First Expedition", "Vinto Second Expedition", "Vinto Third Expedition",
                        "Vinto Fourth Expedition"}},
}};

// Adds in 64 bits, where two 32-bit values cannot overflow, then clamps: 2147483000 + 1000 gives
// 2147483647.
std::int32_t clampedSum(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// The requirement starts at the maximum so that addExpedition can lower it: expeditions requiring
// 5 and then 3 leave it at 3.
Country::Country(std::string name, players::Purse cost, std::int32_t goldReward)
    : Map(std::move(name), std::numeric_limits<std::int32_t>::max(), goldReward, cost, false) {}

void Country::copyOwnFieldsFrom(const Country& other) {
    Map::operator=(other);
    _mapBackground = other._mapBackground;
    _baseBackground = other._baseBackground;
    _foundFragments = other._foundFragments;
    _isPartner = other._isPartner;
    _gridRewards = other._gridRewards;
}

void Country::copyFrom(const Country& other) {
    copyOwnFieldsFrom(other);
    // Expeditions made here get this country as their parent, not the one copied from.
    copyChildren(_expeditions, other._expeditions,
                 [this] { return std::make_unique<Expedition>(std::string(), this, 0); });
}

Expedition* Country::addExpedition(std::unique_ptr<Expedition> expedition) {
    setRequirement(std::min(requirement(), expedition->requirement()));
    _expeditions.push_back(std::move(expedition));
    return _expeditions.back().get();
}

bool Country::foundAllFragments() const { return _foundFragments >= Params::NUM_FRAGMENTS; }

// The requirement plays no part here. A country that has a world but is not in its list counts as
// locked.
std::int32_t Country::unlockedDifficulty() const {
    if (std::find(ALWAYS_UNLOCKED.begin(), ALWAYS_UNLOCKED.end(), name()) != ALWAYS_UNLOCKED.end()) {
        return DIFF_NORMAL;
    }
    if (!_world) {
        // A country on its own is the first of its map.
        return DIFF_NORMAL;
    }
    const auto& countries = _world->countries();
    for (std::size_t i = 0; i < countries.size(); ++i) {
        if (countries[i].get() == this) {
            if (i == 0) {
                return DIFF_NORMAL;
            }
            return countries[i - 1]->completedDifficulty() > DIFF_NONE ? DIFF_NORMAL : DIFF_NONE;
        }
    }
    return DIFF_NONE;
}

bool Country::buyOnce() {
    if (purchased() || !isUnlocked()) {
        return false;
    }
    GameState& game = GameState::instance();
    players::Player& player = game.player();
    if (player.canAfford(cost()) != players::Player::AFFORD_OK) {
        return false;
    }
    // The price and the purchase mark are both settled before the save, so it cannot record one
    // without the other.
    player.purse().subtract(cost());
    setPurchased(true);
    game.writeSaveGame();
    return true;
}

Country* Country::nextCountry() const {
    if (!_world) {
        return nullptr;
    }
    const auto& countries = _world->countries();
    // Stops one short, as the last country has no next; adding to i instead of subtracting from
    // size() keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < countries.size(); ++i) {
        if (countries[i].get() == this) {
            return countries[i + 1].get();
        }
    }
    return nullptr;
}

// The expedition's own completed difficulty must be raised before this call, since the check over
// all expeditions reads it. The country's mark is cleared even when it already stands at this
// difficulty and nothing more follows.
void Country::expeditionCompleted(Expedition& expedition) {
    GameState& game = GameState::instance();
    const std::int32_t d = expedition.currentDifficulty();
    setNewScore(0);
    if (completedDifficulty() >= d) {
        return;
    }
    const std::int32_t index = expedition.getIndex();
    if (d == DIFF_EXPERT && index >= 0) {
        const Reward reward = _gridRewards.awardVertical(index);
        game.setGridDiamondsVertical(game.gridDiamondsVertical() + reward.purse().diamonds());
    }
    // Only one newly opened Hard or Expert carries a mark in a country at a time.
    for (const auto& other : _expeditions) {
        if (other->newScore() > DIFF_NORMAL) {
            other->setNewScore(0);
        }
    }
    // Set after the sweep above, which would wipe it again. A win at Normal marks this expedition
    // for the next difficulty up and the following expedition for Normal.
    expedition.setNewScore(d < DIFF_EXPERT ? d + 1 : 0);
    if (d == DIFF_NORMAL && index >= 0 && static_cast<std::size_t>(index) + 1 < _expeditions.size()) {
        _expeditions[static_cast<std::size_t>(index) + 1]->setNewScore(DIFF_NORMAL);
    }

    // Expeditions standing at 2, 2 and 1 complete the country at 1 but not at 2.
    const bool allDone = std::all_of(_expeditions.begin(), _expeditions.end(),
                                     [d](const auto& e) { return e->completedDifficulty() >= d; });
    if (!allDone) {
        return;
    }
    // Opens the next country, whose unlockedDifficulty reads this value, and makes later calls at
    // the same difficulty return early, so that the reward is not paid again.
    setCompletedDifficulty(d);
    players::Player& player = game.player();
    player.incExperience(goldReward());
    player.purse().incGold(goldReward());
    Stats& stats = game.stats();
    stats.setTotalCountryBonus(clampedSum(stats.totalCountryBonus(), goldReward()));
    if (d == DIFF_NORMAL) {
        if (Country* next = nextCountry()) {
            next->setNewScore(1);
            if (!next->expeditions().empty()) {
                next->expeditions().front()->setNewScore(DIFF_NORMAL);
            }
        }
    }
    const Reward reward = _gridRewards.awardHorizontal(d);
    game.setGridDiamondsHorizontal(game.gridDiamondsHorizontal() + reward.purse().diamonds());
    Tracer::x().tr("Country completed", name(), d, goldReward());
}

// Three of four expeditions done gives 75; an empty country returns 0 before the division.
double Country::getProgress(std::int32_t difficulty) const {
    if (_expeditions.empty()) {
        return 0;
    }
    const auto done = std::count_if(_expeditions.begin(), _expeditions.end(),
                                    [difficulty](const auto& e) { return e->completedDifficulty() >= difficulty; });
    return 100.0 * static_cast<double>(done) / static_cast<double>(_expeditions.size());
}

// The requirement, purchase and partner flag are set whatever the key; names change only for a key
// in the table. Both country names in it are also in ALWAYS_UNLOCKED, which keeps the country open
// wherever it stands in the world.
void Country::modifyPartner(std::string_view partnerKey) {
    setRequirement(PARTNER_REQUIREMENT);
    setPurchased(true);
    setPartner(true);
    if (!_expeditions.empty()) {
        _expeditions.front()->setNewScore(DIFF_NORMAL);
    }
    for (const PartnerNames& names : PARTNER_NAMES) {
        if (names.key != partnerKey) {
            continue;
        }
        setName(std::string(names.country));
        for (std::size_t i = 0; i < _expeditions.size() && i < names.expeditions.size(); ++i) {
            _expeditions[i]->forceName(std::string(names.expeditions[i]));
        }
    }
}

// No expedition count is written: readBytes reads one block for each expedition the country
// already has, so the same expeditions must be there in the same order before loading. A field
// added here needs the same place in readBytes and a new version.
void Country::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeUTF(name());
    bytes.writeBoolean(purchased());
    bytes.writeInt(completedDifficulty());
    bytes.writeInt(newScore());
    bytes.writeInt(_foundFragments);
    for (const auto& expedition : _expeditions) {
        expedition->writeBytes(bytes);
    }
    _gridRewards.writeBytes(bytes);
}

void Country::readBytes(platform::storage::ByteArray& bytes, std::int32_t worldVersion) {
    // The expedition blocks already differ by version, so an unknown one is refused before
    // them: read as some other version, they would fail with a misleading name mismatch.
    if (worldVersion < World::SAVE_VERSION_NO_GRID || worldVersion > World::SAVE_VERSION) {
        throw std::runtime_error("unrecognised saveVersion:" + std::to_string(worldVersion));
    }
    if (bytes.readUTF() != name()) {
        throw std::runtime_error("Country name mismatch");
    }
    setPurchased(bytes.readBoolean());
    setCompletedDifficulty(bytes.readInt());
    setNewScore(bytes.readInt());
    _foundFragments = bytes.readInt();
    for (const auto& expedition : _expeditions) {
        expedition->readBytes(bytes, worldVersion);
    }
    // Comes after the expedition blocks, because the rebuilt flags depend on the difficulties just
    // read.
    if (worldVersion == World::SAVE_VERSION_NO_GRID) {
        _gridRewards.backComCreate(*this);
    } else {
        _gridRewards.readBytes(bytes);
    }
}

// A country outside a world has no block version to ask for and is read as the current one.
void Country::readBytes(platform::storage::ByteArray& bytes) {
    readBytes(bytes, _world ? _world->loadVersion() : World::SAVE_VERSION);
}

} // namespace kestrin::maps
