/*
 * Builds an id-ordered map of offers from JSON and answers lookups in it. Both constructors go
 * through loadOffers, which rejects a wrong overall shape but gives defaults to missing or
 * mistyped fields. Registers of the embedded file share one immutable map, while a register made
 * from text owns a fresh one.
 */
#include "kestrin/bundles/BundleRegister.h"

#include "kestrin/EmbeddedJson.h"
#include "kestrin/Tracer.h"

#include <stdexcept>

namespace kestrin::bundles {

namespace {

std::string text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing or non-numeric value gives 0, and a fraction is cut off, so 2.7 becomes 2.
std::int32_t integer(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<std::int32_t>() : 0;
}

} // namespace

BundleRegister::BundleRegister() : _bundles(embeddedOffers()) {}

BundleRegister::BundleRegister(std::string_view fileText)
    : _bundles(std::make_shared<const Offers>(loadOffers(nlohmann::json::parse(EmbeddedJson::cleanUp(fileText))))) {}

std::shared_ptr<const BundleRegister::Offers> BundleRegister::embeddedOffers() {
    // The static is initialised once even with concurrent callers; if loading throws, the next
    // call tries again.
    static const std::shared_ptr<const Offers> offers =
        std::make_shared<const Offers>(loadOffers(EmbeddedJson::parseFile(FILE_NAME)));
    return offers;
}

BundleRegister::Offers BundleRegister::loadOffers(const nlohmann::json& offers) {
    if (!offers.is_array()) {
        throw std::runtime_error("offer file is not a JSON array");
    }
    Offers bundles;
    for (const auto& offer : offers) {
        if (!offer.is_object()) {
            throw std::runtime_error("offer file: an offer is not a JSON object");
        }
        Bundle bundle;
        bundle.setId(text(offer, "id"));
        bundle.setTitle(text(offer, "title"));
        bundle.setPromo(text(offer, "promo"));
        bundle.setImageTexture(text(offer, "imageTexture"));
        bundle.setMenuType(integer(offer, "menuType"));
        // Without a contents object the offer keeps its defaults of 0 diamonds and an empty list.
        if (const auto contents = offer.find("contents"); contents != offer.end() && contents->is_object()) {
            bundle.setDiamonds(integer(*contents, "diamonds"));
            if (const auto items = contents->find("items"); items != contents->end() && items->is_array()) {
                bundle.setItemList(*items);
            }
        }
        Tracer::x().tr(bundle.toString());
        // A later offer of the same id replaces an earlier one.
        bundles.insert_or_assign(bundle.id(), std::move(bundle));
    }
    return bundles;
}

const Bundle* BundleRegister::getBundle(std::string_view id) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    // The returned pointer refers into the shared map, so it lasts only while something still
    // holds that map.
    const auto it = _bundles->find(id);
    return it == _bundles->end() ? nullptr : &it->second;
}

} // namespace kestrin::bundles
