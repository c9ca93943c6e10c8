/*
 * Pins down how Url encodes, splits and judges addresses, using fixed strings and no network. The
 * refusals matter as much as the accepted forms, since parse gives an empty optional for an
 * address it does not take.
 */
#include "platform/net/Url.h"

#include <gtest/gtest.h>

using platform::net::Url;

TEST(UrlTest, ComponentsAreEncodedAndDecodedWhole) {
    // Encoding works on UTF-8 bytes, so "é" becomes the two escapes %C3%A9, while "~._-" pass
    // through unchanged.
    EXPECT_EQ(Url::encodeComponent("a b&c=d/é~._-"), "a%20b%26c%3Dd%2F%C3%A9~._-");
    EXPECT_EQ(Url::decodeComponent("a%20b%26c+d%C3%A9"), "a b&c dé");
    EXPECT_EQ(Url::decodeComponent("a+b", false), "a+b");
    // A broken escape is kept as it stands rather than read past the end.
    EXPECT_EQ(Url::decodeComponent("100%"), "100%");
    // "zz" is not hexadecimal and "%4" is one digit short, so both stay as text.
    EXPECT_EQ(Url::decodeComponent("%zz%4"), "%zz%4");
}

TEST(UrlTest, QueriesAreReadAndWrittenInOrder) {
    // Five pieces give four fields: the nothing between "&&" is dropped, while "flag" and "empty="
    // both count as fields with an empty value.
    const auto fields = Url::parseQuery("code=a%2Bb&state=x+y&&flag&empty=");
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>("code", "a+b")));
    EXPECT_EQ(fields[1].second, "x y");
    EXPECT_EQ(fields[2], (std::pair<std::string, std::string>("flag", "")));
    EXPECT_EQ(Url::field(fields, "empty"), std::optional<std::string>(""));
    EXPECT_EQ(Url::field(fields, "missing"), std::nullopt);

    EXPECT_EQ(Url::withQuery("https://h/p", {{"a", "1 2"}, {"b", "&"}}), "https://h/p?a=1%202&b=%26");
    // New fields go before the fragment, joined with "&" because a query is already there.
    EXPECT_EQ(Url::withQuery("https://h/p?x=1#top", {{"a", "2"}}), "https://h/p?x=1&a=2#top");
    EXPECT_EQ(Url::withQuery("https://h/p?", {{"a", "2"}}), "https://h/p?a=2");
}

TEST(UrlTest, OnlyPlainWebAddressesAreTaken) {
    // Scheme and host come out in lower case, and the path keeps its query.
    const auto parts = Url::parse("HTTPS://Scores.Example.test:45454/api?x=1");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "https");
    EXPECT_EQ(parts->host, "scores.example.test");
    EXPECT_EQ(parts->port, 45454);
    EXPECT_EQ(parts->path, "/api?x=1");
    EXPECT_EQ(Url::parse("http://127.0.0.1")->port, 80);
    EXPECT_EQ(Url::parse("https://[::1]:8443/")->host, "::1");

    // Refused are other schemes, missing hosts, user names before "@", spaces, and ports that are
    // not whole numbers from 1 to 65535.
    for (const char* refused : {"ftp://host/", "file:///etc/passwd", "https://", "https://user@evil.test/",
                                "https://good.test@evil.test/", "https://host:0/", "https://host:65536/",
                                "https://host:12a/", "https://ho st/", "javascript:alert(1)", "host/path"})
        EXPECT_FALSE(Url::parse(refused)) << refused;
}

TEST(UrlTest, TheLoopbackIsTheMachineItself) {
    for (const char* loopback : {"127.0.0.1", "127.1.2.3", "localhost", "::1"})
        EXPECT_TRUE(Url::isLoopbackHost(loopback)) << loopback;
    // Starting with "127." is not enough: the host must be a full four-part address, or a name
    // could pass itself off as the loopback.
    for (const char* other : {"127.example.test", "127.0.0.1.example.test", "128.0.0.1", "127.0.0", "1270.0.0.1", ""})
        EXPECT_FALSE(Url::isLoopbackHost(other)) << other;
    EXPECT_TRUE(Url::isSecureOrLoopback("https://social.example.test/dialog"));
    EXPECT_TRUE(Url::isSecureOrLoopback("http://127.0.0.1:8080/dialog"));
    EXPECT_FALSE(Url::isSecureOrLoopback("http://social.example.test/dialog"));
    EXPECT_FALSE(Url::isSecureOrLoopback("http://127.example.test/dialog"));
}
