#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace model {

// One player of a score-service answer, the player's own record included. Built once from
// the answer and never changed.
class PlayerScore {
public:
    PlayerScore(std::string userId, std::string firstName, std::string pictureUrl,
                std::map<std::string, std::int32_t> stages = {}, std::int32_t furthestCountry = 0)
        : _userId(std::move(userId)), _firstName(std::move(firstName)),
          _pictureUrl(std::move(pictureUrl)), _stages(std::move(stages)),
          _furthestCountry(furthestCountry) {}

    // The social user id; also the name of the profile-picture texture.
    const std::string& userId() const { return _userId; }
    const std::string& firstName() const { return _firstName; }
    // Empty when the service gave no picture address.
    const std::string& pictureUrl() const { return _pictureUrl; }
    // Stage key to score, as received, unknown keys included.
    const std::map<std::string, std::int32_t>& stages() const { return _stages; }
    std::int32_t furthestCountry() const { return _furthestCountry; }

private:
    std::string _userId;
    std::string _firstName;
    std::string _pictureUrl;
    std::map<std::string, std::int32_t> _stages;
    std::int32_t _furthestCountry;
};

} // namespace model
