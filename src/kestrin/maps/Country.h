#pragma once

#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/GridRewards.h"
#include "kestrin/maps/Map.h"
#include "platform/storage/ByteArray.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::maps {

class World;

// A country of the world map: its expeditions, its price in diamonds, its completion reward,
// the artefact fragments found in it and the diamonds of its map grid.
class Country : public Map {
public:
    // Countries that are always open on the map, besides the first of the world.
    static constexpr std::array<std::string_view, 4> ALWAYS_UNLOCKED = {"Greece", "Ambertoft", "Vinto", "academia"};
    static constexpr std::int32_t PARTNER_REQUIREMENT = 999;

    explicit Country(std::string name, players::Purse cost = players::Purse(), std::int32_t goldReward = 0);

    // Takes over every field of the other country but the world it belongs to, and makes its
    // expeditions copies of the other's, reusing the expeditions it has.
    void copyFrom(const Country& other);
    // The same, for a country whose expeditions are known to be the other's copies still.
    void copyOwnFieldsFrom(const Country& other);

    const std::vector<std::unique_ptr<Expedition>>& expeditions() const { return _expeditions; }
    // Appends, and lowers the country's requirement to the expedition's when that is smaller.
    Expedition* addExpedition(std::unique_ptr<Expedition> expedition);

    const std::string& mapBackground() const { return _mapBackground; }
    void setMapBackground(std::string texture) { _mapBackground = std::move(texture); }
    const std::string& baseBackground() const { return _baseBackground; }
    void setBaseBackground(std::string texture) { _baseBackground = std::move(texture); }

    std::int32_t foundFragments() const { return _foundFragments; }
    void setFoundFragments(std::int32_t n) { _foundFragments = n; }
    bool foundAllFragments() const;

    // The partner edition's country, whose fragments are not left to chance.
    bool isPartner() const { return _isPartner; }
    void setPartner(bool isPartner) { _isPartner = isPartner; }

    GridRewards& gridRewards() { return _gridRewards; }
    const GridRewards& gridRewards() const { return _gridRewards; }

    // The world whose map order decides the unlocks; set when the world takes the country.
    World* world() const { return _world; }
    void setWorld(World* world) { _world = world; }

    // 1 while the country may be bought and played, else 0.
    std::int32_t unlockedDifficulty() const;
    bool isUnlocked() const { return unlockedDifficulty() > 0; }
    // Pays the price and marks the country bought, saving the game; false, with nothing
    // changed, when it is bought already, locked or too dear.
    bool buyOnce();
    // Books an expedition's new best difficulty: NEW marks, grid diamonds and, once all its
    // expeditions stand at that difficulty, the country's own completion and reward.
    void expeditionCompleted(Expedition& expedition);
    // The share, 0 to 100, of its expeditions completed at the difficulty or above.
    double getProgress(std::int32_t difficulty) const;
    // The partner edition's changes for "ambertoft" and "vinto".
    void modifyPartner(std::string_view partnerKey);

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    // Reads the block as a world block of the given version wrote it: version 1 had no grid
    // flags, which are then rebuilt from the completed difficulties.
    void readBytes(platform::storage::ByteArray& bytes, std::int32_t worldVersion);
    // The same, at the version of the world block being read.
    void readBytes(platform::storage::ByteArray& bytes);

private:
    Country* nextCountry() const;

    std::vector<std::unique_ptr<Expedition>> _expeditions;
    std::string _mapBackground;
    std::string _baseBackground;
    std::int32_t _foundFragments = 0;
    bool _isPartner = false;
    GridRewards _gridRewards;
    World* _world = nullptr;
};

} // namespace kestrin::maps
