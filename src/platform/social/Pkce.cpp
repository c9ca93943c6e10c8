/*
 * Makes the random texts and the hash that protect a browser sign-in, all written in unpadded
 * base64url so that they fit into a web address unescaped.
 */
#include "platform/social/Pkce.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace platform::social {

namespace {

std::string randomText(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    // RAND_bytes returns 1 only on success; anything else throws, since a guessable text must not
    // be used.
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("No random bytes for the sign-in");
    return Pkce::base64Url(buffer.data(), buffer.size());
}

} // namespace

std::string Pkce::base64Url(const unsigned char* bytes, std::size_t length) {
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    // Room for the padded length, an upper bound: 32 bytes reserve 44 characters and use 43.
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < length because length - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < length; i += 3) {
        const unsigned value = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += ALPHABET[(value >> 18) & 63];
        out += ALPHABET[(value >> 12) & 63];
        out += ALPHABET[(value >> 6) & 63];
        out += ALPHABET[value & 63];
    }
    // One byte left gives two characters, the low bits filled with zeros: 0xFF becomes "_w".
    if (i + 1 == length) {
        const unsigned value = bytes[i] << 16;
        out += ALPHABET[(value >> 18) & 63];
        out += ALPHABET[(value >> 12) & 63];
    } else if (i + 2 == length) {
        // Two bytes left give three characters: 0xFB 0xFF splits into 62, 63 and 60, so "-_8".
        const unsigned value = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += ALPHABET[(value >> 18) & 63];
        out += ALPHABET[(value >> 12) & 63];
        out += ALPHABET[(value >> 6) & 63];
    }
    return out;
}

std::string Pkce::makeVerifier() { return randomText(32); }

std::string Pkce::makeState() { return randomText(16); }

std::string Pkce::challengeOf(std::string_view verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    // Hashes the verifier's characters as they are sent, not the random bytes behind them.
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return base64Url(digest, sizeof digest);
}

bool Pkce::sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // Gathers the differing bits of all positions, so the time taken does not tell where the first
    // difference lies.
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace platform::social
