/*
 * Writes two fixed particle setups as XML files. writeParticleFiles holds the numbers as two
 * Emitter values and passes them to write, which puts out the elements with the help of colour and
 * value. The folder must already exist, because opening an output stream creates the file but no
 * directories.
 */
#include "Particles.h"

#include <fstream>
#include <stdexcept>

namespace artgen {

namespace {

// The two setups fill this by position, so a member added or moved here shifts the numbers in
// trail and pop unless they change with it. Many settings come as a base and a variance, the
// spread around it.
struct Emitter {
    double speed, speedVariance;
    double life, lifeVariance;
    double angle, angleVariance; // degrees
    double gravityX, gravityY;
    double radialAccel, radialAccelVariance;
    double tangentialAccel, tangentialAccelVariance;
    int maxParticles;
    double startSize, startSizeVariance, endSize, endSizeVariance;
    double duration;             // -1: emits until stopped
    double rotationStart, rotationStartVariance, rotationEnd, rotationEndVariance;
    int blendSource, blendDestination;
    double startColour[4], startColourVariance[4], endColour[4], endColourVariance[4];
};

void colour(std::ofstream& out, const char* tag, const double c[4]) {
    out << "  <" << tag << " red=\"" << c[0] << "\" green=\"" << c[1] << "\" blue=\"" << c[2] << "\" alpha=\"" << c[3]
        << "\"/>\n";
}

// Whole numbers pass through here as well: maxParticles becomes a double and still prints without
// a decimal point, 200 as 200.
void value(std::ofstream& out, const char* tag, double v) { out << "  <" << tag << " value=\"" << v << "\"/>\n"; }

void write(const std::string& path, const Emitter& e) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<particleEmitterConfig>\n";
    out << "  <texture name=\"texture.png\"/>\n";
    out << "  <sourcePosition x=\"0\" y=\"0\"/>\n";
    out << "  <sourcePositionVariance x=\"10\" y=\"10\"/>\n";
    value(out, "speed", e.speed);
    value(out, "speedVariance", e.speedVariance);
    value(out, "particleLifeSpan", e.life);
    value(out, "particleLifespanVariance", e.lifeVariance);
    value(out, "angle", e.angle);
    value(out, "angleVariance", e.angleVariance);
    out << "  <gravity x=\"" << e.gravityX << "\" y=\"" << e.gravityY << "\"/>\n";
    value(out, "radialAcceleration", e.radialAccel);
    value(out, "radialAccelVariance", e.radialAccelVariance);
    value(out, "tangentialAcceleration", e.tangentialAccel);
    value(out, "tangentialAccelVariance", e.tangentialAccelVariance);
    colour(out, "startColor", e.startColour);
    colour(out, "startColorVariance", e.startColourVariance);
    colour(out, "finishColor", e.endColour);
    colour(out, "finishColorVariance", e.endColourVariance);
    value(out, "maxParticles", e.maxParticles);
    value(out, "startParticleSize", e.startSize);
    value(out, "startParticleSizeVariance", e.startSizeVariance);
    value(out, "finishParticleSize", e.endSize);
    // The element names mix their capitals, as here and in particleLifeSpan beside
    // particleLifespanVariance. XML names are case sensitive, so evening them out would give the
    // reader different elements.
    value(out, "FinishParticleSizeVariance", e.endSizeVariance);
    value(out, "duration", e.duration);
    value(out, "emitterType", 0); // particles under gravity, the only kind the game reads
    value(out, "blendFuncSource", e.blendSource);
    value(out, "blendFuncDestination", e.blendDestination);
    value(out, "rotationStart", e.rotationStart);
    value(out, "rotationStartVariance", e.rotationStartVariance);
    value(out, "rotationEnd", e.rotationEnd);
    value(out, "rotationEndVariance", e.rotationEndVariance);
    out << "</particleEmitterConfig>\n";
    // A failed open leaves the stream failed through the writes above, so this test at the end
    // reports it.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

void writeParticleFiles(const std::string& dir) {
    // Additive blending (source alpha, one) makes overlapping sparks glow. The particle picture
    // is a round glow, so the particles do not turn: turning would change nothing on screen and
    // would keep the software renderer off its quick road for upright particles.
    const Emitter trail = {5, 2, 0.4, 0.3, 90, 360, 0, 40, 0, 0, 0, 0, 200, 16, 4, 4, 2, -1, 0, 0, 0, 0,
                           770, 1,
                           {1, 0.85, 0.3, 1}, {0.1, 0.1, 0.1, 0}, {1, 0.4, 0.1, 0}, {0.1, 0.1, 0.1, 0}};
    // The burst is sixty times as fast as the trail (300 against 5) and emits for 0.1 seconds
    // instead of until stopped. The negative radial acceleration pulls its sparks back towards the
    // source, and alpha falls from 1 to 0, so they fade out.
    const Emitter pop = {300, 60, 0.3, 0.3, 270, 360, 0, 200, -80, 20, 0, 30, 150, 24, 8, 4, 2, 0.1, 0, 0, 0, 0,
                         770, 1,
                         {1, 1, 1, 1}, {0.1, 0.1, 0.1, 0}, {1, 1, 1, 0}, {0.1, 0.1, 0.1, 0}};
    write(dir + "/particle.pex", trail);
    write(dir + "/pop.pex", pop);
}

} // namespace artgen
