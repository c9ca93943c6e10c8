#include "kestrin/EmbeddedJson.h"
#include "kestrin/EmbeddedFiles.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

namespace {

// The clean-up as its steps describe it: write the text as a JSON string literal, delete
// every backslash pair of "t", "r" or "n" and every other single backslash from left to
// right, and drop the two quotes.
std::string cleanUpByLiteral(const std::string& text) {
    std::string literal = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': literal += "\\\""; break;
        case '\\': literal += "\\\\"; break;
        case '\n': literal += "\\n"; break;
        case '\r': literal += "\\r"; break;
        case '\t': literal += "\\t"; break;
        default: literal += c;
        }
    }
    literal += "\"";
    std::string scanned;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\') {
            scanned += literal[i];
        } else if (i + 1 < literal.size() && (literal[i + 1] == 't' || literal[i + 1] == 'r' || literal[i + 1] == 'n')) {
            ++i;
        }
    }
    return scanned.substr(1, scanned.size() - 2);
}

} // namespace

TEST(EmbeddedJsonTest, CleanUpMatchesTheLiteralSteps) {
    const std::string alphabet = "\\\\\\trnx\"\t\r\n \xC3\xA9{";
    std::uint32_t state = 12345;
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        const int length = round % 12;
        for (int i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            text += alphabet[(state >> 16) % alphabet.size()];
        }
        ASSERT_EQ(EmbeddedJson::cleanUp(text), cleanUpByLiteral(text)) << "round " << round;
    }
}

// Every start of the game core reads the same data files: each is parsed once a process, and
// the parse is the same as of the file's own text.
TEST(EmbeddedJsonTest, EachEmbeddedFileIsParsedOnceAndAsItsText) {
    const nlohmann::json& first = kestrin::EmbeddedJson::parseFile("greece.json");
    EXPECT_EQ(&kestrin::EmbeddedJson::parseFile("greece.json"), &first);
    EXPECT_EQ(first, nlohmann::json::parse(kestrin::EmbeddedJson::cleanUp(kestrin::EmbeddedFiles::get("greece.json"))));
    EXPECT_EQ(first.at("country"), "Greece");
    EXPECT_THROW(kestrin::EmbeddedJson::parseFile("nowhere.json"), std::runtime_error);
}
