#pragma once

#include <nlohmann/json_fwd.hpp>

#include "kestrin/bundles/Bundle.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kestrin::bundles {

// The offer catalogue: the free special offers by id, built from the embedded offer file and
// never changed afterwards.
class BundleRegister {
public:
    static constexpr const char* FILE_NAME = "bundles.json";

    // The offers of the embedded file, built once a process and shared by every register of it.
    BundleRegister();
    // A register from an offer file's text of the caller's choosing.
    explicit BundleRegister(std::string_view fileText);

    // The offer with that id, or none.
    const Bundle* getBundle(std::string_view id) const;
    const std::map<std::string, Bundle, std::less<>>& bundles() const { return *_bundles; }

private:
    using Offers = std::map<std::string, Bundle, std::less<>>;

    static std::shared_ptr<const Offers> embeddedOffers();
    static Offers loadOffers(const nlohmann::json& offers);

    std::shared_ptr<const Offers> _bundles;
};

} // namespace kestrin::bundles
