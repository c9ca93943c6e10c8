/*
 * Turns a tab-separated list of sounds into mono float samples made from sines, swept tones,
 * plucked strings and filtered noise, and writes samples as WAV or Ogg Vorbis. The list's kind
 * picks between a table of effect recipes and a table of music styles, and the recipe column picks
 * the entry. The generators add into one buffer of fixed length, so layers mix by being called in
 * turn and whatever runs past its end is dropped. Levels are therefore only relative until the
 * finished mix is scaled to a set peak and faded at both ends.
 */
#include "Audio.h"

#include "Draw.h"
#include "ListFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

namespace artgen {

namespace {

constexpr double TAU = 6.283185307179586;

// MIDI note 69 is 440 Hz and 12 semitones double the frequency, so note 57 gives 220 Hz and note
// 81 gives 880 Hz.
double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Rounds down to whole samples. The length must not be negative, as a negative double has no
// defined conversion to size_t.
std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(seconds * SAMPLE_RATE); }

// Attack-decay envelope with an exponential tail.
double env(double t, double attack, double decay) {
    if (t < 0) {
        return 0;
    }
    // With an attack of 0 this branch is not taken, since t is at least 0 here, so nothing is
    // divided by zero.
    if (t < attack) {
        return t / attack;
    }
    // Starts at 1 where the attack ends, so the two parts join without a step, and is down to
    // about 0.37 after another decay seconds. It never quite reaches 0, which is why the
    // generators multiply in a closing ramp of their own.
    return std::exp(-(t - attack) / decay);
}

// Adds a tone with a few harmonics: brightness 0 is a sine, 1 is rich.
void addTone(Samples& out, double start, double dur, double hz, double amp, double brightness, double attack,
             double decay, double vibrato = 0) {
    // The buffer never grows: a start beyond its end adds nothing, and a tone that overruns it is
    // cut there.
    const std::size_t s0 = samplesFor(start);
    const std::size_t n = samplesFor(dur);
    double phase = 0;
    for (std::size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Vibrato is a fraction of the pitch, swinging 5.5 times a second: 0.003 moves the tone by
        // 0.3 % either way.
        const double f = hz * (1.0 + vibrato * std::sin(TAU * 5.5 * t));
        // The phase is summed sample by sample because the frequency changes; working it out as f
        // times t would make the wave jump whenever f moved.
        phase += TAU * f / SAMPLE_RATE;
        double v = std::sin(phase);
        // The harmonics come on top of the fundamental, so at brightness 1 the wave can peak above
        // amp. Scaling the finished mix evens that out.
        v += brightness * 0.5 * std::sin(2 * phase);
        v += brightness * 0.25 * std::sin(3 * phase);
        v += brightness * 0.12 * std::sin(4 * phase);
        // Release the last 10 ms so notes never click.
        const double tail = std::min(1.0, (dur - t) / 0.01);
        out[s0 + i] += static_cast<float>(amp * env(t, attack, decay) * v * std::max(0.0, tail));
    }
}

// A plucked string (Karplus-Strong), warm and short.
void addPluck(Samples& out, double start, double hz, double amp, double seconds, Rng& rng) {
    const std::size_t s0 = samplesFor(start);
    // The loop length sets the pitch and is a whole number of samples, so high notes are rounded:
    // at a rate of 44100, 440 Hz would give 100 samples, which sounds at 441 Hz. At least 2 are
    // kept so that there is a neighbour to average with.
    const int period = std::max(2, static_cast<int>(SAMPLE_RATE / hz));
    std::vector<double> buf(static_cast<std::size_t>(period));
    for (double& b : buf) {
        // The string starts as a burst of noise one period long; repeating it gives the pitch, and
        // the averaging below turns it into a tone.
        b = rng.range(-1, 1);
    }
    const std::size_t n = samplesFor(seconds);
    std::size_t idx = 0;
    for (std::size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        const std::size_t next = (idx + 1) % buf.size();
        const double v = buf[idx];
        // Averaging with the next sample wears down high harmonics faster than low ones, as in a
        // real string, and 0.996 makes the whole note die away. The old value was read into v
        // first, so the output is the sample before damping.
        buf[idx] = 0.996 * 0.5 * (buf[idx] + buf[next]);
        idx = next;
        // Ramps down over the last 20 ms. Since i stays below n, the time left is above 0 and the
        // ramp cannot turn negative.
        const double tail = std::min(1.0, (seconds - static_cast<double>(i) / SAMPLE_RATE) / 0.02);
        out[s0 + i] += static_cast<float>(amp * v * tail);
    }
}

// Filtered noise with an envelope; cutoff sweeps from lo to hi (0..1, one-pole filter).
void addNoise(Samples& out, double start, double dur, double amp, double cutoffFrom, double cutoffTo, double attack,
              double decay, Rng& rng) {
    const std::size_t s0 = samplesFor(start);
    const std::size_t n = samplesFor(dur);
    double lp = 0;
    for (std::size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The filter coefficient moves in a straight line over the noise's length. Near 1 the
        // noise passes almost unchanged and sounds like a hiss; near 0 only a quiet rumble is
        // left.
        const double k = cutoffFrom + (cutoffTo - cutoffFrom) * (t / dur);
        lp += k * (rng.range(-1, 1) - lp);
        const double tail = std::min(1.0, (dur - t) / 0.01);
        out[s0 + i] += static_cast<float>(amp * env(t, attack, decay) * lp * std::max(0.0, tail));
    }
}

// A pitch sweep (for thumps, zaps and swooshes).
void addSweep(Samples& out, double start, double dur, double hzFrom, double hzTo, double amp, double attack,
              double decay) {
    const std::size_t s0 = samplesFor(start);
    const std::size_t n = samplesFor(dur);
    double phase = 0;
    for (std::size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The pitch moves by equal ratios in equal times, which the ear hears as an even glide:
        // from 130 to 45 Hz the halfway point is about 76 Hz, not 87.5. Both ends must be above 0.
        const double f = hzFrom * std::pow(hzTo / hzFrom, t / dur);
        phase += TAU * f / SAMPLE_RATE;
        const double tail = std::min(1.0, (dur - t) / 0.01);
        out[s0 + i] += static_cast<float>(amp * env(t, attack, decay) * std::sin(phase) * std::max(0.0, tail));
    }
}

// Scales the loudest sample, of either sign, to exactly peak. Quiet mixes are raised as well as
// loud ones lowered, so an amplitude in a recipe matters only in relation to the others in it.
void normalise(Samples& s, double peak) {
    float m = 0;
    for (float v : s) {
        m = std::max(m, std::fabs(v));
    }
    // A silent buffer stays as it is; scaling it would divide by zero.
    if (m <= 0) {
        return;
    }
    const float k = static_cast<float>(peak / m);
    for (float& v : s) {
        v *= k;
    }
}

// Short fade at both ends against clicks.
void fadeEnds(Samples& s, double seconds) {
    // At most half the buffer, so the two ramps never overlap on a very short sound. An empty
    // buffer gives n = 0 and skips the loop with its division.
    const std::size_t n = std::min(s.size() / 2, samplesFor(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        // Begins at 0, so the very first and very last samples become exactly 0.
        const float k = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

using Recipe = std::function<void(Samples&, const SoundSpec&, Rng&)>;

// The pentatonic steps the streak sounds climb: each extra card in a streak sounds higher.
const int STREAK_STEPS[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};

// Reads the number after the last underscore: "streak_7" gives 7. A name without an underscore, or
// with no positive number after it, counts as 1.
int streakOf(const std::string& name) {
    const auto pos = name.rfind('_');
    return pos == std::string::npos ? 1 : std::max(1, std::atoi(name.c_str() + pos + 1));
}

// --- Music ---------------------------------------------------------------------------------

struct Style {
    // The style table fills these fields by position, so their order must match its rows. A bar is
    // taken as four beats.
    double bpm;
    int root;                  // MIDI note of the key
    // Must not be empty: the bar number is taken modulo its size to repeat the progression.
    std::vector<int> chords;   // scale degrees (semitones from root) of each bar's chord root
    // Picks both the third of the chords (3 or 4 semitones) and the five-note scale of the melody.
    bool minor;
    double pluckLevel;         // plucked melody
    double padLevel;           // sustained chord pad
    double drumLevel;          // kick and hat
    double bassLevel;
    double brightness;         // pad timbre
};

// Lays pad, bass, drums and melody over each other bar by bar. Hats and melody draw from the same
// rng in turn, so adding or removing a draw in one changes the random notes that follow in the
// other.
void renderMusic(Samples& out, const Style& st, Rng& rng) {
    const double beat = 60.0 / st.bpm;
    const double bar = 4 * beat;
    const double total = static_cast<double>(out.size()) / SAMPLE_RATE;
    // Only whole bars are played: at 96 bpm a bar lasts 2.5 s, so 31 s holds 12 bars and the last
    // second has just the ends of ringing notes. A length under one bar gives silence.
    const int bars = static_cast<int>(total / bar);
    const int third = st.minor ? 3 : 4;
    const std::vector<int> scale = st.minor ? std::vector<int>{0, 3, 5, 7, 10} : std::vector<int>{0, 2, 4, 7, 9};
    // Kept outside the bar loop so the walk carries on across bar lines instead of starting
    // afresh.
    int melodyIndex = 2;
    for (int b = 0; b < bars; ++b) {
        const double t0 = b * bar;
        // For "orange", root 57 with chords 0, 5, 7, 3 gives 57, 62, 64, 60, then starts over at
        // the fifth bar.
        const int chordRoot = st.root + st.chords[static_cast<std::size_t>(b) % st.chords.size()];
        // Pad: a soft triad held over the bar.
        for (int iv : {0, third, 7}) {
            // The pad swells for 30 % of the bar and is still at nearly half its level when the
            // bar ends. The extra 0.05 s lets its release overlap the next chord's slow start.
            addTone(out, t0, bar + 0.05, noteHz(chordRoot + iv), st.padLevel, st.brightness, bar * 0.3, bar * 0.9,
                    0.003);
        }
        // Bass on beats 1 and 3.
        addTone(out, t0, beat * 1.8, noteHz(chordRoot - 12), st.bassLevel, 0.6, 0.01, beat * 0.8);
        // The second bass note is the fifth above the first, and a little quieter.
        addTone(out, t0 + 2 * beat, beat * 1.8, noteHz(chordRoot - 12 + 7), st.bassLevel * 0.8, 0.6, 0.01,
                beat * 0.8);
        // Drums: kick on the beats, hats between.
        if (st.drumLevel > 0) {
            for (int k = 0; k < 4; ++k) {
                addSweep(out, t0 + k * beat, 0.25, 130, 45, st.drumLevel, 0.002, 0.08);
                // Each hat falls half a beat after its kick; equal cutoffs keep its tone constant.
                addNoise(out, t0 + k * beat + beat / 2, 0.06, st.drumLevel * 0.35, 0.9, 0.9, 0.001, 0.02, rng);
            }
        }
        // Melody: a random walk over the scale, eighth notes with rests.
        if (st.pluckLevel > 0) {
            for (int e = 0; e < 8; ++e) {
                // A rest leaves melodyIndex alone, so the next note steps on from the last one
                // heard.
                if (rng.uniform() < 0.3) {
                    continue;
                }
                // The index is held to 0..9, two octaves of the five-note scale, so the lookup
                // below stays in range.
                melodyIndex = std::clamp(melodyIndex + rng.below(5) - 2, 0, 9);
                // Index 7 in a minor style is scale[2] + 12 = 17 semitones, which with root 57 and
                // the octave added below plays note 86.
                const int deg = scale[static_cast<std::size_t>(melodyIndex % 5)] + 12 * (melodyIndex / 5);
                addPluck(out, t0 + e * beat / 2, noteHz(st.root + 12 + deg), st.pluckLevel, beat * 1.5, rng);
            }
        }
    }
}

// Built once on the first call and shared afterwards. The keys are the names the list's recipe
// column uses for loops and music. A drum level of 0 leaves the drums out altogether.
const std::map<std::string, Style>& musicStyles() {
    static const std::map<std::string, Style> styles = {
        {"orange", {96, 57, {0, 5, 7, 3}, true, 0.35, 0.10, 0.25, 0.30, 0.4}},
        {"battle", {132, 50, {0, 0, 8, 10}, true, 0.30, 0.12, 0.40, 0.40, 0.8}},
        {"sanctuary", {72, 52, {0, 8, 3, 10}, true, 0.30, 0.14, 0.00, 0.25, 0.2}},
        {"epic", {110, 48, {0, 8, 5, 7}, true, 0.25, 0.14, 0.35, 0.40, 0.7}},
        {"trailer", {120, 55, {0, 3, 8, 7}, true, 0.20, 0.16, 0.45, 0.45, 0.9}},
        {"puzzle", {100, 60, {0, 9, 5, 7}, false, 0.40, 0.08, 0.15, 0.25, 0.3}},
        {"intro", {84, 62, {0, 7, 9, 5}, false, 0.35, 0.10, 0.00, 0.22, 0.3}},
    };
    return styles;
}

// --- Effects ---------------------------------------------------------------------------------

const std::map<std::string, Recipe>& recipes() {
    // Many recipes place notes at fixed times whatever the listed length is, so the list must give
    // enough seconds for them: "win" needs 1.56 s for its last chord to ring out.
    static const std::map<std::string, Recipe> map = {
        {"swoosh", [](Samples& o, const SoundSpec& s, Rng& r) { addNoise(o, 0, s.seconds, 0.8, 0.05, 0.5, 0.05, 0.1, r); }},
        {"negative", [](Samples& o, const SoundSpec&, Rng&) {
             addTone(o, 0, 0.14, 220, 0.5, 0.9, 0.005, 0.1);
             addTone(o, 0.12, 0.2, 165, 0.5, 0.9, 0.005, 0.12);
         }},
        {"missed", [](Samples& o, const SoundSpec&, Rng&) {
             addSweep(o, 0, 0.3, 392, 330, 0.5, 0.01, 0.2);
             // Starts at the 330 Hz where the first glide ended, so the two are heard as one
             // falling line.
             addSweep(o, 0.3, 0.45, 330, 247, 0.5, 0.01, 0.3);
         }},
        {"win", [](Samples& o, const SoundSpec&, Rng&) {
             const int notes[] = {60, 64, 67, 72};
             for (int i = 0; i < 4; ++i) {
                 addTone(o, i * 0.14, 0.5, noteHz(notes[i]), 0.35, 0.7, 0.01, 0.25);
             }
             for (int iv : {0, 4, 7, 12}) {
                 // 0.56 s is four steps of 0.14, so the chord lands where a fifth note of the run
                 // would fall.
                 addTone(o, 0.56, 1.0, noteHz(60 + iv), 0.25, 0.6, 0.02, 0.5, 0.004);
             }
         }},
        {"magic", [](Samples& o, const SoundSpec& s, Rng& r) {
             for (int i = 0; i < 10; ++i) {
                 addTone(o, i * 0.05, 0.4, noteHz(76 + 2 * i + r.below(2)), 0.2, 0.2, 0.005, 0.15);
             }
             addNoise(o, 0, s.seconds, 0.1, 0.6, 0.9, 0.1, 0.3, r);
         }},
        {"lightning", [](Samples& o, const SoundSpec& s, Rng& r) {
             addNoise(o, 0, 0.15, 1.0, 0.9, 0.7, 0.001, 0.05, r);
             // After the bright crack comes the rumble: a low cutoff that sinks further while the
             // sound fades.
             addNoise(o, 0.05, s.seconds - 0.05, 0.9, 0.08, 0.02, 0.05, 0.4, r);
             addSweep(o, 0.05, 0.8, 80, 35, 0.5, 0.02, 0.35);
         }},
        {"tornado", [](Samples& o, const SoundSpec& s, Rng& r) {
             addNoise(o, 0, s.seconds, 0.9, 0.02, 0.25, s.seconds * 0.4, s.seconds * 0.5, r);
             addSweep(o, 0, s.seconds, 200, 600, 0.12, s.seconds * 0.4, s.seconds * 0.5);
         }},
        {"reveal", [](Samples& o, const SoundSpec&, Rng&) {
             addTone(o, 0, 0.5, noteHz(79), 0.35, 0.3, 0.005, 0.2);
             addTone(o, 0.08, 0.5, noteHz(86), 0.3, 0.3, 0.005, 0.2);
         }},
        {"levelup", [](Samples& o, const SoundSpec&, Rng&) {
             const int notes[] = {67, 71, 74, 79, 83};
             for (int i = 0; i < 5; ++i) {
                 addTone(o, i * 0.08, 0.6, noteHz(notes[i]), 0.3, 0.4, 0.005, 0.25);
             }
         }},
        {"shot", [](Samples& o, const SoundSpec& s, Rng& r) {
             addNoise(o, 0, s.seconds, 1.0, 0.95, 0.3, 0.001, 0.06, r);
             addSweep(o, 0, 0.2, 160, 50, 0.7, 0.001, 0.06);
         }},
        {"fullcrate", [](Samples& o, const SoundSpec&, Rng& r) {
             addSweep(o, 0, 0.18, 150, 90, 0.6, 0.002, 0.06);
             addNoise(o, 0, 0.12, 0.4, 0.3, 0.1, 0.002, 0.05, r);
             for (int i = 0; i < 6; ++i) {
                 // The three pitches 81, 85 and 89 are played twice over, 0.06 s apart.
                 addTone(o, 0.15 + i * 0.06, 0.5, noteHz(81 + (i % 3) * 4), 0.22, 0.3, 0.003, 0.18);
             }
         }},
        {"emptycrate", [](Samples& o, const SoundSpec& s, Rng& r) {
             addSweep(o, 0, 0.2, 140, 80, 0.7, 0.002, 0.07);
             addNoise(o, 0, 0.1, 0.4, 0.3, 0.1, 0.002, 0.05, r);
             // Fills what is left after the first 0.2 s, so the listed length must be longer than
             // that. The wide vibrato swings the 180 Hz tone between about 166 and 194 Hz.
             addTone(o, 0.2, s.seconds - 0.2, 180, 0.18, 1.0, 0.05, 0.4, 0.08); // flies
         }},
        {"purchase", [](Samples& o, const SoundSpec&, Rng& r) {
             addNoise(o, 0, 0.08, 0.5, 0.9, 0.9, 0.001, 0.03, r);
             addTone(o, 0.06, 0.5, noteHz(88), 0.35, 0.2, 0.002, 0.2);
             addTone(o, 0.14, 0.45, noteHz(93), 0.3, 0.2, 0.002, 0.2);
         }},
        {"pack", [](Samples& o, const SoundSpec& s, Rng& r) {
             addSweep(o, 0, s.seconds, 180, 320, 0.6, 0.003, 0.07);
             addNoise(o, 0, 0.08, 0.35, 0.4, 0.2, 0.002, 0.03, r);
         }},
        {"unpack", [](Samples& o, const SoundSpec& s, Rng& r) {
             addSweep(o, 0, s.seconds, 320, 160, 0.6, 0.003, 0.07);
             addNoise(o, 0, 0.08, 0.35, 0.4, 0.2, 0.002, 0.03, r);
         }},
        {"achievement", [](Samples& o, const SoundSpec&, Rng&) {
             for (int iv : {0, 4, 7}) {
                 addTone(o, 0, 0.25, noteHz(67 + iv), 0.25, 0.7, 0.005, 0.12);
             }
             for (int iv : {0, 4, 7, 12}) {
                 addTone(o, 0.22, 0.95, noteHz(72 + iv), 0.22, 0.6, 0.01, 0.45, 0.004);
             }
         }},
        {"tick", [](Samples& o, const SoundSpec&, Rng&) { addTone(o, 0, 0.05, 1800, 0.4, 0.3, 0.001, 0.012); }},
        {"click", [](Samples& o, const SoundSpec&, Rng& r) {
             addSweep(o, 0, 0.1, 900, 500, 0.5, 0.001, 0.025);
             addNoise(o, 0, 0.03, 0.3, 0.6, 0.6, 0.001, 0.01, r);
         }},
        {"streak", [](Samples& o, const SoundSpec& s, Rng& r) {
             // Longer streaks stay at the top step: index 10 is the last entry of the table.
             // "streak_3" takes step 7, so the pluck plays note 74 and the tone note 86, an octave
             // above.
             const int step = STREAK_STEPS[std::min(10, streakOf(s.name))];
             addPluck(o, 0, noteHz(67 + step), 0.6, s.seconds, r);
             addTone(o, 0, s.seconds, noteHz(79 + step), 0.15, 0.1, 0.003, 0.15);
         }},
        {"positive", [](Samples& o, const SoundSpec&, Rng&) {
             for (int iv : {0, 4, 7, 12}) {
                 // The interval also sets the delay, so the chord is strummed upwards: its notes
                 // start at 0, 0.048, 0.084 and 0.144 s.
                 addTone(o, iv * 0.012, 0.5, noteHz(84 + iv), 0.25, 0.3, 0.003, 0.2);
             }
         }},
    };
    return map;
}

} // namespace

// One bad row throws and no list is returned. Recipe names are not checked here but in synthesise,
// when the sound is made.
std::vector<SoundSpec> loadSounds(const std::string& path) {
    std::vector<SoundSpec> sounds;
    readTabbedList(path, "sound list", [&](int lineNo, const std::string& where, const std::vector<std::string>& f) {
        if (f.size() != 5) {
            throw std::runtime_error(where + ": expected 5 tab-separated fields");
        }
        SoundSpec s;
        s.name = f[0];
        s.kind = f[1];
        // Text that is not a number becomes 0 and is turned down by the length check below.
        s.seconds = std::atof(f[2].c_str());
        s.recipe = f[3];
        s.description = f[4];
        // Kept so that synthesise can name the row when its recipe is unknown.
        s.line = lineNo;
        if (s.kind != "effect" && s.kind != "loop" && s.kind != "music") {
            throw std::runtime_error(where + ": unknown kind '" + s.kind + "'");
        }
        if (s.seconds <= 0 || s.seconds > 120) {
            throw std::runtime_error(where + ": length must be between 0 and 120 s");
        }
        sounds.push_back(s);
    });
    return sounds;
}

// Each kind other than "effect" is rendered as music, so "loop" and "music" take the same path and
// look up the same styles.
Samples synthesise(const SoundSpec& spec) {
    // Must start as zeros, since the generators add to what is there. Its size fixes the length of
    // the sound.
    Samples out(samplesFor(spec.seconds), 0.0f);
    // Seeding from the name gives a sound the same random numbers on each run, wherever it stands
    // in the list; renaming it changes its noise and melody.
    Rng rng(hashText(spec.name));
    if (spec.kind == "effect") {
        const auto it = recipes().find(spec.recipe);
        if (it == recipes().end()) {
            throw std::runtime_error("sound list line " + std::to_string(spec.line) + ": unknown recipe '" +
                                     spec.recipe + "'");
        }
        it->second(out, spec, rng);
        normalise(out, 0.85);
        // Kept to 3 ms because many effects have attacks of only a few milliseconds, which a
        // longer fade would blunt.
        fadeEnds(out, 0.003);
    } else {
        const auto it = musicStyles().find(spec.recipe);
        if (it == musicStyles().end()) {
            throw std::runtime_error("sound list line " + std::to_string(spec.line) + ": unknown music style '" +
                                     spec.recipe + "'");
        }
        renderMusic(out, it->second, rng);
        normalise(out, 0.8);
        // Both ends reach 0, so a repeated loop joins without a jump in the wave.
        fadeEnds(out, 0.02);
    }
    return out;
}

void writeWav(const std::string& path, const Samples& samples) {
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes lowest first by shifting, as WAV requires, whatever the byte order of the
    // machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(SAMPLE_RATE);
    // Bytes per second, then bytes per sample frame and bits per sample; all three follow from
    // 16-bit mono and must change together.
    u32(SAMPLE_RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float v : samples) {
        // Clamping first keeps the result within 16 bits. 1 becomes 32767 and -1 becomes -32767.
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<std::uint16_t>(s));
    }
    // A stream stays failed once it has failed, so this one check also covers a file that could
    // not be opened.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Feeds the samples through libvorbis in chunks and writes each Ogg page as soon as it is
// complete.
void writeOgg(const std::string& path, const Samples& samples) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path);
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, SAMPLE_RATE, 0.2f) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(file);
        throw std::runtime_error("vorbis encoder refused the settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "velloran artgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x56454C4C); // fixed serial: identical files run after run
    ogg_packet header, headerComm, headerCode;
    // A Vorbis stream must begin with these three packets in this order, before any audio.
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComm);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page og;
    // Flushing forces the headers out even though they do not fill a page, so the audio starts on
    // a page of its own as the format demands.
    while (ogg_stream_flush(&os, &og) != 0) {
        std::fwrite(og.header, 1, static_cast<std::size_t>(og.header_len), file);
        std::fwrite(og.body, 1, static_cast<std::size_t>(og.body_len), file);
    }
    const std::size_t chunk = 4096;
    std::size_t pos = 0;
    bool eos = false;
    while (!eos) {
        const std::size_t n = std::min(chunk, samples.size() - pos);
        if (n == 0) {
            // A count of 0 tells the encoder that the input has ended. It then releases its last
            // blocks and marks the final packet, which is what ends the outer loop. An empty
            // buffer comes here at once.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            // The encoder lends the buffer to be filled, and the next call reports how much was
            // used. There is one channel, so only buffer[0] exists.
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy(samples.begin() + static_cast<long>(pos), samples.begin() + static_cast<long>(pos + n), buffer[0]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is asked for here because the blocks go through the bitrate manager, which
            // hands them out below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                // Gives a page only once enough data has gathered or the stream ends; until then
                // packets wait in os for a later round.
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    std::fwrite(og.header, 1, static_cast<std::size_t>(og.header_len), file);
                    std::fwrite(og.body, 1, static_cast<std::size_t>(og.body_len), file);
                    if (ogg_page_eos(&og) != 0) {
                        eos = true;
                    }
                }
            }
        }
    }
    // The block goes before the encoder state it belongs to, and vi last because that state points
    // to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Closing writes out what is still buffered, so a failure here means that the file is
    // incomplete.
    if (std::fclose(file) != 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace artgen
