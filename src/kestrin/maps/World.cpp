#include "kestrin/maps/World.h"

#include "kestrin/players/Purse.h"

#include <stdexcept>

namespace kestrin::maps {

namespace {

struct StageSpec {
    const char* expedition;
    std::int32_t requirement;
    std::int32_t reward;
    int stages;
};

std::unique_ptr<Country> makeCountry(const char* name, std::int32_t reward, std::initializer_list<StageSpec> specs,
                                     std::vector<std::int32_t> layout) {
    auto country = std::make_unique<Country>(name);
    country->setCost(players::Purse(0, 10));
    country->setGoldReward(reward);
    for (const StageSpec& spec : specs) {
        auto* e = country->addExpedition(std::make_unique<Expedition>(spec.expedition, country.get(), spec.requirement));
        e->setGoldReward(spec.reward);
        for (int s = 1; s <= spec.stages; ++s) {
            e->addLevel(std::make_unique<Level>(std::string(spec.expedition) + " " + std::to_string(s), e, layout,
                                                s == 1 ? 2 : 1));
        }
    }
    return country;
}

} // namespace

void World::init() {
    _countries.clear();
    _loadVersion = 0;
    _countries.push_back(makeCountry("Greece", 350,
                                     {{"Athens", 1, 100, 3}, {"Olympia", 2, 150, 3}, {"Delphi", 3, 200, 3},
                                      {"Mt. Olympus", 4, 350, 5}},
                                     {-2, 6, 5}));
    _countries.push_back(makeCountry("Egypt", 500,
                                     {{"Valley", 4, 250, 3}, {"Alexandria", 5, 300, 3}, {"Nile", 6, 350, 3},
                                      {"Cairo", 7, 500, 5}},
                                     {-1, 6, 4}));
    Country* greece = _countries.front().get();
    greece->setFoundFragments(1);
    greece->setNewScore(1);
    _currentCountry = greece;
    _currentExpedition = greece->expeditions().front().get();
}

void World::academyinit() {
    _countries.clear();
    auto academy = std::make_unique<Country>("academia");
    academy->setGoldReward(1);
    auto* tutorial = academy->addExpedition(std::make_unique<Expedition>("Tutorial", academy.get(), 1));
    tutorial->setGoldReward(1);
    tutorial->addLevel(std::make_unique<Level>(
        "Tutorial 1", tutorial, std::vector<std::int32_t>{101, 103, 105, 107, 109, 202, 204, 206, 208, 303, 305}, 0));
    academy->setFoundFragments(1);
    _countries.push_back(std::move(academy));
    _countries.front()->buyOnce();
    _currentCountry = _countries.front().get();
    _currentExpedition = tutorial;
    tutorial->reset();
}

Country* World::addCountry(std::unique_ptr<Country> country) {
    _countries.push_back(std::move(country));
    return _countries.back().get();
}

Country* World::getCountry(const std::string& name) const {
    for (const auto& c : _countries) {
        if (c->name() == name) {
            return c.get();
        }
    }
    return nullptr;
}

Expedition* World::getExpedition(const std::string& name) const {
    for (const auto& c : _countries) {
        for (const auto& e : c->expeditions()) {
            if (e->name() == name) {
                return e.get();
            }
        }
    }
    return nullptr;
}

void World::setCurrentExpedition(Expedition* expedition) {
    _currentExpedition = expedition;
    if (expedition && expedition->country()) {
        _currentCountry = expedition->country();
    }
}

platform::storage::ByteArray World::writeBytes() const {
    platform::storage::ByteArray bytes;
    bytes.writeInt(SAVE_VERSION);
    bytes.writeUTF(_currentCountry ? _currentCountry->name() : "");
    bytes.writeUTF(_currentExpedition ? _currentExpedition->name() : "");
    bytes.writeInt(_currentExpedition ? _currentExpedition->levelIndex() : -1);
    bytes.writeInt(_currentExpedition ? _currentExpedition->currentDifficulty() : 1);
    for (const auto& c : _countries) {
        bytes.writeBytes(c->writeBytes());
    }
    return bytes;
}

void World::readBytes(platform::storage::ByteArray& bytes) {
    init();
    _loadVersion = bytes.readInt();
    Country* country = getCountry(bytes.readUTF());
    Expedition* expedition = getExpedition(bytes.readUTF());
    const std::int32_t index = bytes.readInt();
    const std::int32_t difficulty = bytes.readInt();
    if (country == nullptr || expedition == nullptr) {
        throw std::runtime_error("world block names a country or expedition the world lacks");
    }
    _currentCountry = country;
    _currentExpedition = expedition;
    expedition->setLevelIndex(index);
    expedition->setCurrentDifficulty(difficulty);
    for (const auto& c : _countries) {
        c->readBytes(bytes, _loadVersion);
    }
}

} // namespace kestrin::maps
