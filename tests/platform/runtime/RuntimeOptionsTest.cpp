/*
 * Pins down the command line the runtime accepts: one test reads a full set of options and then an
 * empty list for the defaults, the other expects malformed input to throw RuntimeOptionsError.
 */
#include "platform/runtime/RuntimeOptions.h"

#include <gtest/gtest.h>

using platform::runtime::RuntimeOptions;
using platform::runtime::RuntimeOptionsError;

TEST(RuntimeOptionsTest, ParsesEveryOption) {
    // "1024x768" is split at the x into width and height. "extra" belongs to no option, so it is
    // kept in arguments instead of being refused.
    const RuntimeOptions o = RuntimeOptions::parse(std::vector<std::string>{
        "--headless", "--script", "run.txt", "--data-dir", "/tmp/d", "--size", "1024x768", "--dpi", "160", "extra"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "run.txt");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    EXPECT_EQ(o.dpi, 160.0);
    EXPECT_EQ(o.arguments, std::vector<std::string>{"extra"});
    const RuntimeOptions defaults = RuntimeOptions::parse(std::vector<std::string>{});
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.height, 800);
    // Unlike the size, dpi has no default number: it stays empty until --dpi is given.
    EXPECT_FALSE(defaults.dpi.has_value());
    EXPECT_FALSE(defaults.help);
    EXPECT_TRUE(RuntimeOptions::parse(std::vector<std::string>{"--help"}).help);
    // The help names every option that the parser takes.
    for (const char* option : {"--headless", "--script", "--data-dir", "--size", "--dpi", "--help"})
        EXPECT_NE(std::string(RuntimeOptions::helpText()).find(option), std::string::npos) << option;
}

TEST(RuntimeOptionsTest, RejectsBadValues) {
    // A size needs exactly two numbers, and "0x800" fails as a width of 0. "--script" fails for
    // lack of a value.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "1024"}, {"--size", "0x800"}, {"--size", "axb"}, {"--size", "1024x768x2"},
        {"--dpi", "-3"},    {"--dpi", "lots"},   {"--script"},      {"--bogus"},
    };
    for (const auto& args : bad) EXPECT_THROW(RuntimeOptions::parse(args), RuntimeOptionsError) << args[0];
}
