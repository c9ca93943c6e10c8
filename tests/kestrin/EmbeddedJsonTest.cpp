#include "kestrin/EmbeddedJson.h"

#include <gtest/gtest.h>

using kestrin::EmbeddedJson;

TEST(EmbeddedJsonTest, CleanUp) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a\tb\r\nc", "abc"},          {"\"broken\n text\"", "\"broken text\""},
        {"x\\ty\\rz\\n.", "xyz."},      {"\\q\\\"", "q\""},
        {"a\\\\b", "ab"},               {"caf\xC3\xA9 \"q\"", "caf\xC3\xA9 \"q\""},
        {"end\\", "end"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EmbeddedJson::cleanUp(c.in), c.out) << c.in;
    }
}
