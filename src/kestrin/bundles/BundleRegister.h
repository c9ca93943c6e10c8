#pragma once

#include <nlohmann/json_fwd.hpp>

#include "kestrin/bundles/Bundle.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kestrin::bundles {

// The offer catalogue: the free special offers by id, built from the embedded offer file at
// every start of the game core and never changed afterwards.
class BundleRegister {
public:
    static constexpr const char* FILE_NAME = "bundles.json";

    BundleRegister();
    // A register from an offer file's text of the caller's choosing.
    explicit BundleRegister(std::string_view fileText);

    // The offer with that id, or none.
    const Bundle* getBundle(std::string_view id) const;
    const std::map<std::string, Bundle, std::less<>>& bundles() const { return _bundles; }

private:
    void loadOffers(const nlohmann::json& offers);

    std::map<std::string, Bundle, std::less<>> _bundles;
};

} // namespace kestrin::bundles
