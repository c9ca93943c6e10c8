/*
 * Builds catalogue items from JSON entries, copies them for the player and moves them to and from
 * save bytes. initFromJSON fills one grade by picking the same index from each per-grade array. A
 * save block holds just the name, slot and effect statuses, so byteReader takes everything else
 * from the catalogue entry of that name, and the register must be in place before items are read.
 * unlocked and isObsolete depend on the current player's prestige, so their answers change during
 * a game.
 */
#include "kestrin/items/Item.h"

#include "kestrin/GameState.h"
#include "kestrin/Params.h"
#include "kestrin/effects/EffectFactory.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/players/Player.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kestrin::items {

namespace {

// Throws when an entry's array is shorter than its grades need, or is no array at all, so a gap in
// the item file stops the load with the key and index named.
const nlohmann::json& perGrade(const nlohmann::json& entry, const char* key, std::size_t i) {
    const auto& values = entry.at(key);
    if (!values.is_array() || i >= values.size()) {
        throw std::runtime_error(std::string("item file: \"") + key + "\" has no value for grade index " +
                                 std::to_string(i));
    }
    return values[i];
}

} // namespace

Item::Item() : _uniqueID(nextUniqueID()) {}

Item::Item(const Item& other)
    : _name(other._name), _grade(other._grade), _weight(other._weight), _cost(other._cost),
      _durable(other._durable), _requirement(other._requirement), _description(other._description),
      _lightweight(other._lightweight), _imageTexture(other._imageTexture), _obsoleteAt(other._obsoleteAt),
      _newScore(other._newScore), _uniqueID(nextUniqueID()) {
    // Effects are made anew with this item as their owner, so that a status set on the copy leaves
    // the original's effects alone.
    for (const auto& effect : other._effects) {
        auto copy = effects::EffectFactory::create(effect->code(), this);
        copy->setStrength(effect->strength());
        copy->setInstant(effect->instant());
        _effects.push_back(std::move(copy));
    }
    generateDisplayName();
}

// An effect can outlive its item, as byteReader may also put it in the player's effect list;
// clearing the back pointer keeps it from dangling. The check spares an effect that has since been
// given to another item.
Item::~Item() {
    for (const auto& effect : _effects) {
        if (effect->item() == this) {
            effect->setItem(nullptr);
        }
    }
}

std::int32_t Item::nextUniqueID() { return _uniqueCounter++; }

void Item::initFromJSON(const nlohmann::json& entry, std::int32_t grade) {
    // Grade 0, the one-grade entry, and grade 1 both read index 0; grade 3 reads index 2.
    const std::size_t i = static_cast<std::size_t>(std::max(0, grade - 1));
    const std::string baseName = entry.at("name").get<std::string>();
    _name = baseName + "_" + std::to_string(grade);
    _grade = grade;
    _durable = entry.contains("durable") && entry.at("durable").is_boolean() && entry.at("durable").get<bool>();
    _requirement = perGrade(entry, "requirement", i).get<std::int32_t>();
    const auto& requirements = entry.at("requirement");
    // The item goes obsolete at the requirement of the grade ITEM_OBSOLETE_OFFSET places above it.
    // With requirements 1, 4, 8 and an offset of 2, grade 1 gets 8, while grade 2 looks at index
    // 3, past the end, and gets OBSOLETE_NEVER.
    const std::size_t above = i + static_cast<std::size_t>(Params::ITEM_OBSOLETE_OFFSET);
    _obsoleteAt = above < requirements.size() ? requirements[above].get<std::int32_t>() : OBSOLETE_NEVER;
    _weight = perGrade(entry, "weight", i).get<std::int32_t>();
    _cost = players::Purse();
    _cost.initFromObject(perGrade(entry, "cost", i));
    _cost.setGold(static_cast<std::int32_t>(_cost.gold() * Params::ITEM_COST_SCALE));
    _lightweight = false;
    _imageTexture = entry.value("imageTexture", std::string());
    _newScore = 0;
    _effects.clear();
    const std::int32_t strength = perGrade(entry, "strength", i).get<std::int32_t>();
    for (const auto& code : entry.at("effect")) {
        createEffect(code.get<std::string>(), strength);
    }
    generateDisplayName();
    fillDescription(entry.value("description", std::string()));
}

// Fills the first # with the first effect's strength and the first @ with a plural s, left out at
// strength 1: "Opens # card@" becomes "Opens 1 card" or "Opens 3 cards". The effects must exist by
// now, or the strength counts as 0.
void Item::fillDescription(const std::string& text) {
    const std::int32_t s = _effects.empty() ? 0 : _effects.front()->strength();
    std::string out = text;
    if (const auto hash = out.find('#'); hash != std::string::npos) {
        out.replace(hash, 1, std::to_string(s));
    }
    if (const auto at = out.find('@'); at != std::string::npos) {
        out.replace(at, 1, s == 1 ? "" : "s");
    }
    _description = out;
}

// Weight 3, 50 gold and requirement 4 become weight 2, 100 gold and requirement 6. The cap keeps
// an item that never goes obsolete at 999 instead of 1001.
void Item::convertToLightweight() {
    _name = "*" + _name;
    _weight -= 1;
    _cost = players::Purse(_cost.gold() * 2, _cost.diamonds() * 2);
    _requirement += 2;
    _obsoleteAt = std::min(_obsoleteAt + 2, OBSOLETE_NEVER);
    _lightweight = true;
    generateDisplayName();
}

// The code "AB!" creates effect "AB" and makes it instant; the size test comes first so that a
// two-character code is not read past its end.
effects::EffectPtr Item::createEffect(std::string_view code, std::int32_t strength) {
    const bool instant = code.size() > 2 && code[2] == '!';
    auto effect = effects::EffectFactory::create(code.substr(0, 2), this);
    effect->setStrength(strength);
    effect->setInstant(instant);
    _effects.push_back(effect);
    return effect;
}

// Drops the leading star and everything from the first underscore on, then adds the grade:
// "*Lamp_3" of grade 3 shows as "Lamp III", "Lamp_0" of grade 0 as "Lamp".
void Item::generateDisplayName() {
    std::string_view base = _name;
    if (!base.empty() && base.front() == '*') {
        base.remove_prefix(1);
    }
    const std::string shortName(base.substr(0, base.find('_')));
    _displayName = _grade > 0 ? shortName + " " + generateRomanNumeral(_grade) : shortName;
}

std::string Item::generateRomanNumeral(std::int32_t n) {
    static const std::array<std::array<const char*, 10>, 4> numerals = {{
        {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"},
        {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"},
        {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"},
        {"", "M", "MM", "MMM", "", "", "", "", "", ""},
    }};
    if (n <= 0 || n > 3999) {
        return {};
    }
    std::string out;
    // Works from the last digit up, putting each numeral in front: 14 gives "IV" for the 4, then
    // "X" for the 1, hence "XIV".
    for (std::size_t place = 0; n > 0; ++place, n /= 10) {
        out = numerals[place][static_cast<std::size_t>(n % 10)] + out;
    }
    return out;
}

bool Item::unlocked() const { return GameState::instance().player().prestige() >= _requirement; }

bool Item::isObsolete() const { return GameState::instance().player().prestige() >= _obsoleteAt; }

bool Item::orderRequirementThenCostThenName(const Item& a, const Item& b) {
    if (a._requirement != b._requirement) {
        return a._requirement < b._requirement;
    }
    if (const int c = players::Purse::compare(a._cost, b._cost); c != 0) {
        return c < 0;
    }
    return a._name < b._name;
}

void Item::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeUTF(_name);
    bytes.writeInt(_slotIndex);
    bytes.writeInt(static_cast<std::int32_t>(_effects.size()));
    for (const auto& effect : _effects) {
        bytes.writeInt(effect->status());
    }
}

void Item::writeItemOrEmpty(platform::storage::ByteArray& bytes, const Item* item) {
    if (item) {
        item->writeBytes(bytes);
    } else {
        bytes.writeUTF(EMPTY_NAME);
    }
}

ItemPtr Item::byteReader(platform::storage::ByteArray& bytes, bool pushEffects) {
    const std::string name = bytes.readUTF();
    if (name == EMPTY_NAME) {
        return nullptr;
    }
    const std::int32_t slot = bytes.readInt();
    const std::int32_t count = bytes.readInt();
    if (count < 0) {
        throw std::runtime_error("item block of " + name + ": negative effect count " + std::to_string(count));
    }
    // Every stored status is read, also those the item has no effect for, so that the blocks
    // after this one stay in step.
    std::vector<std::int32_t> statuses;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t status = bytes.readInt();
        if (!effects::Effect::isValidStatus(status)) {
            throw std::runtime_error("item block of " + name + ": illegal effect status " + std::to_string(status));
        }
        statuses.push_back(status);
    }
    const ItemPtr entry = GameState::instance().itemRegister().lookupItem(name);
    if (!entry) {
        throw std::runtime_error("item block names an item the catalogue does not hold: " + name);
    }
    auto item = std::make_shared<Item>(*entry);
    item->_slotIndex = slot;
    // When the block and the catalogue entry differ in their number of effects, only the leading
    // ones both have get a stored status.
    const std::size_t n = std::min(statuses.size(), item->_effects.size());
    for (std::size_t i = 0; i < n; ++i) {
        item->_effects[i]->setStatus(statuses[i]);
    }
    if (pushEffects) {
        auto& effectList = GameState::instance().player().effectList();
        effectList.insert(effectList.end(), item->_effects.begin(), item->_effects.end());
    }
    return item;
}

} // namespace kestrin::items
