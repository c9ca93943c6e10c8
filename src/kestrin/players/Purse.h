#pragma once

#include "platform/storage/ByteArray.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrin::players {

// An amount in the game's two currencies: the player's balance, every price and every prize.
// The two never convert into each other here; the shop's conversion does that explicitly.
class Purse {
public:
    static constexpr std::int32_t SAVE_VERSION = 1;
    static constexpr std::int32_t NEW_GAME_GOLD = 50;
    static constexpr std::int32_t NEW_GAME_DIAMONDS = 10;

    explicit Purse(std::int32_t gold = 0, std::int32_t diamonds = 0) : _gold(gold), _diamonds(diamonds) {}

    std::int32_t gold() const { return _gold; }
    void setGold(std::int32_t gold) { _gold = gold; }
    std::int32_t diamonds() const { return _diamonds; }
    void setDiamonds(std::int32_t diamonds) { _diamonds = diamonds; }

    void incGold(std::int32_t n);
    void decGold(std::int32_t n);
    void incDiamonds(std::int32_t n);
    void decDiamonds(std::int32_t n);

    void add(const Purse& other);
    // Takes the other purse off. Raises "negative purse:..." and leaves this purse as it was
    // when either currency would go below zero.
    void subtract(const Purse& other);

    bool isEmpty() const { return _gold == 0 && _diamonds == 0; }

    // A price or prize from a game file: a text goes through initString, a whole number is gold
    // (diamonds untouched), anything else empties the purse.
    void initFromObject(const nlohmann::json& value);
    // "10d" is 10 diamonds, "250" 250 gold; a text without a leading number is 0.
    void initString(std::string_view text);

    void newGame();

    // "5d 100gp", "75gp", "5d " (with its blank), "0gp" for an empty purse.
    std::string toString() const;
    std::string fullString() const;

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    void readBytes(platform::storage::ByteArray& bytes);

    // Purse order, used where the game core sorts items by price: the text forms compared as
    // text, so 1050gp comes before 375gp. Screens sort by the numeric Item.sortCost instead.
    static int compare(const Purse& a, const Purse& b);

    bool operator==(const Purse& rhs) const { return _gold == rhs._gold && _diamonds == rhs._diamonds; }

private:
    std::int32_t _gold;
    std::int32_t _diamonds;
};

} // namespace kestrin::players
