#pragma once

#include "kestrin/maps/Expedition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kestrin::maps {

// A country of the world map with its expeditions and the artefact fragments found in it.
class Country {
public:
    explicit Country(std::string name);

    const std::string& name() const { return _name; }
    const std::vector<std::unique_ptr<Expedition>>& expeditions() const { return _expeditions; }
    Expedition* addExpedition(std::unique_ptr<Expedition> expedition);

    std::int32_t foundFragments() const { return _foundFragments; }
    void setFoundFragments(std::int32_t n) { _foundFragments = n; }
    bool foundAllFragments() const;

    // The partner edition's country, whose fragments are not left to chance.
    bool isPartner() const { return _isPartner; }
    void setPartner(bool isPartner) { _isPartner = isPartner; }

private:
    std::string _name;
    std::vector<std::unique_ptr<Expedition>> _expeditions;
    std::int32_t _foundFragments = 0;
    bool _isPartner = false;
};

} // namespace kestrin::maps
