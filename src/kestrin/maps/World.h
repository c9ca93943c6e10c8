#pragma once

#include "kestrin/maps/Country.h"

#include <memory>
#include <vector>

namespace kestrin::maps {

// The quest's map: its countries and the country and expedition in focus.
class World {
public:
    const std::vector<std::unique_ptr<Country>>& countries() const { return _countries; }
    Country* addCountry(std::unique_ptr<Country> country);

    Country* currentCountry() const { return _currentCountry; }
    void setCurrentCountry(Country* country) { _currentCountry = country; }
    Expedition* currentExpedition() const { return _currentExpedition; }
    // Also makes the expedition's country current.
    void setCurrentExpedition(Expedition* expedition);
    Level* currentLevel() const { return _currentExpedition ? _currentExpedition->getCurrentLevel() : nullptr; }

private:
    std::vector<std::unique_ptr<Country>> _countries;
    Country* _currentCountry = nullptr;
    Expedition* _currentExpedition = nullptr;
};

} // namespace kestrin::maps
