#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

constexpr int SAMPLE_RATE = 22050;

// Mono samples in [-1, 1] at SAMPLE_RATE.
using Samples = std::vector<float>;

// One sound of tools/art/sounds.tsv.
struct SoundSpec {
    std::string name;        // the name the sound player uses
    std::string kind;        // "effect" (WAV under sounds/), "loop" (OGG under sounds/), "music" (OGG under music/)
    double seconds = 0;      // length
    std::string recipe;      // synthesis recipe
    std::string description; // what it sounds like
    int line = 0;
};

std::vector<SoundSpec> loadSounds(const std::string& path);

// Synthesises the sound of a recipe; throws for an unknown recipe.
Samples synthesise(const SoundSpec& spec);

void writeWav(const std::string& path, const Samples& samples);
// Ogg Vorbis, mono, fixed stream serial so that the file is the same on every run.
void writeOgg(const std::string& path, const Samples& samples);

} // namespace artgen
