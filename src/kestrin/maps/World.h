#pragma once

#include "kestrin/maps/Country.h"
#include "platform/storage/ByteArray.h"

#include <memory>
#include <vector>

namespace kestrin::maps {

// The quest's map: its countries and the country and expedition in focus. Stand-in until the
// world lands: two countries built in code, the academy's world and the world block.
class World {
public:
    static constexpr std::int32_t SAVE_VERSION = 3;

    World() { init(); }
    void init();
    void academyinit();

    const std::vector<std::unique_ptr<Country>>& countries() const { return _countries; }
    Country* addCountry(std::unique_ptr<Country> country);
    Country* getCountry(const std::string& name) const;
    Expedition* getExpedition(const std::string& name) const;

    Country* currentCountry() const { return _currentCountry; }
    void setCurrentCountry(Country* country) { _currentCountry = country; }
    Expedition* currentExpedition() const { return _currentExpedition; }
    // Also makes the expedition's country current.
    void setCurrentExpedition(Expedition* expedition);
    Level* currentLevel() const { return _currentExpedition ? _currentExpedition->getCurrentLevel() : nullptr; }
    std::int32_t loadVersion() const { return _loadVersion; }

    platform::storage::ByteArray writeBytes() const;
    void readBytes(platform::storage::ByteArray& bytes);

private:
    std::vector<std::unique_ptr<Country>> _countries;
    Country* _currentCountry = nullptr;
    Expedition* _currentExpedition = nullptr;
    std::int32_t _loadVersion = 0;
};

} // namespace kestrin::maps
