// Zone music: one synthesised loop per zone (about half a minute, mono Ogg
// Vorbis under bgm/), each with its own scale, tempo, instruments and rhythm.
#include "generator.h"

#include "canvas.h"
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

const float kTwoPi = 6.2831853f;

// One loop's recipe; compose reads every field, and path both names the output file and seeds the
// random generator, so each track comes out the same on every run.
struct Track {
    const char* path;
    float bpm;
    int rootMidi;            // key
    std::vector<int> scale;  // semitone steps of the mode
    std::vector<int> chords; // scale degrees of the bar roots
    Wave lead;
    float leadLevel;
    float density; // chance of a lead note per eighth
    float padLevel;
    bool drums;
    bool march; // snare on 2 and 4
    float drip; // chance per beat of a high drop (caves)
    float seconds;
};

// Standard MIDI tuning: note 69 is 440 Hz and each 12 steps double the frequency, so 60 gives
// about 261.6 Hz.
float midiHz(float m) { return 440.0f * std::pow(2.0f, (m - 69) / 12.0f); }

int degreeMidi(const Track& t, int degree)
{
    int n = static_cast<int>(t.scale.size());
    // Floor division, so negative degrees drop an octave: with 7 steps, degree -1 gives oct -1 and
    // d 6, and degree 9 gives oct 1 and d 2.
    int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    int d = degree - oct * n;
    return t.rootMidi + 12 * oct + t.scale[static_cast<std::size_t>(d)];
}

// Adds a note to the mix: oscillator with attack/decay envelope.
void note(std::vector<float>& mix, float start, float dur, float hz, Wave w, float level, float attack, float release)
{
    // The length covers the held part plus the release tail; the loop stops at the buffer end, so
    // late notes are cut short rather than overrunning.
    int s0 = static_cast<int>(start * kSampleRate), n = static_cast<int>((dur + release) * kSampleRate);
    float phase = 0;
    for (int i = 0; i < n && s0 + i < static_cast<int>(mix.size()); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        // Rises linearly to 1 over attack, sags to 0.7 by dur, then falls from 0.7 to 0 over
        // release; both pieces meet at 0.7 at t = dur, so there is no click.
        float env = t < attack ? t / attack
            : t < dur          ? 1.0f - 0.3f * (t - attack) / std::max(0.001f, dur - attack)
                               : 0.7f * (1 - (t - dur) / release);
        // Phase is wrapped into [0, 1) as the oscillator's input.
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        mix[static_cast<std::size_t>(s0 + i)] += level * std::max(0.0f, env) * oscillator(w, phase);
    }
}

void drum(std::vector<float>& mix, float start, int kind, float level, Rng& rng)
{
    int s0 = static_cast<int>(start * kSampleRate);
    // Lengths: kick 200 ms, snare 125 ms, hat 40 ms.
    int n = kind == 0 ? kSampleRate / 5 : kind == 1 ? kSampleRate / 8 : kSampleRate / 25;
    float phase = 0, lp = 0;
    for (int i = 0; i < n && s0 + i < static_cast<int>(mix.size()); ++i) {
        float t = static_cast<float>(i) / kSampleRate, u = static_cast<float>(i) / n;
        float v;
        if (kind == 0) { // kick: falling sine
            // The pitch sweeps from 150 Hz down to 40 Hz as u goes from 0 to 1.
            phase += (110 * (1 - u) + 40) / kSampleRate;
            v = std::sin(kTwoPi * phase) * (1 - u);
        } else { // snare (1) or hat (2): noise
            float nz = rng.unit() * 2 - 1;
            // A one-pole low-pass on white noise: the snare keeps the low-passed signal, and the
            // hat keeps the noise minus it, a high-passed hiss.
            lp += (nz - lp) * (kind == 1 ? 0.5f : 0.95f);
            v = (kind == 1 ? lp : nz - lp) * std::pow(1 - u, 2.0f);
        }
        (void)t;
        mix[static_cast<std::size_t>(s0 + i)] += level * v;
    }
}

std::vector<float> compose(const Track& t)
{
    Rng rng(t.path);
    float beat = 60.0f / t.bpm, bar = 4 * beat;
    // The bar count is at least 4, then trimmed to a whole number of chord cycles; for example,
    // mountain at 88 bpm has 2.73 s bars, and 32 s gives 11 bars, trimmed to 8, which is 21.8 s.
    int bars = std::max(4, static_cast<int>(t.seconds / bar));
    bars -= bars % static_cast<int>(t.chords.size());
    float length = bars * bar;
    // One extra second past the loop length holds release tails until the fade below silences
    // them.
    std::vector<float> mix(static_cast<std::size_t>((length + 1.0f) * kSampleRate), 0.0f);

    // The lead starts on degree 7, the root one octave up.
    int prev = 7;
    for (int b = 0; b < bars; ++b) {
        int chord = t.chords[static_cast<std::size_t>(b) % t.chords.size()];
        float t0 = b * bar;
        // Pad: triad of the bar's degree, two octaves of warmth.
        for (int k : {0, 2, 4})
            for (float detune : {1.0f, 1.004f})
                note(mix, t0, bar * 0.95f, midiHz(static_cast<float>(degreeMidi(t, chord + k))) * detune,
                    Wave::Triangle, t.padLevel * 0.5f, bar * 0.25f, 0.3f);
        // Bass on the beats (root, fifth).
        for (int q = 0; q < 4; ++q) {
            // The third beat plays the chord's fifth; the -24 puts the bass two octaves below the
            // pad.
            int d = q == 2 ? chord + 4 : chord;
            note(mix, t0 + q * beat, beat * 0.8f, midiHz(static_cast<float>(degreeMidi(t, d) - 24)), Wave::Sine, 0.35f,
                0.01f, 0.05f);
        }
        // Lead: a walk over the scale that leans toward chord tones; the last bar
        // of each phrase settles on the chord root.
        for (int e = 0; e < 8; ++e) {
            // Each eighth sounds with probability density, so 0.2 leaves most eighths empty.
            if (rng.unit() > t.density)
                continue;
            int step = rng.below(5) - 2;
            // The target is an octave above the bar's degree plus an even offset, so it falls on a
            // chord tone.
            int target = chord + 7 + (rng.below(3) * 2);
            int d = prev + step;
            if (rng.unit() < 0.35f)
                d = target;
            // The clamp keeps the walk within degrees 3 to 15, around the octave above the root.
            d = std::clamp(d, 3, 15);
            // This runs after the clamp, so the phrase ending always lands on the chord degree an
            // octave up.
            if (b % 4 == 3 && e >= 6)
                d = chord + 7;
            prev = d;
            // About 30% of notes last a quarter note, so they may overlap the next eighth.
            float len = beat * (rng.unit() < 0.3f ? 1.0f : 0.5f);
            note(mix, t0 + e * beat / 2, len * 0.9f, midiHz(static_cast<float>(degreeMidi(t, d))), t.lead, t.leadLevel,
                0.01f, 0.12f);
        }
        if (t.drums)
            for (int q = 0; q < 4; ++q) {
                // The kick falls on beats 1 and 3, or only on beat 1 when march hands beats 2 and
                // 4 to the snare.
                if (q == 0 || (q == 2 && !t.march))
                    drum(mix, t0 + q * beat, 0, 0.5f, rng);
                if (t.march && (q == 1 || q == 3))
                    drum(mix, t0 + q * beat, 1, 0.3f, rng);
                drum(mix, t0 + q * beat + beat / 2, 2, 0.12f, rng);
            }
        // Each beat may get one short, high sine drop at a random point in the beat, about three
        // octaves above the root.
        for (int q = 0; q < 4; ++q)
            if (rng.unit() < t.drip)
                note(mix, t0 + q * beat + rng.range(0, beat), 0.06f,
                    midiHz(static_cast<float>(degreeMidi(t, 21 + rng.below(5)))), Wave::Sine, 0.25f, 0.002f, 0.25f);
    }
    // Fade the very end so the restart is seamless enough.
    for (std::size_t i = 0; i < mix.size(); ++i) {
        float tt = static_cast<float>(i) / kSampleRate;
        // The gain falls linearly from 1 at length - 0.5 to 0 at length + 0.5, so the loop point
        // sits at half volume.
        if (tt > length - 0.5f)
            mix[i] *= std::max(0.0f, (length + 0.5f - tt) / 1.0f);
    }
    float peak = 0;
    for (float v : mix)
        peak = std::max(peak, std::fabs(v));
    // The mix is scaled so its peak is 0.7; a silent mix is left as it is, which avoids a division
    // by zero.
    if (peak > 0)
        for (float& v : mix)
            v *= 0.7f / peak;
    return mix;
}

} // namespace

void makeMusic(const std::string& root)
{
    const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11}, minor = {0, 2, 3, 5, 7, 8, 10},
                           dorian = {0, 2, 3, 5, 7, 9, 10}, lydian = {0, 2, 4, 6, 7, 9, 11},
                           phrygianDom = {0, 1, 4, 5, 7, 8, 10}, harmonic = {0, 2, 3, 5, 7, 8, 11},
                           locrian = {0, 1, 3, 5, 6, 8, 10};
    // The values follow the Track field order: path, bpm, root, scale, chords, lead, leadLevel,
    // density, padLevel, drums, march, drip, seconds.
    const std::vector<Track> tracks = {
        {"bgm/plain.ogg", 104, 60, major, {0, 3, 4, 0}, Wave::Square, 0.22f, 0.6f, 0.25f, true, false, 0, 30},
        {"bgm/snowplain.ogg", 78, 67, lydian, {0, 1, 0, 4}, Wave::Sine, 0.35f, 0.35f, 0.3f, false, false, 0.25f, 30},
        {"bgm/mountain.ogg", 88, 50, dorian, {0, 6, 3, 4}, Wave::Saw, 0.2f, 0.5f, 0.35f, true, false, 0, 32},
        {"bgm/desert.ogg", 96, 52, phrygianDom, {0, 1, 0, 6}, Wave::Triangle, 0.3f, 0.55f, 0.2f, true, false, 0, 30},
        {"bgm/cave1.ogg", 70, 45, minor, {0, 5, 3, 4}, Wave::Triangle, 0.25f, 0.25f, 0.35f, false, false, 0.5f, 30},
        {"bgm/cave2.ogg", 74, 43, minor, {0, 0, 5, 4}, Wave::Sine, 0.3f, 0.2f, 0.4f, false, false, 0.3f, 32},
        {"bgm/cave3.ogg", 60, 41, locrian, {0, 1, 0, 4}, Wave::Saw, 0.15f, 0.2f, 0.45f, false, false, 0.2f, 32},
        {"bgm/donjon1.ogg", 112, 48, harmonic, {0, 5, 4, 4}, Wave::Square, 0.2f, 0.5f, 0.3f, true, true, 0, 30},
        {"bgm/night.ogg", 66, 57, minor, {0, 5, 2, 6}, Wave::Sine, 0.35f, 0.4f, 0.25f, false, false, 0.1f, 30},
    };
    // The serial goes up by one per file, so each Ogg stream gets its own serial number.
    int serial = 0x48560001;
    for (const Track& t : tracks)
        writeFile(root, t.path, oggFile(compose(t), 0.2f, serial++));
}

} // namespace assetgen
