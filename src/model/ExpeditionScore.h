#pragma once

#include <cstdint>
#include <string>

namespace model {

// One leaderboard entry: a player's score on one stage key.
class ExpeditionScore {
public:
    ExpeditionScore(std::string userId, std::int32_t score) : _userId(std::move(userId)), _score(score) {}

    const std::string& userId() const { return _userId; }
    std::int32_t score() const { return _score; }

private:
    std::string _userId;
    std::int32_t _score;
};

} // namespace model
