/*
 * Turns the XML text of a particle emitter into a ParticleConfig. parse() loads the document,
 * checks the root and lets a Reader copy one child element after another over the values the
 * config starts with. An absent element leaves its value alone, while a malformed number or an
 * unsupported setting throws ParticleConfigError, so no half-read config is returned. Angles are
 * degrees in the file and radians in the config.
 */
#include "platform/particles/ParticleConfig.h"

#include <pugixml.hpp>

#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

namespace platform::particles {

namespace {

constexpr const char* ROOT = "particleEmitterConfig";
// The blending factors of the file, as the usual graphics constants.
constexpr int FACTOR_ONE = 1;
constexpr int FACTOR_SOURCE_ALPHA = 770;
constexpr int FACTOR_ONE_MINUS_SOURCE_ALPHA = 771;
constexpr int GRAVITY_EMITTER = 0;

// Compares without regard to case, for the root and its child elements; attribute names must match
// exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

class Reader {
public:
    // The node is a handle into the document, which must outlive the Reader.
    explicit Reader(const pugi::xml_node& root) : _root(root) {}

    // Looks at direct children only. The first match wins, so a repeated element is ignored, and
    // the empty node returned for no match tests as false in the callers.
    pugi::xml_node find(std::string_view name) const {
        for (const pugi::xml_node child : _root.children())
            if (child.type() == pugi::node_element && sameName(child.name(), name)) return child;
        return {};
    }

    double number(const pugi::xml_node& node, const char* attribute, std::string_view element) const {
        const pugi::xml_attribute a = node.attribute(attribute);
        if (!a) throw ParticleConfigError(std::string(element) + " has no " + attribute);
        const std::string text = a.value();
        std::size_t used = 0;
        double v = 0;
        try {
            v = std::stod(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stod() stops at the first character it cannot use, so "12px" gives used = 2 against a
        // size of 4 and is refused. A value out of range, such as "1e999", throws and arrives here
        // with used = 0. "nan" and "inf" are read in full, so isfinite() has to refuse them.
        if (used == 0 || used != text.size() || !std::isfinite(v))
            throw ParticleConfigError(std::string(element) + " " + attribute + " is not a number: \"" + text + "\"");
        return v;
    }

    void value(std::string_view name, double& into) const {
        if (const pugi::xml_node node = find(name)) into = number(node, "value", name);
    }
    void point(std::string_view name, geom::Point& into) const {
        // Both coordinates are read before the assignment, so an element lacking one throws and
        // leaves `into` as it was.
        if (const pugi::xml_node node = find(name)) into = {number(node, "x", name), number(node, "y", name)};
    }
    void colour(std::string_view name, ParticleColour& into) const {
        if (const pugi::xml_node node = find(name))
            into = {number(node, "red", name), number(node, "green", name), number(node, "blue", name),
                    number(node, "alpha", name)};
    }
    void angle(std::string_view name, double& into) const {
        // The present value goes to degrees first, so that value() can replace it in the file's
        // unit or leave it, and the way back to radians is the same in both cases. A 90 in the
        // file ends as about 1.5708.
        double degrees = into * 180 / std::numbers::pi;
        value(name, degrees);
        into = radians(degrees);
    }

private:
    pugi::xml_node _root;
};

// A number of the file as a message shows it: a whole number without a fraction, and any value,
// however large, without a conversion that could overflow.
std::string shown(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

display::BlendMode blendOf(double source, double destination) {
    // Exact comparison of doubles works here because whole numbers of this size are held exactly;
    // 770.5 matches nothing and throws. Both accepted sources lead to the same mode, so the
    // destination alone chooses between ADD and NORMAL.
    const bool knownSource = source == FACTOR_SOURCE_ALPHA || source == FACTOR_ONE;
    if (knownSource && destination == FACTOR_ONE) return display::BlendMode::ADD;
    if (knownSource && destination == FACTOR_ONE_MINUS_SOURCE_ALPHA) return display::BlendMode::NORMAL;
    throw ParticleConfigError("unsupported blending " + shown(source) + ", " + shown(destination));
}

} // namespace

ParticleConfig ParticleConfig::parse(std::string_view xml) {
    pugi::xml_document document;
    // The size is passed because a string_view need not end in a zero byte.
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) throw ParticleConfigError(std::string("not XML: ") + parsed.description());
    const pugi::xml_node root = document.document_element();
    if (!sameName(root.name(), ROOT)) throw ParticleConfigError(std::string("the root is not ") + ROOT);
    const Reader in(root);

    ParticleConfig c;
    in.point("sourcePosition", c.sourcePosition);
    in.point("sourcePositionVariance", c.sourcePositionVariance);
    in.value("speed", c.speed);
    in.value("speedVariance", c.speedVariance);
    in.angle("angle", c.angle);
    in.angle("angleVariance", c.angleVariance);
    in.point("gravity", c.gravity);
    in.value("radialAcceleration", c.radialAcceleration);
    // Some element names differ from their fields by more than case, as here. A misspelt name
    // raises no error: the element counts as absent and the value stays as it was.
    in.value("radialAccelVariance", c.radialAccelerationVariance);
    in.value("tangentialAcceleration", c.tangentialAcceleration);
    in.value("tangentialAccelVariance", c.tangentialAccelerationVariance);
    in.value("particleLifeSpan", c.lifespan);
    in.value("particleLifespanVariance", c.lifespanVariance);
    // Read through a double because value() fills only doubles; the current count goes in first so
    // that it survives an absent element.
    double maxParticles = c.maxParticles;
    in.value("maxParticles", maxParticles);
    // Checked before the cast, since converting a double that does not fit an int is undefined.
    // NaN would pass both comparisons, but number() has already refused it. A fraction is cut off,
    // so 10.7 becomes 10.
    if (maxParticles < 0 || maxParticles > MAX_PARTICLES_LIMIT)
        throw ParticleConfigError("maxParticles must lie from 0 to " + std::to_string(MAX_PARTICLES_LIMIT));
    c.maxParticles = static_cast<int>(maxParticles);
    in.value("startParticleSize", c.startSize);
    in.value("startParticleSizeVariance", c.startSizeVariance);
    in.value("finishParticleSize", c.endSize);
    in.value("finishParticleSizeVariance", c.endSizeVariance);
    in.angle("rotationStart", c.rotationStart);
    in.angle("rotationStartVariance", c.rotationStartVariance);
    in.angle("rotationEnd", c.rotationEnd);
    in.angle("rotationEndVariance", c.rotationEndVariance);
    in.colour("startColor", c.startColour);
    in.colour("startColorVariance", c.startColourVariance);
    in.colour("finishColor", c.endColour);
    in.colour("finishColorVariance", c.endColourVariance);
    in.value("duration", c.duration);
    // A file without the element counts as type 0. Other types are refused instead of being read
    // as if they were gravity emitters.
    double emitterType = GRAVITY_EMITTER;
    in.value("emitterType", emitterType);
    if (emitterType != GRAVITY_EMITTER)
        throw ParticleConfigError("emitterType " + shown(emitterType) +
                                  " is not supported: only 0, particles under gravity");
    // With neither element present the pair is 770 and 771, which blendOf() maps to NORMAL. With
    // only one present, it is judged together with the default of the other.
    double source = FACTOR_SOURCE_ALPHA, destination = FACTOR_ONE_MINUS_SOURCE_ALPHA;
    in.value("blendFuncSource", source);
    in.value("blendFuncDestination", destination);
    c.blend = blendOf(source, destination);
    return c;
}

} // namespace platform::particles
