#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kestrin {

// The seeded generator behind every random choice of the rules: Knuth's subtractive generator
// in the variant published as .NET's System.Random, so that a seed always replays the same game.
// Screens never draw from it.
class Random {
public:
    static constexpr std::int32_t MBIG = 2147483647;
    static constexpr std::int32_t MSEED = 161803398;
    static constexpr std::int32_t MZ = 0;

    explicit Random(std::int32_t seed);

    void init(std::int32_t seed);

    // One draw as a fraction in [0, 1).
    double nextNumber();
    // A whole number from 0 to n - 1 from one draw; 0 when n is 0. Raises for a negative n.
    std::int32_t nextMax(std::int32_t n);
    // True with a chance of p percent. Always takes exactly one draw, whatever p is, so that the
    // sequence of later draws does not depend on the percentages asked for.
    bool percentBool(std::int32_t p);

    // Fisher-Yates from the end, one draw per element.
    template <typename T>
    void shuffleArray(std::vector<T>& list) {
        for (std::size_t m = list.size(); m >= 1; --m) {
            const auto i = static_cast<std::size_t>(nextNumber() * static_cast<double>(m));
            std::swap(list[m - 1], list[i]);
        }
    }

    std::int32_t seed() const { return _seed; }

private:
    static constexpr std::size_t TABLE_SIZE = 56;

    std::int32_t internalSample();

    std::array<std::int32_t, TABLE_SIZE> _table{};
    std::int32_t _inext = 0;
    std::int32_t _inextp = 0;
    std::int32_t _seed = 0;
};

} // namespace kestrin
