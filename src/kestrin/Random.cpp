/*
 * Turns a seed into a repeatable stream of draws by subtracting entries of a 55-value table that
 * is updated as it is read. init fills and mixes the table and sets the two cursors;
 * internalSample then moves both cursors and stores its result back, and the public draws scale
 * that result. Since the table and cursors are the whole state, one extra, missing or reordered
 * draw shifts the results that follow.
 */
#include "kestrin/Random.h"

#include <limits>
#include <stdexcept>

namespace kestrin {

namespace {

// The published algorithm relies on wrapping 32-bit arithmetic for seeds beyond MSEED; doing it
// on unsigned values keeps those seeds well defined instead of overflowing.
std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr double FACTOR = 1.0 / Random::MBIG;

} // namespace

Random::Random(std::int32_t seed) { init(seed); }

void Random::init(std::int32_t seed) {
    _seed = seed;
    // The lowest 32-bit value has no positive counterpart, so it takes the highest one instead;
    // seeds 5 and -5 fill the same table.
    const std::int32_t magnitude =
        seed == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                         : (seed < 0 ? -seed : seed);
    std::int32_t mj = wrapSub(MSEED, magnitude);
    _table.fill(0);
    _table[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on reach slots 1 to 54 once
        // each; slot 0 stays unused.
        const int ii = (21 * i) % 55;
        _table[ii] = mk;
        mk = wrapSub(mj, mk);
        if (mk < 0) {
            mk = wrapAdd(mk, MBIG);
        }
        mj = _table[ii];
    }
    for (int pass = 1; pass < 5; ++pass) {
        for (int i = 1; i < 56; ++i) {
            _table[i] = wrapSub(_table[i], _table[1 + (i + 30) % 55]);
            if (_table[i] < 0) {
                _table[i] = wrapAdd(_table[i], MBIG);
            }
        }
    }
    _inext = 0;
    _inextp = 21;
}

std::int32_t Random::internalSample() {
    if (++_inext >= 56) {
        _inext = 1;
    }
    if (++_inextp >= 56) {
        _inextp = 1;
    }
    std::int32_t v = wrapSub(_table[_inext], _table[_inextp]);
    if (v < 0) {
        v = wrapAdd(v, MBIG);
    }
    _table[_inext] = v;
    return v;
}

double Random::nextNumber() { return internalSample() * FACTOR; }

std::int32_t Random::nextMax(std::int32_t n) {
    if (n < 0) {
        throw std::invalid_argument("nextMax: n=" + std::to_string(n) + " must be positive.");
    }
    return static_cast<std::int32_t>(nextNumber() * n);
}

bool Random::percentBool(std::int32_t p) { return nextMax(100) < p; }

} // namespace kestrin
