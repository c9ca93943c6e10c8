#pragma once

#include <nlohmann/json_fwd.hpp>

#include "kestrin/maps/Country.h"
#include "kestrin/maps/Map.h"
#include "platform/storage/ByteArray.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::maps {

// The quest's map: the countries in map order, built from the embedded country files with the
// saved progress laid over them, and the country and expedition in focus. The academy swaps
// the whole map for a world of its own single country.
class World : public Map {
public:
    // World block versions: 1 had no grid flags, 2 no high scores; 3 is written.
    static constexpr std::int32_t SAVE_VERSION_NO_GRID = 1;
    static constexpr std::int32_t SAVE_VERSION_GRID = 2;
    static constexpr std::int32_t SAVE_VERSION_HIGH_SCORES = 3;
    static constexpr std::int32_t SAVE_VERSION = 3;

    // The quest countries' files in the order they are loaded; the map order comes from the
    // requirements afterwards.
    static constexpr std::array<std::string_view, 7> QUEST_FILES = {
        "egypt.json", "greece.json", "arabia.json", "china.json", "newworld.json", "britannia.json", "italy.json"};
    static constexpr std::string_view ATLANTIS_FILE = "atlantis.json";
    static constexpr std::string_view PARTNER_FILE = "partner.json";
    static constexpr std::string_view ACADEMY_FILE = "academia.json";
    static constexpr std::array<std::string_view, 2> PARTNER_KEYS = {"ambertoft", "vinto"};
    static constexpr std::string_view PARTNER_COUNTRY = "partner";
    static constexpr std::string_view START_COUNTRY = "Greece";

    // The quest world for the root's partner key.
    World();
    // The quest world for a partner key of the caller's choosing.
    explicit World(std::string_view partnerKey);

    // Drops every earlier state and makes this the new game's quest world: a copy of the world
    // the country files give, which is built once a process for each edition. The countries,
    // expeditions and stages this world has are reused, so that a new game allocates nothing
    // once the world has the edition's shape.
    void init();
    void init(std::string_view partnerKey);
    // Replaces the world by the academy's single country, bought, with its stage ready.
    void academyinit();

    // Parses one country file and appends its country; a file that fails to parse raises.
    Country* loadJSON(std::string_view fileText);
    // Appends the country of a parsed country file.
    Country* loadCountry(const nlohmann::json& file);

    const std::vector<std::unique_ptr<Country>>& countries() const { return _countries; }
    Country* addCountry(std::unique_ptr<Country> country);
    // The first country (expedition) of that name in map order, or none.
    Country* getCountry(std::string_view name) const;
    Expedition* getExpedition(std::string_view name) const;

    Country* currentCountry() const { return _currentCountry; }
    void setCurrentCountry(Country* country) { _currentCountry = country; }
    Expedition* currentExpedition() const { return _currentExpedition; }
    // Also makes the expedition's country current.
    void setCurrentExpedition(Expedition* expedition);
    // The current expedition's stage of the run under way, or none.
    Level* currentLevel() const { return _currentExpedition ? _currentExpedition->getCurrentLevel() : nullptr; }

    std::int32_t loadVersion() const { return _loadVersion; }
    static constexpr std::int32_t saveVersion() { return SAVE_VERSION; }
    const std::string& partnerKey() const { return _partnerKey; }

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    // Rebuilds the quest world, then lays the saved block over it from the buffer's cursor.
    // Raises "Country name mismatch" or "Expedition name mismatch" when the block names a
    // country or expedition the world does not have, or holds them in another order.
    void readBytes(platform::storage::ByteArray& bytes);

private:
    // A world built from the country files, with none of the root's state.
    struct FromFiles {};
    World(FromFiles, std::string_view partnerKey);
    // The new game's world of the edition of that partner key, built on first use.
    static const World& prototype(std::string_view partnerKey);
    void build(std::string_view partnerKey);
    // Makes this world equal to the other, its current country and expedition included.
    void copyFrom(const World& other);
    // Whether every expedition and stage is still the copy the last reset from `other` made:
    // no node of the process was changed or made since, and the shape is the same.
    bool stillCopyOf(const World& other) const;
    void sortCountries();

    std::vector<std::unique_ptr<Country>> _countries;
    Country* _currentCountry = nullptr;
    Expedition* _currentExpedition = nullptr;
    std::int32_t _loadVersion = 0;
    std::string _partnerKey;
    // The model of the last reset and the process's newest stamp right after it.
    const World* _resetFrom = nullptr;
    std::uint64_t _resetStamp = 0;
};

} // namespace kestrin::maps
