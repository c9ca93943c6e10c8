/*
 * Checks the PKCE helpers a sign-in uses: the challenge derived from a verifier, the unpadded
 * base64url encoding, the freshness of verifiers and states, and the comparison of two texts.
 */
#include "platform/social/Pkce.h"

#include <gtest/gtest.h>

#include <set>

using platform::social::Pkce;

// A known verifier and the S256 challenge every conforming provider computes for it.
TEST(PkceTest, TheChallengeIsTheBase64UrlOfTheVerifiersSha256) {
    EXPECT_EQ(Pkce::challengeOf("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    // FB FF 00 splits into the six-bit values 62, 63, 60 and 0, written "-_8A"; shorter input
    // gives fewer characters, with no "=" padding.
    const unsigned char bytes[] = {0xFB, 0xFF, 0x00};
    EXPECT_EQ(Pkce::base64Url(bytes, 3), "-_8A");
    EXPECT_EQ(Pkce::base64Url(bytes, 2), "-_8");
    EXPECT_EQ(Pkce::base64Url(bytes, 1), "-w");
}

TEST(PkceTest, VerifiersAndStatesAreFreshUnreservedText) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string verifier = Pkce::makeVerifier();
        // 43 characters carry 32 bytes: 256 bits / 6, rounded up.
        ASSERT_EQ(verifier.size(), 43u);
        EXPECT_EQ(verifier.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        EXPECT_TRUE(seen.insert(verifier).second);
        EXPECT_TRUE(seen.insert(Pkce::makeState()).second);
    }
    EXPECT_TRUE(Pkce::sameText("abc", "abc"));
    EXPECT_FALSE(Pkce::sameText("abc", "abd"));
    EXPECT_FALSE(Pkce::sameText("abc", "abcd"));
}
