// Sound effects: short synthesised mono 16-bit WAV files (only "fmt " and "data"
// chunks, as the game's reader wants them), one recipe per effect.
#include "generator.h"

#include "canvas.h"
#include "synth.h"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// One effect: a pitched voice and filtered noise under one envelope, played in
// 'bursts' repeats; 'steps' (if any) jumps the pitch through those ratios.
struct Fx {
    float dur;    // seconds of one burst
    float f0, f1; // pitch at start and end (exponential glide)
    Wave wave;
    float tone, noise; // mix levels
    float bright;      // noise low-pass coefficient, 0 dull .. 1 bright
    float attack;      // seconds
    float vibrato;     // depth (ratio) at 7 Hz
    // A count of 0 or less makes render return an empty buffer.
    int bursts = 1;
    float gap = 0.03f; // seconds between bursts
    // Pitch multipliers, each applied over an equal slice of a burst; left empty, the pitch only
    // glides.
    std::vector<float> steps = {};
};

// Each burst restarts phase and filter state and adds dur * rate samples, with gap seconds of
// silence only between bursts. Levels are not normalised here; wavFile scales the peak afterwards.
std::vector<float> render(const Fx& fx, Rng& rng)
{
    const int rate = kSampleRate;
    std::vector<float> out;
    for (int b = 0; b < fx.bursts; ++b) {
        // Truncated to whole samples: 0.2 s at 22050 Hz gives 4410.
        int n = static_cast<int>(fx.dur * rate);
        float phase = 0, lp = 0;
        // Later bursts of a series drop a little in pitch and level.
        float pitchK = 1.0f - 0.06f * b, level = 1.0f - 0.15f * b;
        for (int i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / rate, u = t / fx.dur;
            // u runs from 0 towards 1 over the burst, so the glide is exponential: f0 900 and f1
            // 2400 give about 1470 Hz halfway. f0 must not be 0.
            float f = fx.f0 * std::pow(fx.f1 / fx.f0, u) * pitchK;
            // With steps {1, 1.5} the first half of a burst plays at f and the second at 1.5 f;
            // min keeps the index inside steps.
            if (!fx.steps.empty())
                f *= fx.steps[std::min(fx.steps.size() - 1, static_cast<std::size_t>(u * fx.steps.size()))];
            // A depth of 0.04 swings the pitch by ±4 % seven times a second.
            f *= 1 + fx.vibrato * std::sin(2 * 3.14159265f * 7 * t);
            // Phase counts cycles and keeps only its fraction, so the oscillator always sees 0..1
            // and pitch changes stay continuous.
            phase += f / rate;
            phase -= std::floor(phase);
            // A linear ramp over attack, then (1 - u)^1.6 falling to 0 at the burst's end; with
            // attack 0 the ramp never applies because t < 0 never holds.
            float env = (t < fx.attack ? t / fx.attack : 1.0f) * std::pow(1 - u, 1.6f);
            float nz = rng.unit() * 2 - 1;
            // One-pole low-pass on white noise: bright 0 gives coefficient 0.02, a dull rumble,
            // and bright 1 gives 0.92, nearly raw noise.
            lp += (nz - lp) * (0.02f + 0.9f * fx.bright);
            // The noise gain 1.5 - 0.7 bright lifts dull noise, which the filter leaves quieter.
            out.push_back(
                level * env * (fx.tone * oscillator(fx.wave, phase) + fx.noise * lp * (1.5f - fx.bright * 0.7f)));
        }
        // No gap follows the last burst, so the file ends with the last decay.
        if (b + 1 < fx.bursts)
            out.insert(out.end(), static_cast<std::size_t>(fx.gap * rate), 0.0f);
    }
    return out;
}

// A fresh Rng from the path for each file keeps its noise apart from that of effects written
// before it; every file is normalised to a peak of 0.8.
void effect(const std::string& root, const std::string& path, const Fx& fx)
{
    Rng rng(path);
    writeFile(root, path, wavFile(render(fx, rng), 0.8f));
}

// A monster voice: base pitch, timbre and noise share; hurt, die, attack derived.
struct MonsterVoice {
    const char* name;
    float pitch;
    Wave wave;
    // Passed into every kind's Fx unless that kind overrides them.
    float noise, bright, vibrato;
    int chatter; // bursts for attack
};

// Writes assets/sfx/monsters/<name>/<kind>.wav for each listed kind. Each kind starts from a
// steady 0.2 s tone at the voice's pitch and changes only what its branch sets; an unrecognised
// kind is still written, with those defaults.
void monsterSet(const std::string& root, const MonsterVoice& v, const std::vector<std::string>& kinds)
{
    const std::string dir = std::string("assets/sfx/monsters/") + v.name + "/";
    for (const std::string& k : kinds) {
        // Brace order follows Fx: dur, f0, f1, wave, tone, noise, bright, attack, vibrato; bursts,
        // gap and steps keep their defaults.
        Fx fx{0.2f, v.pitch, v.pitch, v.wave, 0.8f, v.noise, v.bright, 0.005f, v.vibrato};
        if (k == "hurt") {
            // Starts above the voice and falls below it: pitch 140 glides from 210 to 126 Hz.
            fx.dur = 0.22f, fx.f0 = v.pitch * 1.5f, fx.f1 = v.pitch * 0.9f;
        } else if (k == "die") {
            // Long, steep fall to about a third of the pitch with extra wobble.
            fx.dur = 0.75f, fx.f0 = v.pitch * 1.2f, fx.f1 = v.pitch * 0.35f, fx.vibrato = v.vibrato + 0.03f;
        } else if (k == "attack") {
            fx.dur = 0.18f, fx.f0 = v.pitch * 0.9f, fx.f1 = v.pitch * 1.3f, fx.noise = v.noise + 0.25f;
            // Crawler's chatter of 3 gives three bursts, the third at 0.88 of the pitch and 0.7 of
            // the level.
            fx.bursts = v.chatter;
        } else if (k == "attackAlt") { // retching
            // Noise and brightness are fixed here rather than taken from the voice.
            fx.dur = 0.5f, fx.f0 = v.pitch * 0.7f, fx.f1 = v.pitch * 0.5f, fx.noise = 0.9f, fx.bright = 0.3f,
            fx.bursts = 2;
        } else if (k == "move") { // rumble of a burrowing body
            // Three dull, mostly noise bursts; the 0.08 s attack softens each onset.
            fx.dur = 0.3f, fx.f0 = v.pitch, fx.f1 = v.pitch * 0.8f, fx.noise = 0.9f, fx.bright = 0.05f, fx.bursts = 3;
            fx.attack = 0.08f;
        } else if (k == "jump") { // spring
            // A wide upward glide from 0.6 to 2.5 times the pitch.
            fx.dur = 0.25f, fx.f0 = v.pitch * 0.6f, fx.f1 = v.pitch * 2.5f, fx.noise = 0.1f, fx.vibrato = 0.08f;
        } else if (k == "bite") {
            fx.dur = 0.09f, fx.f0 = v.pitch * 2, fx.f1 = v.pitch, fx.noise = 0.6f, fx.bright = 0.7f, fx.bursts = 2;
            fx.gap = 0.05f;
        } else if (k == "spike") {
            // Square wave at three to six times the pitch, at lower tone level.
            fx.dur = 0.2f, fx.f0 = v.pitch * 3, fx.f1 = v.pitch * 6, fx.wave = Wave::Square, fx.tone = 0.5f;
        } else if (k == "dash") {
            fx.dur = 0.3f, fx.f0 = v.pitch * 0.8f, fx.f1 = v.pitch * 1.8f, fx.noise = 0.8f, fx.bright = 0.4f;
        } else if (k == "crash") {
            fx.dur = 0.45f, fx.f0 = v.pitch * 0.6f, fx.f1 = v.pitch * 0.25f, fx.noise = 1.0f, fx.bright = 0.15f;
        }
        // The path ends in the kind's name, so kinds must be unique within a list or the later one
        // overwrites the file.
        effect(root, dir + k + ".wav", fx);
    }
}

} // namespace

// Writes every effect under assets/sfx/. Brace lists follow Fx's field order; those with steps
// also spell out bursts 1 and gap 0 to reach it.
void makeSounds(const std::string& root)
{
    const std::string s = "assets/sfx/";
    // Game bank.
    effect(root, s + "player/sword/slice.wav", {0.22f, 900, 2400, Wave::Sine, 0.1f, 1.0f, 0.75f, 0.04f, 0});
    // Noise 0 makes a pure two-note chime: 880 Hz, then 1320 Hz for the second half.
    effect(root, s + "player/getDrop.wav", {0.16f, 880, 880, Wave::Square, 0.5f, 0, 0, 0.002f, 0, 1, 0, {1.0f, 1.5f}});
    effect(root, s + "blocks/put.wav", {0.12f, 180, 90, Wave::Sine, 1.0f, 0.5f, 0.1f, 0.002f, 0});
    effect(root, s + "decorations/put.wav", {0.1f, 330, 260, Wave::Triangle, 0.9f, 0.4f, 0.4f, 0.002f, 0});
    effect(root, s + "decorations/remove.wav", {0.15f, 520, 200, Wave::Triangle, 0.5f, 0.8f, 0.8f, 0.001f, 0});
    effect(root, s + "player/hurt.wav", {0.25f, 320, 190, Wave::Saw, 0.8f, 0.2f, 0.3f, 0.005f, 0.04f});
    effect(root, s + "player/dash.wav", {0.25f, 300, 1200, Wave::Sine, 0.15f, 1.0f, 0.45f, 0.03f, 0});
    effect(root, s + "player/backdash.wav", {0.2f, 1200, 400, Wave::Sine, 0.15f, 1.0f, 0.55f, 0.02f, 0});
    effect(root, s + "player/die.wav", {0.9f, 420, 80, Wave::Saw, 0.8f, 0.2f, 0.2f, 0.01f, 0.05f});
    effect(root, s + "trees/cut.wav", {0.12f, 230, 180, Wave::Triangle, 0.7f, 0.8f, 0.6f, 0.001f, 0});
    effect(root, s + "trees/fall.wav", {1.0f, 130, 60, Wave::Saw, 0.5f, 0.5f, 0.1f, 0.2f, 0.03f});
    effect(root, s + "trees/crash.wav", {0.8f, 90, 40, Wave::Sine, 0.6f, 1.0f, 0.08f, 0.005f, 0});
    // Four steps over a doubling glide give a rising arpeggio.
    effect(root, s + "soul.wav",
        {0.5f, 660, 1320, Wave::Sine, 0.8f, 0.05f, 0.9f, 0.02f, 0.02f, 1, 0, {1.0f, 1.25f, 1.5f, 2.0f}});
    // Material sounds of the Sound definitions: digging, chests, eating.
    effect(root, s + "blocks/digSoil.wav", {0.14f, 150, 100, Wave::Sine, 0.5f, 0.9f, 0.15f, 0.002f, 0});
    effect(root, s + "blocks/digSand.wav", {0.2f, 300, 300, Wave::Sine, 0.05f, 1.0f, 0.85f, 0.01f, 0});
    effect(root, s + "blocks/digStone.wav", {0.08f, 1800, 1500, Wave::Triangle, 0.6f, 0.6f, 0.9f, 0.001f, 0});
    // Two 0.1 s knocks 0.04 s apart, the second lower and quieter.
    effect(root, s + "blocks/digWood.wav", {0.1f, 420, 380, Wave::Triangle, 0.9f, 0.3f, 0.3f, 0.001f, 0, 2, 0.04f});
    effect(root, s + "blocks/digIce.wav",
        {0.18f, 2600, 2500, Wave::Sine, 0.9f, 0.2f, 0.95f, 0.001f, 0.01f, 1, 0, {1.0f, 1.26f}});
    effect(root, s + "blocks/digMetal.wav", {0.35f, 1100, 1080, Wave::Square, 0.7f, 0.3f, 0.9f, 0.001f, 0.004f});
    effect(root, s + "decorations/chest.wav", {0.4f, 260, 420, Wave::Saw, 0.5f, 0.3f, 0.3f, 0.02f, 0.06f});
    effect(root, s + "decorations/chestHeavy.wav", {0.6f, 140, 90, Wave::Saw, 0.6f, 0.7f, 0.1f, 0.02f, 0.05f});
    // Three short noisy bursts 0.06 s apart.
    effect(root, s + "player/eat.wav", {0.09f, 300, 250, Wave::Triangle, 0.3f, 0.9f, 0.5f, 0.005f, 0, 3, 0.06f});
    effect(root, s + "player/drink.wav", {0.12f, 350, 600, Wave::Sine, 0.9f, 0.1f, 0.3f, 0.01f, 0, 2, 0.08f});
    // Interface bank.
    effect(root, s + "ui/open.wav", {0.12f, 440, 440, Wave::Square, 0.6f, 0, 0, 0.003f, 0, 1, 0, {1.0f, 1.5f}});
    effect(root, s + "ui/pick.wav", {0.05f, 1300, 1100, Wave::Square, 0.6f, 0.2f, 0.9f, 0.001f, 0});
    effect(root, s + "ui/drop.wav", {0.07f, 800, 480, Wave::Triangle, 0.8f, 0.1f, 0.8f, 0.001f, 0});
    // Monster bank.
    const std::vector<std::string> hda = {"hurt", "die", "attack"};
    // Chatter 1 gives a single attack burst.
    monsterSet(root, {"zombi", 140, Wave::Saw, 0.3f, 0.2f, 0.03f, 1}, {"hurt", "die", "attack", "attackAlt"});
    monsterSet(root, {"crawler", 260, Wave::Square, 0.4f, 0.6f, 0.02f, 3}, hda);
    monsterSet(root, {"headcrab", 520, Wave::Square, 0.3f, 0.7f, 0.04f, 2}, hda);
    monsterSet(root, {"scorpion", 700, Wave::Triangle, 0.7f, 0.9f, 0, 3}, hda);
    monsterSet(root, {"golem", 70, Wave::Sine, 0.5f, 0.1f, 0.01f, 1}, hda);
    monsterSet(root, {"butcher", 110, Wave::Saw, 0.25f, 0.3f, 0.02f, 1}, hda);
    monsterSet(root, {"fourmilion", 400, Wave::Triangle, 0.6f, 0.5f, 0, 2}, hda);
    // Its 'move' is the low burrowing rumble.
    monsterSet(root, {"worm", 55, Wave::Sine, 0.7f, 0.1f, 0.01f, 1}, {"hurt", "die", "move"});
    monsterSet(root, {"yeti", 90, Wave::Saw, 0.4f, 0.25f, 0.02f, 1}, hda);
    monsterSet(root, {"batfrog", 420, Wave::Triangle, 0.15f, 0.5f, 0.06f, 2}, hda);
    monsterSet(root, {"eagle", 1400, Wave::Sine, 0.2f, 0.8f, 0.05f, 1}, hda);
    // Only hurt and die, so no attack file is written for this voice.
    monsterSet(root, {"bat", 2200, Wave::Sine, 0.1f, 0.9f, 0.08f, 1}, {"hurt", "die"});
    monsterSet(root, {"wisp", 900, Wave::Sine, 0.05f, 0.9f, 0.06f, 1}, {"hurt", "die"});
    monsterSet(root, {"mimic", 300, Wave::Triangle, 0.3f, 0.5f, 0.02f, 1}, {"jump", "hurt", "die"});
    monsterSet(root, {"ghost", 500, Wave::Sine, 0.2f, 0.4f, 0.09f, 1}, {"hurt", "die"});
    monsterSet(
        root, {"slime", 220, Wave::Triangle, 0.3f, 0.2f, 0.1f, 1}, {"hurt", "die", "bite", "spike", "dash", "crash"});
}

} // namespace assetgen
