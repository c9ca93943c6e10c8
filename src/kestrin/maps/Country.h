#pragma once

#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/GridRewards.h"
#include "kestrin/players/Purse.h"
#include "platform/storage/ByteArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kestrin::maps {

// A country of the world map with its expeditions and the artefact fragments found in it.
// Stand-in until the world lands: progress, purchase and the save block.
class Country {
public:
    explicit Country(std::string name);

    const std::string& name() const { return _name; }
    const std::vector<std::unique_ptr<Expedition>>& expeditions() const { return _expeditions; }
    Expedition* addExpedition(std::unique_ptr<Expedition> expedition);

    std::int32_t foundFragments() const { return _foundFragments; }
    void setFoundFragments(std::int32_t n) { _foundFragments = n; }
    bool foundAllFragments() const;

    // The partner edition's country, whose fragments are not left to chance.
    bool isPartner() const { return _isPartner; }
    void setPartner(bool isPartner) { _isPartner = isPartner; }

    bool purchased() const { return _purchased; }
    void setPurchased(bool purchased) { _purchased = purchased; }
    std::int32_t completedDifficulty() const { return _completedDifficulty; }
    void setCompletedDifficulty(std::int32_t d) { _completedDifficulty = d; }
    std::int32_t newScore() const { return _newScore; }
    void setNewScore(std::int32_t n) { _newScore = n; }
    const players::Purse& cost() const { return _cost; }
    void setCost(const players::Purse& cost) { _cost = cost; }
    std::int32_t goldReward() const { return _goldReward; }
    void setGoldReward(std::int32_t gold) { _goldReward = gold; }
    GridRewards& gridRewards() { return _gridRewards; }
    const GridRewards& gridRewards() const { return _gridRewards; }

    std::int32_t unlockedDifficulty() const;
    bool isUnlocked() const { return unlockedDifficulty() > 0; }
    bool buyOnce();
    void expeditionCompleted(Expedition& expedition);

    platform::storage::ByteArray writeBytes() const;
    void readBytes(platform::storage::ByteArray& bytes, std::int32_t worldVersion);

private:
    std::string _name;
    std::vector<std::unique_ptr<Expedition>> _expeditions;
    std::int32_t _foundFragments = 0;
    bool _isPartner = false;
    bool _purchased = false;
    std::int32_t _completedDifficulty = 0;
    std::int32_t _newScore = 0;
    players::Purse _cost;
    std::int32_t _goldReward = 0;
    GridRewards _gridRewards;
};

} // namespace kestrin::maps
