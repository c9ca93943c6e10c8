/*
 * Keeps amounts inside the 32-bit range and turns them to and from game values, text and save
 * blocks. The inc and dec methods share two saturating helpers; add is built on them, while
 * subtract works out the result in a second purse first so that it can refuse. Values from game
 * files enter through initFromObject, which hands texts to initString. The sort order in compare
 * rests on toString, so changing that text also changes the order.
 */
#include "kestrin/players/Purse.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kestrin::players {

namespace {

// Amounts stay far below the 32-bit limits in play; saturating keeps a corrupt amount from
// overflowing into undefined behaviour.
std::int32_t saturate(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// The first operand is widened before the sum: 2147483647 + 1 is formed in 64 bits and then held
// at 2147483647.
std::int32_t plus(std::int32_t a, std::int32_t b) { return saturate(std::int64_t{a} + b); }
std::int32_t minus(std::int32_t a, std::int32_t b) { return saturate(std::int64_t{a} - b); }

// The whole number at the start of a text, after white space and an optional sign; 0 without one.
std::int32_t leadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Digits stop counting once the value has passed the 32-bit maximum, so a long run cannot
        // overflow 64 bits: 99999999999 stops at 9999999999 and comes back as 2147483647.
        if (value <= std::numeric_limits<std::int32_t>::max()) {
            value = value * 10 + (text[i] - '0');
        }
        ++i;
    }
    return saturate(negative ? -value : value);
}

} // namespace

void Purse::incGold(std::int32_t n) { _gold = plus(_gold, n); }
void Purse::decGold(std::int32_t n) { _gold = minus(_gold, n); }
void Purse::incDiamonds(std::int32_t n) { _diamonds = plus(_diamonds, n); }
void Purse::decDiamonds(std::int32_t n) { _diamonds = minus(_diamonds, n); }

void Purse::add(const Purse& other) {
    incGold(other._gold);
    incDiamonds(other._diamonds);
}

void Purse::subtract(const Purse& other) {
    // Test before changing anything: a refused payment must leave the balance whole.
    const Purse after(minus(_gold, other._gold), minus(_diamonds, other._diamonds));
    // Each currency must suffice by itself: 100 gold and 5 diamonds less 120 gold gives -20 gold
    // and throws.
    if (after._gold < 0 || after._diamonds < 0) {
        throw std::runtime_error("negative purse:" + after.fullString());
    }
    *this = after;
}

void Purse::initFromObject(const nlohmann::json& value) {
    if (value.is_string()) {
        initString(value.get_ref<const std::string&>());
        return;
    }
    if (value.is_number_integer()) {
        // Unsigned values are tested in their own type, since one above the signed 64-bit maximum
        // would change when read as signed. A whole number out of range reaches the reset at the
        // end.
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                       : (value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                          value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max())) {
            _gold = static_cast<std::int32_t>(value.get<std::int64_t>());
            return;
        }
    } else if (value.is_number_float()) {
        // 250.0 is still a whole number; 12.5 is not.
        const double d = value.get<double>();
        // The range is tested before the cast because converting a double that does not fit is
        // undefined. NaN fails the trunc comparison.
        if (std::trunc(d) == d && d >= std::numeric_limits<std::int32_t>::min() &&
            d <= std::numeric_limits<std::int32_t>::max()) {
            _gold = static_cast<std::int32_t>(d);
            return;
        }
    }
    _gold = 0;
    _diamonds = 0;
}

void Purse::initString(std::string_view text) {
    const std::int32_t amount = leadingInteger(text);
    // The last character alone picks the currency, and the other is set to 0.
    if (!text.empty() && text.back() == 'd') {
        _gold = 0;
        _diamonds = amount;
    } else {
        _gold = amount;
        _diamonds = 0;
    }
}

void Purse::newGame() {
    _gold = NEW_GAME_GOLD;
    _diamonds = NEW_GAME_DIAMONDS;
}

std::string Purse::toString() const {
    std::string text;
    if (_diamonds > 0) {
        text += std::to_string(_diamonds) + "d ";
    }
    if (_diamonds == 0 || _gold > 0) {
        text += std::to_string(_gold) + "gp";
    }
    return text;
}

std::string Purse::fullString() const {
    return "Purse: " + std::to_string(_gold) + "gp " + std::to_string(_diamonds) + "d";
}

// Diamonds go before gold, unlike in the constructor; readBytes relies on this order.
void Purse::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeInt(SAVE_VERSION);
    bytes.writeInt(_diamonds);
    bytes.writeInt(_gold);
}

void Purse::readBytes(platform::storage::ByteArray& bytes) {
    bytes.readInt(); // version: only one has ever been written
    const std::int32_t diamonds = bytes.readInt();
    const std::int32_t gold = bytes.readInt();
    _diamonds = diamonds;
    _gold = gold;
}

int Purse::compare(const Purse& a, const Purse& b) {
    const int c = a.toString().compare(b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace kestrin::players
