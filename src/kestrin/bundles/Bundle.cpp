/*
 * Formats an offer for tracing, with its item list as compact JSON.
 */
#include "kestrin/bundles/Bundle.h"

namespace kestrin::bundles {

std::string Bundle::toString() const {
    return "Bundle " + _id + " \"" + _title + "\" " + std::to_string(_diamonds) + "d items=" + _itemList.dump();
}

} // namespace kestrin::bundles
