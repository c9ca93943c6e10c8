#include "kestrin/maps/Expedition.h"

namespace kestrin::maps {

Expedition::Expedition(std::string name, Country* country, std::int32_t requirement)
    : _name(std::move(name)), _country(country), _requirement(requirement) {}

Level* Expedition::addLevel(std::unique_ptr<Level> level) {
    _levels.push_back(std::move(level));
    return _levels.back().get();
}

Level* Expedition::getCurrentLevel() const {
    if (_levelIndex < 0 || static_cast<std::size_t>(_levelIndex) >= _levels.size()) {
        return nullptr;
    }
    return _levels[static_cast<std::size_t>(_levelIndex)].get();
}

} // namespace kestrin::maps
