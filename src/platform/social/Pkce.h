#pragma once

#include <string>
#include <string_view>

namespace platform::social {

// The secrets of one browser sign-in: the code verifier and its challenge, which tie the
// code that comes back to this application, and the state text, which ties the answer to
// this request.
class Pkce {
public:
    // 43 characters of base64url from 32 random bytes.
    static std::string makeVerifier();
    // The "S256" challenge: base64url of the SHA-256 of the verifier, without padding.
    static std::string challengeOf(std::string_view verifier);
    // 22 characters of base64url from 16 random bytes.
    static std::string makeState();
    // Base64url without padding.
    static std::string base64Url(const unsigned char* bytes, std::size_t length);
    // Compares without stopping at the first difference.
    static bool sameText(std::string_view a, std::string_view b);
};

} // namespace platform::social
