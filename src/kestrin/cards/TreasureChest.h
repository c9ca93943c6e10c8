#pragma once

#include "kestrin/Reward.h"
#include "kestrin/cards/Card.h"
#include "kestrin/cards/IItemHolder.h"

#include <memory>

namespace kestrin::cards {

// A card planted at the deal that holds a prize drawn at once: an item, diamonds or an artefact
// fragment of the current country.
class TreasureChest : public Card, public IItemHolder {
public:
    // Tickets an item earns in the prize draw, by how far its requirement lies above the
    // expedition's (below LOWEST_OFFSET none).
    static constexpr std::int32_t LOWEST_OFFSET = -2;
    static constexpr std::int32_t THREE_TICKETS_UP_TO = 2;
    static constexpr std::int32_t TWO_TICKETS_UP_TO = 5;
    static constexpr std::int32_t ONE_TICKET_UP_TO = 9;
    static constexpr std::int32_t MAX_DIAMOND_ROLL = 5;

    explicit TreasureChest(bool setReward = true);

    const std::shared_ptr<Reward>& reward() const { return _reward; }
    void setReward(std::shared_ptr<Reward> reward) { _reward = std::move(reward); }

    // A chest is never empty, even when its prize is not yet drawn.
    bool isEmpty() const override { return false; }
    items::ItemPtr item() const override { return _reward ? _reward->item() : nullptr; }
    void setItem(items::ItemPtr item) override;

    // Pays the prize into the game: item and effects to the player, fragment to the country,
    // purse to the player's purse. Returns the reward.
    std::shared_ptr<Reward> breakOpen();

    // Draws the prize with the game's generator, in a fixed order: the fragment test (only
    // while the country lacks fragments), the diamond test, then the item draw by tickets.
    std::shared_ptr<Reward> selectReward(std::int32_t fragPercent);

    // The tickets an item of the given requirement earns when the expedition's is target.
    static std::int32_t ticketsFor(std::int32_t requirement, std::int32_t target);

protected:
    void writeContents(platform::storage::ByteArray& bytes) const override;
    void readBytes(platform::storage::ByteArray& bytes) override;

private:
    void drawDiamonds();
    bool drawItem();

    std::shared_ptr<Reward> _reward;
};

} // namespace kestrin::cards
