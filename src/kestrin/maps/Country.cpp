#include "kestrin/maps/Country.h"

#include "kestrin/Params.h"

namespace kestrin::maps {

Country::Country(std::string name) : _name(std::move(name)) {}

Expedition* Country::addExpedition(std::unique_ptr<Expedition> expedition) {
    _expeditions.push_back(std::move(expedition));
    return _expeditions.back().get();
}

bool Country::foundAllFragments() const { return _foundFragments >= Params::NUM_FRAGMENTS; }

} // namespace kestrin::maps
