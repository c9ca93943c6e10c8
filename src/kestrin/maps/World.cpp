#include "kestrin/maps/World.h"

namespace kestrin::maps {

Country* World::addCountry(std::unique_ptr<Country> country) {
    _countries.push_back(std::move(country));
    return _countries.back().get();
}

void World::setCurrentExpedition(Expedition* expedition) {
    _currentExpedition = expedition;
    if (expedition && expedition->country()) {
        _currentCountry = expedition->country();
    }
}

} // namespace kestrin::maps
