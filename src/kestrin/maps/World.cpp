/*
 * Builds the world from embedded JSON files and gives each game a copy of it. prototype() builds
 * one world per edition and keeps it; init() copies that world into this one, skipping what is
 * known to be unchanged. readBytes() first resets through init() and then lays the saved values
 * over the copy. Countries are written without a count, so a save can only be read into a world
 * with the same countries in the same order.
 */
#include "kestrin/maps/World.h"

#include "kestrin/EmbeddedJson.h"
#include "kestrin/GameState.h"
#include "kestrin/Params.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace kestrin::maps {

namespace {

// A missing key and a value of another type both give an empty string, so a faulty entry does not
// stop the load.
std::string text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Fractions are accepted and cut off, so 2.9 gives 2, while a number written as a string counts as
// absent.
std::int32_t integer(const nlohmann::json& object, const char* key, std::int32_t absent = 0) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<std::int32_t>() : absent;
}

// Anything but an array starting with two numbers puts the pin at 0, 0. Further elements are
// ignored.
MapPoint point(const nlohmann::json& object) {
    const auto it = object.find("buttonLoc");
    if (it == object.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        return {};
    }
    return {(*it)[0].get<double>(), (*it)[1].get<double>()};
}

players::Purse readCost(const nlohmann::json& object) {
    players::Purse purse;
    const auto it = object.find("cost");
    if (it != object.end()) {
        purse.initFromObject(*it);
    }
    return purse;
}

} // namespace

World::World() : World(GameState::instance().partnerKey()) {}

World::World(std::string_view partnerKey) { init(partnerKey); }

// prototype() needs this form: a constructor going through init() would call prototype() again
// while its lock is held.
World::World(FromFiles, std::string_view partnerKey) { build(partnerKey); }

void World::init() { init(GameState::instance().partnerKey()); }

void World::init(std::string_view partnerKey) {
    // The key may be this world's own, which the copy overwrites.
    std::string key(partnerKey);
    copyFrom(prototype(key));
    // The copy has just taken over the prototype's key, which need not be the one asked for, so
    // the key is set afterwards.
    _partnerKey = std::move(key);
}

const World& World::prototype(std::string_view partnerKey) {
    // Every key but the partners' gives the same world; only its partner key differs.
    const bool partner = std::find(PARTNER_KEYS.begin(), PARTNER_KEYS.end(), partnerKey) != PARTNER_KEYS.end();
    const std::string_view edition = partner ? partnerKey : std::string_view();
    static std::mutex guard;
    // Nothing is removed from this map and the worlds are held by pointer, so their addresses
    // last. Both the returned reference and the copy marks, which store the address of the model
    // node, depend on that.
    static std::map<std::string, std::unique_ptr<const World>, std::less<>> built;
    // The lock covers the building too, so two threads asking for the same edition cannot both
    // build it.
    const std::lock_guard lock(guard);
    auto it = built.find(edition);
    if (it == built.end()) {
        // The world is made before the entry, so a build that throws leaves no entry and the next
        // call tries again.
        it = built.emplace(std::string(edition), std::unique_ptr<const World>(new World(FromFiles{}, edition))).first;
    }
    return *it->second;
}

void World::copyFrom(const World& other) {
    if (&other == this) {
        return;
    }
    // True means that no node in the process was changed or made since this world was last copied
    // from the same one, so its expeditions and stages can be left as they are.
    const bool stillCopies = stillCopyOf(other);
    Map::operator=(other);
    _loadVersion = other._loadVersion;
    _partnerKey = other._partnerKey;
    if (stillCopies) {
        // Countries hand out their grid rewards to be changed unmarked: their own fields are
        // always copied again.
        for (std::size_t c = 0; c < _countries.size(); ++c) {
            _countries[c]->copyOwnFieldsFrom(*other._countries[c]);
        }
    } else {
        copyChildren(_countries, other._countries, [this] {
            auto country = std::make_unique<Country>(std::string());
            country->setWorld(this);
            return country;
        });
    }
    // The copies of the other's current country and expedition are current here.
    _currentCountry = nullptr;
    _currentExpedition = nullptr;
    // The other world's pointers lead to its own nodes, so the current ones are found here by
    // position: if expedition 0 of country 2 is current there, the one in the same place becomes
    // current here.
    for (std::size_t c = 0; c < _countries.size(); ++c) {
        Country& country = *_countries[c];
        const Country& model = *other._countries[c];
        if (&model == other._currentCountry) {
            _currentCountry = &country;
        }
        for (std::size_t e = 0; e < model.expeditions().size(); ++e) {
            if (model.expeditions()[e].get() == other._currentExpedition) {
                _currentExpedition = country.expeditions()[e].get();
            }
        }
    }
    _resetFrom = &other;
    // Read after the copying, because marking nodes as copies draws new stamps itself. A value
    // taken earlier would already be out of date at the next reset.
    _resetStamp = lastStamp();
}

void World::build(std::string_view partnerKey) {
    _partnerKey = std::string(partnerKey);
    for (const std::string_view file : QUEST_FILES) {
        loadCountry(EmbeddedJson::parseFile(file));
    }
    // An edition gets either the partner file or the Atlantis file, not both.
    if (std::find(PARTNER_KEYS.begin(), PARTNER_KEYS.end(), partnerKey) != PARTNER_KEYS.end()) {
        loadCountry(EmbeddedJson::parseFile(PARTNER_FILE));
        // Looked up before modifyPartner(), as partner editions rename their country after
        // loading.
        Country* partner = getCountry(PARTNER_COUNTRY);
        if (!partner) {
            throw std::logic_error("the partner file holds no country \"partner\"");
        }
        partner->modifyPartner(partnerKey);
    } else {
        loadCountry(EmbeddedJson::parseFile(ATLANTIS_FILE));
    }
    // Sorting waits until the last file is in. It moves only the owning pointers, so pointers to
    // the countries stay good.
    sortCountries();

    Country* start = getCountry(START_COUNTRY);
    if (!start || start->expeditions().empty()) {
        throw std::logic_error("the world has no start country with an expedition");
    }
    Expedition* first = start->expeditions().front().get();
    // Makes the start country current as well. The values set from here on are part of the
    // prototype, so copies begin with them.
    setCurrentExpedition(first);
    start->setFoundFragments(1);
    start->setNewScore(1);
    first->setNewScore(DIFF_NORMAL);
}

// An unchanged newest stamp shows that no node was changed or made, but freeing a node draws no
// stamp, so the counts are compared too. A change to an unrelated node also gives false, which
// costs only a fuller copy.
bool World::stillCopyOf(const World& other) const {
    if (_resetFrom != &other || lastStamp() != _resetStamp || _countries.size() != other._countries.size()) {
        return false;
    }
    for (std::size_t c = 0; c < _countries.size(); ++c) {
        const auto& expeditions = _countries[c]->expeditions();
        const auto& models = other._countries[c]->expeditions();
        if (expeditions.size() != models.size()) {
            return false;
        }
        for (std::size_t e = 0; e < expeditions.size(); ++e) {
            if (expeditions[e]->levels().size() != models[e]->levels().size()) {
                return false;
            }
        }
    }
    return true;
}

void World::sortCountries() {
    // Stable, so that the file order stands where requirements tie; the shipped files never tie.
    std::stable_sort(_countries.begin(), _countries.end(),
                     [](const auto& a, const auto& b) { return a->requirement() < b->requirement(); });
    // The order is the world's own: a reset must not take the countries for copies still.
    changed();
}

// Replaces the whole tree with the academy's single country. Pointers to earlier countries,
// expeditions or stages of this world are dead after the call.
void World::academyinit() {
    _countries.clear();
    // Both pointers lead into the countries just freed, so they are cleared before the load, which
    // may throw.
    _currentCountry = nullptr;
    _currentExpedition = nullptr;
    Country* academy = loadCountry(EmbeddedJson::parseFile(ACADEMY_FILE));
    if (academy->expeditions().empty()) {
        throw std::logic_error("the academy file holds no expedition");
    }
    academy->buyOnce();
    Expedition* tutorial = academy->expeditions().front().get();
    setCurrentExpedition(tutorial);
    // Puts the tutorial at its first stage, so that a run is under way at once; build() starts
    // none.
    tutorial->reset();
    academy->setFoundFragments(1);
    academy->setNewScore(1);
    tutorial->setNewScore(DIFF_NORMAL);
}

// Text that is still not valid JSON after the clean-up makes the parser throw, before a country is
// added.
Country* World::loadJSON(std::string_view fileText) {
    return loadCountry(nlohmann::json::parse(EmbeddedJson::cleanUp(fileText)));
}

// Turns one parsed file into a country with its expeditions and stages and appends it to the
// world. Missing fields fall back to empty or zero values, and a file without a list of
// expeditions still gives a country.
Country* World::loadCountry(const nlohmann::json& file) {
    if (!file.is_object()) {
        throw std::runtime_error("country file is not a JSON object");
    }
    auto made = std::make_unique<Country>(text(file, "country"), readCost(file), integer(file, "reward"));
    made->setButtonTexture(text(file, "buttonTexture"));
    made->setButtonLoc(point(file));
    made->setMapBackground(text(file, "mapBackground"));
    made->setBaseBackground(text(file, "baseBackground"));
    // The world owns the country from here on. The pointer stays valid while others are added, and
    // the expeditions below are linked to it.
    Country* country = addCountry(std::move(made));

    const auto expeditions = file.find("expeditions");
    if (expeditions == file.end() || !expeditions->is_array()) {
        return country;
    }
    for (const auto& entry : *expeditions) {
        // The scaled reward is cut towards zero: at a scale of 1.5, a reward of 25 would become
        // 37. The country's own reward above is taken unscaled.
        const auto reward = static_cast<std::int32_t>(
            std::trunc(integer(entry, "reward") * Params::EXPEDITION_REWARD_SCALE[0]));
        auto expedition = std::make_unique<Expedition>(text(entry, "expedition"), country,
                                                       integer(entry, "requirement"), readCost(entry), reward);
        expedition->setButtonTexture(text(entry, "buttonTexture"));
        expedition->setButtonLoc(point(entry));
        expedition->setBackground(text(entry, "background"));
        Expedition* added = country->addExpedition(std::move(expedition));

        const auto levels = entry.find("levels");
        // An expedition without a list of stages is kept, with none.
        if (levels == entry.end() || !levels->is_array()) {
            continue;
        }
        for (const auto& stage : *levels) {
            std::vector<std::int32_t> tableau;
            const auto layout = stage.find("tableau");
            if (layout != stage.end() && layout->is_array()) {
                // Stricter than the helpers above: a string among the numbers raises an error
                // instead of falling back.
                tableau = layout->get<std::vector<std::int32_t>>();
            }
            added->addLevel(std::make_unique<Level>(text(stage, "level"), added, std::move(tableau),
                                                    integer(stage, "extraJokers")));
        }
    }
    return country;
}

Country* World::addCountry(std::unique_ptr<Country> country) {
    // The link is set first because `country` is null after the move. Expeditions reach the
    // version of the block being read through this link.
    country->setWorld(this);
    _countries.push_back(std::move(country));
    return _countries.back().get();
}

Country* World::getCountry(std::string_view name) const {
    for (const auto& country : _countries) {
        if (country->name() == name) {
            return country.get();
        }
    }
    return nullptr;
}

// Looks through the countries in their order, so the first match wins if two of them hold an
// expedition of the same name.
Expedition* World::getExpedition(std::string_view name) const {
    for (const auto& country : _countries) {
        for (const auto& expedition : country->expeditions()) {
            if (expedition->name() == name) {
                return expedition.get();
            }
        }
    }
    return nullptr;
}

// Null clears the expedition but leaves the current country, and so does an expedition that
// belongs to no country.
void World::setCurrentExpedition(Expedition* expedition) {
    _currentExpedition = expedition;
    if (expedition && expedition->country()) {
        _currentCountry = expedition->country();
    }
}

// Writes the current version whatever version was loaded, so an older save is brought up to date
// when it is next written.
void World::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeInt(SAVE_VERSION);
    bytes.writeUTF(_currentCountry ? _currentCountry->name() : std::string());
    bytes.writeUTF(_currentExpedition ? _currentExpedition->name() : std::string());
    bytes.writeInt(_currentExpedition ? _currentExpedition->levelIndex() : INDEX_NOT_SET);
    bytes.writeInt(_currentExpedition ? _currentExpedition->currentDifficulty() : DIFF_NORMAL);
    for (const auto& country : _countries) {
        country->writeBytes(bytes);
    }
}

void World::readBytes(platform::storage::ByteArray& bytes) {
    // Starts from a fresh copy, so that values an older block lacks hold their starting values and
    // not those of the previous game. If reading fails later, the world has already been reset.
    init(_partnerKey);
    // Set after init(), which overwrites it, and before the countries are read, which depend on
    // it.
    _loadVersion = bytes.readInt();
    if (_loadVersion < SAVE_VERSION_NO_GRID || _loadVersion > SAVE_VERSION) {
        throw std::runtime_error("unrecognised saveVersion:" + std::to_string(_loadVersion));
    }

    // The game never writes a name its world lacks; a block that does belongs to other data,
    // and is refused like a block whose countries stand in another order.
    Country* country = getCountry(bytes.readUTF());
    if (!country) {
        throw std::runtime_error("Country name mismatch");
    }
    Expedition* expedition = getExpedition(bytes.readUTF());
    if (!expedition) {
        throw std::runtime_error("Expedition name mismatch");
    }
    // Both are restored as saved, even when the expedition lies in another country.
    _currentCountry = country;
    // Assigned directly, because setCurrentExpedition() would replace the saved country with the
    // expedition's own.
    _currentExpedition = expedition;

    const std::int32_t levelIndex = bytes.readInt();
    const std::int32_t difficulty = bytes.readInt();
    // With 5 stages, -1 to 4 pass, -1 meaning that no run was under way.
    if (levelIndex < INDEX_NOT_SET || levelIndex >= static_cast<std::int32_t>(expedition->levels().size())) {
        throw std::runtime_error("unrecognised stage index:" + std::to_string(levelIndex));
    }
    if (!isDifficulty(difficulty)) {
        throw std::runtime_error("unrecognised difficulty:" + std::to_string(difficulty));
    }
    expedition->setLevelIndex(levelIndex);
    expedition->setCurrentDifficulty(difficulty);

    // Each country takes its part from where the one before stopped, so one that reads too much or
    // too little upsets those after it.
    for (const auto& each : _countries) {
        each->readBytes(bytes, _loadVersion);
    }
}

} // namespace kestrin::maps
