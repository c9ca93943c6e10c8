#pragma once

#include <string>

namespace artgen {

// Writes the two particle configurations, "particle.pex" (trails) and "pop.pex" (bursts), in
// the particle XML that the platform's particle reader documents (platform/particles/
// ParticleConfig.h). The game sets positions, sizes, colours, lifespans, counts, speeds and
// emission times itself; these files give everything else.
void writeParticleFiles(const std::string& dir);

} // namespace artgen
