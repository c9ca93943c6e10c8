#pragma once

#include <string_view>

namespace kestrin::bundles {

class Bundle;

// Stand-in until the offer catalogue lands: a register without offers.
class BundleRegister {
public:
    const Bundle* getBundle(std::string_view) const { return nullptr; }
};

} // namespace kestrin::bundles
