/*
 * Checks how ParticleConfig::parse turns an emitter's XML into settings. One test reads a complete
 * fixture from disk; the others wrap small fragments in the root element through config, so each
 * case shows only the settings it is about. Between them they fix the units, the defaults, the
 * choice of blend mode and the text of the errors.
 */
#include "platform/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numbers>
#include <sstream>

using platform::display::BlendMode;
using platform::particles::ParticleConfig;
using platform::particles::ParticleConfigError;

namespace {

// VELLORAN_FIXTURES has to be defined by the build as a string literal, or this does not compile.
const std::string FIXTURES = std::string(VELLORAN_FIXTURES) + "/platform/particles/";
constexpr double PI = std::numbers::pi;

// A file that cannot be opened gives an empty string rather than an error here, so a wrong path
// shows up only in what parse makes of empty text.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The body is inserted as it stands, without escaping, which lets the tests pass broken values and
// attributes on purpose.
std::string config(const std::string& body) { return "<particleEmitterConfig>" + body + "</particleEmitterConfig>"; }

} // namespace

TEST(ParticleConfigTest, ReadsEverySettingOfAFileInItsOwnUnits) {
    const ParticleConfig c = ParticleConfig::parse(readText(FIXTURES + "trail.pex"));
    // Whole numbers are compared exactly; fractions and converted angles use EXPECT_DOUBLE_EQ,
    // which allows for the last bits lost in rounding.
    EXPECT_EQ(c.sourcePosition.x, 12);
    EXPECT_EQ(c.sourcePosition.y, -4);
    EXPECT_EQ(c.sourcePositionVariance.x, 10);
    EXPECT_EQ(c.sourcePositionVariance.y, 6);
    EXPECT_EQ(c.speed, 5);
    EXPECT_EQ(c.speedVariance, 2);
    EXPECT_DOUBLE_EQ(c.lifespan, 0.4);
    EXPECT_DOUBLE_EQ(c.lifespanVariance, 0.3);
    // Degrees in the file, radians in the program.
    EXPECT_DOUBLE_EQ(c.angle, PI / 2);
    // A full turn stays 2π: the variance is converted like any other angle and is not wrapped
    // round to 0.
    EXPECT_DOUBLE_EQ(c.angleVariance, 2 * PI);
    EXPECT_DOUBLE_EQ(c.rotationStart, PI / 4);
    EXPECT_DOUBLE_EQ(c.rotationEnd, PI);
    EXPECT_DOUBLE_EQ(c.rotationEndVariance, PI / 2);
    EXPECT_EQ(c.gravity.y, 40);
    EXPECT_EQ(c.radialAcceleration, -80);
    EXPECT_EQ(c.radialAccelerationVariance, 20);
    EXPECT_EQ(c.tangentialAcceleration, 15);
    EXPECT_EQ(c.tangentialAccelerationVariance, 30);
    EXPECT_DOUBLE_EQ(c.startColour.green, 0.85);
    EXPECT_DOUBLE_EQ(c.startColourVariance.red, 0.1);
    EXPECT_DOUBLE_EQ(c.endColour.alpha, 0);
    EXPECT_DOUBLE_EQ(c.endColourVariance.blue, 0.3);
    EXPECT_DOUBLE_EQ(c.endColourVariance.alpha, 0.4);
    EXPECT_EQ(c.maxParticles, 200);
    EXPECT_EQ(c.startSize, 16);
    EXPECT_EQ(c.startSizeVariance, 4);
    EXPECT_EQ(c.endSize, 4);
    // Named with a capital in the file: letter case does not matter.
    EXPECT_EQ(c.endSizeVariance, 2);
    // Only the sign is checked, so the exact negative number is free to change.
    EXPECT_LT(c.duration, 0);
    EXPECT_EQ(c.blend, BlendMode::ADD);
}

TEST(ParticleConfigTest, MissingSettingsKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    const ParticleConfig c = ParticleConfig::parse(config("<speed value='7'/><sparkle value='3'/>"));
    // Comparing with a default-constructed config rather than with literals lets the defaults
    // change without touching this test.
    const ParticleConfig defaults;
    EXPECT_EQ(c.speed, 7);
    EXPECT_EQ(c.maxParticles, defaults.maxParticles);
    EXPECT_EQ(c.lifespan, defaults.lifespan);
    EXPECT_EQ(c.duration, defaults.duration);
    EXPECT_EQ(c.blend, BlendMode::NORMAL);
}

TEST(ParticleConfigTest, BlendingFactorsPickAddedOrSeeThroughDrawing) {
    // In these pairs the destination decides: 1 gives ADD and 771 gives NORMAL, with either
    // source, 770 or 1.
    const struct {
        int source, destination;
        BlendMode blend;
    } cases[] = {{770, 1, BlendMode::ADD}, {1, 1, BlendMode::ADD}, {770, 771, BlendMode::NORMAL}, {1, 771, BlendMode::NORMAL}};
    for (const auto& c : cases) {
        const std::string xml = config("<blendFuncSource value='" + std::to_string(c.source) +
                                       "'/><blendFuncDestination value='" + std::to_string(c.destination) + "'/>");
        EXPECT_EQ(ParticleConfig::parse(xml).blend, c.blend) << c.source << ", " << c.destination;
    }
}

TEST(ParticleConfigTest, BrokenFilesAreRefusedWithWhatIsWrong) {
    // Each case names a piece of the message, not the whole of it. The huge values, such as 2e112,
    // do not fit an int, so they must be refused and printed as the doubles they are; converting
    // them first would be undefined behaviour. "3x" shows that a number followed by other
    // characters is refused instead of being read as 3.
    const struct {
        std::string xml;
        std::string says;
    } cases[] = {
        {"<particleEmitterConfig><speed value='1'>", "not XML"},
        {"<TextureAtlas/>", "root"},
        {config("<speed value='fast'/>"), "speed value is not a number: \"fast\""},
        {config("<speed value='3x'/>"), "not a number"},
        {config("<speed value='nan'/>"), "not a number"},
        {config("<speed value=''/>"), "not a number"},
        {config("<speed/>"), "speed has no value"},
        {config("<gravity x='1'/>"), "gravity has no y"},
        {config("<startColor red='1' green='1' blue='1'/>"), "startColor has no alpha"},
        {config("<maxParticles value='-1'/>"), "maxParticles must lie from 0 to 10000"},
        {config("<maxParticles value='1e9'/>"), "maxParticles"},
        {config("<emitterType value='1'/>"), "emitterType 1 is not supported"},
        {config("<emitterType value='2e112'/>"), "emitterType 2e+112 is not supported"},
        {config("<blendFuncSource value='0'/><blendFuncDestination value='0'/>"), "unsupported blending 0, 0"},
        {config("<blendFuncSource value='-1e300'/><blendFuncDestination value='0.5'/>"),
         "unsupported blending -1e+300, 0.5"},
    };
    for (const auto& c : cases) {
        // Only ParticleConfigError counts as a refusal: another exception type leaves the loop and
        // fails the test, and a parse that returns is recorded as a failure while the remaining
        // cases still run.
        try {
            (void)ParticleConfig::parse(c.xml);
            ADD_FAILURE() << "accepted " << c.xml;
        } catch (const ParticleConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}
