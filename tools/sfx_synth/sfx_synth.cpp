// Writes the game's sound clips as 16-bit PCM WAV files, synthesised from nothing but code: the
// fight's effects (hits, breaks, pickups, the power kill's fire), interface sounds, stings, the
// referee's countdown (over recorded speech when the build made some with espeak-ng, else tones),
// a crowd murmur and a seamless music loop. Run by the build:
//   sfx_synth --out DIR [--voice DIR]
// where DIR/NAME.wav is written for each clip and the voice folder holds three.wav, two.wav,
// one.wav and go.wav. Output is deterministic: the same build writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

#include "tools/sfx_synth/dsp.hpp"

namespace sb::synth {
namespace {

// Effects are rendered mono at this rate. readVoice accepts speech at exactly this rate too,
// because Buffer::mix adds sample to sample without resampling: a clip at another rate would play
// at the wrong pitch and speed.
constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 44100;

// Filtered noise that decays from `at`: the building block of impacts, scuffs and cracks.
void burst(Buffer& b, Noise& noise, double at, double center, double q, double decaySeconds, double amp,
           double attack = 0.001) {
    // The filter and the random stream carry state from sample to sample, so the loop must run in
    // time order. The noise generator belongs to the caller, so each burst moves it on and adding
    // one changes the noise of every later layer in that clip. The filter holds the centre to at
    // most rate / 6, which is 3675 Hz at kEffectRate.
    StateVariable filter;
    const size_t start = b.frameAt(at);
    // The decay reaches -60 dB at decaySeconds, so 1.6 times that is -96 dB, less than one 16-bit
    // step. Stopping there leaves no audible cut. A burst with decay 0.05 and attack 0.001 lasts
    // 0.081 s, and Buffer::add grows the clip if that runs past its end.
    const auto count = static_cast<size_t>((decaySeconds * 1.6 + attack) * b.rate);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double x = filter.next(noise.white(), center, q, b.rate).band;
        b.add(start + i, x * amp * attackDecay(t, attack, decaySeconds));
    }
}

// A falling sine: the weight of a body, a drum, a thud.
void thump(Buffer& b, double at, double f0, double f1, double glide, double decaySeconds, double amp) {
    // The sweep sums its phase, so the pitch can fall without a jump in the wave. Once `glide` has
    // passed it stays at f1 while the envelope goes on fading.
    Sweep osc(f0, f1, glide);
    const size_t start = b.frameAt(at);
    const auto count = static_cast<size_t>(decaySeconds * 1.6 * b.rate);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        b.add(start + i, osc.next(t, b.rate) * amp * attackDecay(t, 0.0015, decaySeconds));
    }
}

// Low-passed noise that decays: the dull body of an impact.
void rumble(Buffer& b, Noise& noise, double at, double cutoff, double decaySeconds, double amp) {
    // Two one-pole filters in series cut the highs twice as steeply as one would. Each needs its
    // own state, so one object can't be used for both passes.
    LowPass lp1, lp2;
    const size_t start = b.frameAt(at);
    const auto count = static_cast<size_t>(decaySeconds * 1.6 * b.rate);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double x = lp2.next(lp1.next(noise.white(), cutoff, b.rate), cutoff, b.rate);
        b.add(start + i, x * amp * 2.5 * attackDecay(t, 0.002, decaySeconds));
    }
}

// Band-passed noise swept by a bell: air moving past the ear.
void swish(Buffer& b, Noise& noise, double at, double length, double lowHz, double highHz, double peakAt,
           double q, double amp) {
    StateVariable filter;
    const size_t start = b.frameAt(at);
    const auto count = static_cast<size_t>(length * b.rate);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        // One curve drives both loudness and pitch: the band sits at lowHz when silent, reaches
        // highHz at the loudest moment and returns. With length 0.3 and peakAt 0.45 the peak comes
        // 0.135 s in. The bell is zero at both ends, so no separate attack or release is needed.
        const double shape = bell(t, length, peakAt);
        const double x = filter.next(noise.white(), lowHz + (highHz - lowHz) * shape, q, b.rate).band;
        b.add(start + i, x * amp * shape);
    }
}

// A sine tone with a few harmonics and a decay: chimes, beeps, coins.
void chime(Buffer& b, double at, double hz, double length, double decaySeconds, double amp,
           std::initializer_list<double> harmonics = {1.0}) {
    const size_t start = b.frameAt(at);
    const auto count = static_cast<size_t>(length * b.rate);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        double x = 0.0;
        int k = 1;
        // k moves on for each entry, zeros included, so a 0.0 holds the place of a harmonic that
        // is left out. {1.0, 0.0, 0.35} at 420 Hz gives 420 Hz and a weaker 1260 Hz, with nothing
        // at 840 Hz.
        for (double h : harmonics) x += h * std::sin(kTwoPi * hz * k++ * t);
        const double release = std::clamp((length - t) / 0.01, 0.0, 1.0);  // no click at the end
        b.add(start + i, x * amp * attackDecay(t, 0.002, decaySeconds) * release);
    }
}

// Called last by the one-shot clips: adding sound afterwards could lengthen the buffer beyond the
// fade or lift it over `peak`. The level is set before the fades, so a clip whose loudest sample
// lies within a fade ends up below `peak`. Loops don't use it, since fades at both ends would
// leave a dip at every repeat.
void finish(Buffer& b, double peak, double fadeOut = 0.02) {
    b.normalize(peak);
    b.fadeEdges(0.001, fadeOut);
}

void saturate(Buffer& b, double drive) {
    for (float& s : b.data) s = static_cast<float>(softClip(s * drive));
}

// `variant` indexes the three-entry tables unchecked, so it must be 0 to 2, which clips() keeps
// to. It also picks the seed, giving each variant its own noise, and lengthens the slap: decays of
// 0.030, 0.038 and 0.046 s.
Buffer punch(int variant) {
    static constexpr double kBody[] = {150.0, 175.0, 130.0};
    static constexpr double kSlap[] = {1900.0, 2500.0, 1500.0};
    Noise noise(100 + static_cast<uint64_t>(variant));
    Buffer b(kEffectRate, 0.22);
    thump(b, 0.0, kBody[variant], 52.0, 0.06, 0.11, 0.9);
    burst(b, noise, 0.0, kSlap[variant], 0.8, 0.03 + 0.008 * variant, 1.4);
    rumble(b, noise, 0.0, 420.0, 0.07, 0.6);
    saturate(b, 1.6);
    finish(b, 0.85);
    return b;
}

Buffer kick(int variant) {
    static constexpr double kBody[] = {110.0, 95.0, 125.0};
    static constexpr double kSmack[] = {1200.0, 900.0, 1600.0};
    Noise noise(200 + static_cast<uint64_t>(variant));
    Buffer b(kEffectRate, 0.34);
    // The swish leads and the blow lands inside it: the next three layers share the start 0.05 s,
    // shortly before the swish peaks at 0.85 * 0.07 = 0.0595 s. Move those three together or the
    // impact splits into separate hits. `variant` must be 0 to 2 here as well.
    swish(b, noise, 0.0, 0.07, 500.0, 1400.0, 0.85, 1.2, 0.35);
    thump(b, 0.05, kBody[variant], 42.0, 0.09, 0.18, 1.0);
    burst(b, noise, 0.05, kSmack[variant], 0.9, 0.045, 1.3);
    rumble(b, noise, 0.05, 350.0, 0.1, 0.6);
    saturate(b, 1.8);
    finish(b, 0.9);
    return b;
}

Buffer block() {
    Noise noise(300);
    Buffer b(kEffectRate, 0.2);
    // The ring at 420 and 1260 Hz gives the hard surface, the short bright burst the contact and
    // the thump some weight. There is no saturation here, so the ring stays clear.
    chime(b, 0.0, 420.0, 0.2, 0.06, 0.6, {1.0, 0.0, 0.35});
    burst(b, noise, 0.0, 2600.0, 3.0, 0.02, 1.2);
    thump(b, 0.0, 170.0, 85.0, 0.04, 0.07, 0.5);
    finish(b, 0.75);
    return b;
}

Buffer hitBody() {
    Noise noise(400);
    Buffer b(kEffectRate, 0.3);
    // This layer runs for 0.2 * 1.6 = 0.32 s, longer than the 0.3 s asked for, so the buffer
    // grows. finish then reads the real length and fades the true end.
    thump(b, 0.0, 95.0, 45.0, 0.1, 0.2, 1.0);
    rumble(b, noise, 0.0, 800.0, 0.12, 0.9);
    burst(b, noise, 0.0, 3200.0, 1.5, 0.012, 0.5);
    saturate(b, 2.0);
    finish(b, 0.88);
    return b;
}

Buffer knockdownThud() {
    Noise noise(500);
    Buffer b(kEffectRate, 0.75);
    thump(b, 0.0, 78.0, 32.0, 0.2, 0.4, 1.0);
    rumble(b, noise, 0.0, 330.0, 0.25, 1.0);
    swish(b, noise, 0.01, 0.4, 900.0, 1500.0, 0.1, 1.0, 0.15);
    // A second, weaker landing 0.16 s after the first: the body bounces once. Its thump and rumble
    // must keep the same start time to be heard as one contact.
    thump(b, 0.16, 70.0, 40.0, 0.1, 0.14, 0.4);
    rumble(b, noise, 0.16, 300.0, 0.08, 0.35);
    saturate(b, 1.6);
    finish(b, 0.9, 0.08);
    return b;
}

Buffer footstep(int variant) {
    Noise noise(600 + static_cast<uint64_t>(variant));
    Buffer b(kEffectRate, 0.14);
    // Variant 0 is a single brighter scuff. Variant 1 is duller and gets a second scuff 35 ms
    // later, like a heel followed by a toe.
    burst(b, noise, 0.0, variant == 0 ? 1500.0 : 1100.0, 1.2, 0.04, 1.0, 0.003);
    thump(b, 0.0, 220.0, 110.0, 0.03, 0.03, 0.4);
    if (variant == 1) burst(b, noise, 0.035, 1800.0, 1.5, 0.025, 0.5, 0.004);
    finish(b, 0.55);
    return b;
}

Buffer jump() {
    Noise noise(700);
    Buffer b(kEffectRate, 0.3);
    // The short scuff is the push off the ground; the swish that follows carries the rise.
    burst(b, noise, 0.0, 1300.0, 1.2, 0.03, 0.6, 0.002);
    swish(b, noise, 0.02, 0.26, 500.0, 2200.0, 0.3, 1.4, 0.9);
    finish(b, 0.6, 0.04);
    return b;
}

Buffer land() {
    Noise noise(800);
    Buffer b(kEffectRate, 0.25);
    thump(b, 0.0, 125.0, 55.0, 0.06, 0.1, 0.9);
    burst(b, noise, 0.0, 1300.0, 1.0, 0.06, 1.0, 0.002);
    rumble(b, noise, 0.0, 400.0, 0.06, 0.5);
    finish(b, 0.7);
    return b;
}

Buffer whoosh() {
    Noise noise(900);
    Buffer b(kEffectRate, 0.32);
    // Two layers of air peak almost together, at 0.45 * 0.3 = 0.135 s and 0.03 + 0.5 * 0.22 = 0.14
    // s, so they are heard as one movement with a brighter edge on top.
    swish(b, noise, 0.0, 0.3, 350.0, 1850.0, 0.45, 1.5, 1.0);
    swish(b, noise, 0.03, 0.22, 1200.0, 3000.0, 0.5, 2.0, 0.3);
    finish(b, 0.7, 0.03);
    return b;
}

Buffer pickup() {
    Buffer b(kEffectRate, 0.45);
    chime(b, 0.0, noteHz(84), 0.1, 0.15, 0.5, {1.0, 0.3, 0.12});
    // Note 91 is a fifth above note 84, about 1568 Hz after 1047 Hz. It starts 20 ms before the
    // first note ends, so there is no gap. The copy tuned 0.4 percent higher beats against it
    // about six times a second.
    chime(b, 0.08, noteHz(91), 0.37, 0.3, 0.6, {1.0, 0.3, 0.12});
    chime(b, 0.08, noteHz(91) * 1.004, 0.37, 0.3, 0.15);  // a slow beat for shimmer
    finish(b, 0.6, 0.05);
    return b;
}

Buffer breakWood() {
    Noise noise(1000);
    Buffer b(kEffectRate, 0.6);
    burst(b, noise, 0.0, 700.0, 2.0, 0.045, 1.4);
    thump(b, 0.0, 180.0, 90.0, 0.06, 0.1, 0.7);
    chime(b, 0.0, 260.0, 0.3, 0.12, 0.35);
    for (int i = 0; i < 8; ++i) {
        // The product of two uniform draws favours small values: it averages a quarter, so
        // splinters fall between 0.02 and 0.35 s but centre near 0.10 s. They crowd behind the
        // crack and thin out.
        const double at = 0.02 + 0.33 * noise.uniform() * noise.uniform();
        burst(b, noise, at, noise.range(500.0, 2000.0), 4.0, noise.range(0.015, 0.05), noise.range(0.5, 1.2));
    }
    finish(b, 0.85, 0.08);
    return b;
}

Buffer breakGlass() {
    Noise noise(1100);
    Buffer b(kEffectRate, 1.0);
    StateVariable crash;
    // The crash itself: high-passed noise for the first 0.3 s. It uses the filter directly because
    // burst takes the band-pass output, which would lose the hiss.
    for (size_t i = 0; i < b.frameAt(0.3); ++i) {
        const double t = static_cast<double>(i) / b.rate;
        b.add(i, crash.next(noise.white(), 3000.0, 0.8, b.rate).high * 0.8 * attackDecay(t, 0.001, 0.15));
    }
    for (int i = 0; i < 26; ++i) {
        const double u = noise.uniform();
        // Squaring the draw packs the shards towards the start: half of them fall before 0.7 *
        // 0.25 = 0.175 s. A late one can ring for up to 0.375 s, to 1.075 s, so the clip may grow
        // past its one second.
        const double at = 0.7 * u * u;
        const double hz = noise.range(2500.0, 7000.0);
        const double ring = noise.range(0.05, 0.25);
        const double amp = noise.range(0.1, 0.35);
        chime(b, at, hz, ring * 1.5, ring, amp);
        chime(b, at, hz * 2.76, ring, ring * 0.5, amp * 0.4);
    }
    finish(b, 0.75, 0.1);
    return b;
}

Buffer knifeThrow() {
    Noise noise(1200);
    Buffer b(kEffectRate, 0.35);
    // The swish carries the flight. The three steady tones start with it and each higher one is
    // shorter and weaker, so the blade's ring darkens as it fades.
    swish(b, noise, 0.02, 0.3, 1800.0, 4300.0, 0.3, 2.0, 1.0);
    chime(b, 0.0, 3150.0, 0.2, 0.12, 0.25);
    chime(b, 0.0, 4720.0, 0.15, 0.09, 0.2);
    chime(b, 0.0, 6100.0, 0.1, 0.06, 0.12);
    finish(b, 0.6, 0.03);
    return b;
}

Buffer stoneThrow() {
    Noise noise(1300);
    Buffer b(kEffectRate, 0.4);
    burst(b, noise, 0.0, 2500.0, 2.0, 0.02, 0.5);
    swish(b, noise, 0.02, 0.36, 300.0, 1000.0, 0.35, 1.2, 1.0);
    finish(b, 0.65, 0.03);
    return b;
}

Buffer fireBurst() {
    Noise noise(1400);
    Buffer b(kEffectRate, 1.1);
    LowPass lp1, lp2;
    for (size_t i = 0; i < b.frames(); ++i) {
        const double t = static_cast<double>(i) / b.rate;
        // The roar starts bright and turns dull: the cutoff drops from 2800 Hz to about 602 Hz in
        // half a second, well before the sound has died away.
        const double cutoff = 600.0 + 2200.0 * decay(t, 0.5);
        const double x = lp2.next(lp1.next(noise.white(), cutoff, b.rate), cutoff, b.rate);
        b.add(i, x * 2.2 * attackDecay(t, 0.035, 0.75));
    }
    thump(b, 0.0, 75.0, 40.0, 0.3, 0.5, 0.6);
    for (int i = 0; i < 40; ++i) {
        // Each crackle is scaled by the roar's own envelope at its start time, so sparks fade with
        // the fire. One at 0.05 s keeps 0.87 of its level, one at 0.5 s about 0.014. Change the
        // roar's attack or decay and these two numbers must follow.
        const double at = noise.range(0.05, 1.0);
        burst(b, noise, at, noise.range(2000.0, 5000.0), 2.0, noise.range(0.002, 0.006),
              noise.range(0.4, 1.0) * attackDecay(at, 0.035, 0.75) * 2.0);
    }
    saturate(b, 1.4);
    finish(b, 0.85, 0.15);
    return b;
}

// A hollow metal body struck: inharmonic partials that ring at their own rates (a bin, a barrel).
void clang(Buffer& b, double at, double hz, double ring, double amp) {
    // Each pair is a frequency ratio and a level. Dividing the ring by the ratio makes high
    // partials die sooner: metalHit's 310 Hz with ring 0.28 decays over 0.42 s, its partial at 719
    // Hz over 0.18 s. All of them stop at 1.4 * ring, where chime's release hides the cut.
    static constexpr double kPartials[][2] = {{1.0, 1.0}, {2.32, 0.7}, {4.25, 0.45}, {6.63, 0.3}};
    for (const auto& p : kPartials) chime(b, at, hz * p[0], ring * 1.4, ring / p[0] * 1.5, amp * p[1]);
}

Buffer stoneHit() {
    Noise noise(1900);
    Buffer b(kEffectRate, 0.3);
    thump(b, 0.0, 140.0, 60.0, 0.05, 0.09, 0.9);
    burst(b, noise, 0.0, 900.0, 1.6, 0.025, 1.3);
    for (int i = 0; i < 5; ++i)  // grit falling off the stone
        burst(b, noise, 0.02 + 0.1 * noise.uniform(), noise.range(2500.0, 4500.0), 3.0, 0.01, 0.35);
    saturate(b, 1.5);
    finish(b, 0.85, 0.03);
    return b;
}

Buffer knifeHit() {
    Noise noise(2000);
    Buffer b(kEffectRate, 0.32);
    thump(b, 0.0, 120.0, 55.0, 0.07, 0.12, 0.8);
    rumble(b, noise, 0.0, 700.0, 0.08, 0.7);
    // The blade's edge: a narrow, bright scrape that slides down.
    swish(b, noise, 0.0, 0.12, 5200.0, 3600.0, 0.15, 6.0, 0.8);
    chime(b, 0.0, 2870.0, 0.18, 0.06, 0.18);
    finish(b, 0.85, 0.03);
    return b;
}

Buffer bulletHit() {
    Noise noise(2100);
    Buffer b(kEffectRate, 0.3);
    StateVariable crack;
    // The crack comes first and alone, 30 ms of high-passed noise with a half-millisecond attack.
    // The body layers wait until 0.004 s so that they don't blur its edge.
    for (size_t i = 0; i < b.frameAt(0.03); ++i) {
        const double t = static_cast<double>(i) / b.rate;
        b.add(i, crack.next(noise.white(), 4500.0, 0.6, b.rate).high * 1.4 * attackDecay(t, 0.0005, 0.012));
    }
    thump(b, 0.004, 105.0, 48.0, 0.06, 0.13, 0.9);
    rumble(b, noise, 0.004, 600.0, 0.09, 0.8);
    saturate(b, 2.2);
    finish(b, 0.9, 0.03);
    return b;
}

Buffer metalHit() {
    Noise noise(2200);
    Buffer b(kEffectRate, 0.75);
    clang(b, 0.0, 310.0, 0.28, 0.5);
    burst(b, noise, 0.0, 3800.0, 2.0, 0.02, 1.0);
    thump(b, 0.0, 150.0, 90.0, 0.05, 0.1, 0.6);
    finish(b, 0.85, 0.08);
    return b;
}

Buffer knifeBreak() {
    Noise noise(2300);
    Buffer b(kEffectRate, 0.7);
    burst(b, noise, 0.0, 5000.0, 2.5, 0.012, 1.2);  // the snap
    chime(b, 0.0, 3400.0, 0.35, 0.15, 0.35, {1.0, 0.0, 0.0, 0.2});
    chime(b, 0.0, 4930.0, 0.3, 0.1, 0.25);
    // The two halves land and tinkle.
    for (int i = 0; i < 6; ++i) {
        // One time is drawn for each piece and shared by its ring and its tick, so the two sound
        // like a single contact with the floor.
        const double at = noise.range(0.12, 0.5);
        chime(b, at, noise.range(4000.0, 7500.0), 0.08, 0.04, noise.range(0.08, 0.2));
        burst(b, noise, at, 3000.0, 3.0, 0.006, 0.25);
    }
    finish(b, 0.75, 0.06);
    return b;
}

Buffer stoneBreak() {
    Noise noise(2400);
    Buffer b(kEffectRate, 0.8);
    thump(b, 0.0, 120.0, 50.0, 0.05, 0.12, 0.8);
    burst(b, noise, 0.0, 1100.0, 1.2, 0.05, 1.3);
    rumble(b, noise, 0.0, 500.0, 0.15, 0.8);
    // Pieces rattling away, thinning out.
    for (int i = 0; i < 18; ++i) {
        // The same draw sets both time and loudness, so later pieces are also weaker: u = 0 lands
        // at 0.03 s at full level, u = 0.5 at 0.17 s with 0.65 of it, u = 1 at 0.58 s with 0.3.
        const double u = noise.uniform();
        const double at = 0.03 + 0.55 * u * u;
        burst(b, noise, at, noise.range(1200.0, 3800.0), 2.5, noise.range(0.006, 0.02),
              noise.range(0.3, 0.8) * (1.0 - 0.7 * u));
    }
    finish(b, 0.8, 0.08);
    return b;
}

Buffer weaponPickup() {
    Noise noise(2500);
    Buffer b(kEffectRate, 0.3);
    swish(b, noise, 0.0, 0.12, 700.0, 1800.0, 0.5, 1.5, 0.6);  // the hand sweeps it up
    burst(b, noise, 0.1, 3000.0, 3.0, 0.01, 0.8);              // the grip closes
    chime(b, 0.1, 2200.0, 0.18, 0.07, 0.25, {1.0, 0.0, 0.3});
    finish(b, 0.65, 0.04);
    return b;
}

Buffer healthPickup() {
    Buffer b(kEffectRate, 0.7);
    // A warm rising arpeggio, rounder than the coin and the weapon pickup.
    const double notes[] = {noteHz(72), noteHz(76), noteHz(79), noteHz(84)};
    // Notes enter 0.07 s apart, but each length is 0.7 - at, so all of them end together and the
    // clip closes as one chord. The detuned copies beat at about 1 Hz on the lowest note and 2 Hz
    // on the highest.
    for (int i = 0; i < 4; ++i) {
        const double at = 0.07 * i;
        chime(b, at, notes[i], 0.7 - at, 0.25 + 0.05 * i, 0.4, {1.0, 0.5, 0.0, 0.15});
        chime(b, at, notes[i] * 0.998, 0.7 - at, 0.3, 0.12);  // a slow beat for warmth
    }
    finish(b, 0.6, 0.08);
    return b;
}

// The power kill's wall of flame: a roar that swells with its start, crackles while it burns and
// dies down with it.
Buffer fireCrackle() {
    constexpr double kLength = 4.5;
    Noise noise(2600);
    Buffer b(kEffectRate, kLength);
    LowPass lp1, lp2;
    for (size_t i = 0; i < b.frames(); ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double swell = bell(t, kLength, 0.3);
        // Two slow sines multiplied together keep the flame between 0.6 and 1.0 of its level
        // without an obvious pulse, which a single sine would give.
        const double flutter = 0.8 + 0.2 * std::sin(kTwoPi * 3.1 * t) * std::sin(kTwoPi * 0.7 * t);
        const double cutoff = 350.0 + 900.0 * swell;
        b.add(i, lp2.next(lp1.next(noise.white(), cutoff, b.rate), cutoff, b.rate) * 3.0 * swell * flutter);
    }
    for (int i = 0; i < 120; ++i) {
        // Crackles start at 4.2 s at the latest, where finish begins its 0.3 s fade. Their level
        // follows the same bell as the roar, so the two arguments after `at` must match those of
        // `swell` above.
        const double at = noise.range(0.1, kLength - 0.3);
        const double level = bell(at, kLength, 0.3);
        burst(b, noise, at, noise.range(1500.0, 6000.0), 2.5, noise.range(0.002, 0.008),
              noise.range(0.3, 1.0) * level * 1.6);
    }
    saturate(b, 1.3);
    finish(b, 0.8, 0.3);
    return b;
}

// Folds a rendered tail back over the head with a cross-fade, so playing the result in a loop
// has no seam: the last sample leads straight into the first.
void closeLoop(Buffer& b, size_t loopFrames) {
    // The buffer must hold at least loopFrames frames, or this unsigned subtraction wraps round,
    // and at most twice that, so the tail fits over the head.
    const size_t overlap = b.frames() - loopFrames;
    const auto ch = static_cast<size_t>(b.channels);
    for (size_t i = 0; i < overlap; ++i) {
        // At i = 0 the weight is 0, so the first frame becomes the one that was rendered right
        // after the last frame kept. The weight then climbs towards 1 and the original head takes
        // over. The crowd's 9 s make 198450 frames: frame 176400 moves to 0, next after 176399.
        const double w = static_cast<double>(i) / static_cast<double>(overlap);
        for (size_t c = 0; c < ch; ++c) {
            float& head = b.data[i * ch + c];
            head = static_cast<float>(head * w + b.data[(loopFrames + i) * ch + c] * (1.0 - w));
        }
    }
    b.data.resize(loopFrames * ch);
}

Buffer crowdLoop() {
    constexpr double kLoop = 8.0, kOverlap = 1.0;
    Noise noise(1500);
    Buffer b(kEffectRate, kLoop + kOverlap);
    // Murmuring voices: formant-filtered noise, each swelling at its own slow rate.
    for (int v = 0; v < 14; ++v) {
        StateVariable formant;
        const double hz = noise.range(350.0, 1300.0), q = noise.range(3.0, 5.0);
        // Rounding to whole cycles per loop makes each swell return to the same point after 8 s,
        // so the level matches across the seam. A draw of 4.4 becomes 4 cycles, or 0.5 Hz.
        const double rate1 = std::round(noise.range(2.0, 10.0)) / kLoop,
                     rate2 = std::round(noise.range(5.0, 14.0)) / kLoop;
        const double phase1 = noise.range(0.0, kTwoPi), phase2 = noise.range(0.0, kTwoPi);
        for (size_t i = 0; i < b.frames(); ++i) {
            const double t = static_cast<double>(i) / b.rate;
            // The level stays between 0 and 1, and squaring it deepens the quiet stretches, so
            // single voices come forward in turn.
            const double level = 0.5 + 0.3 * std::sin(kTwoPi * rate1 * t + phase1) +
                                 0.2 * std::sin(kTwoPi * rate2 * t + phase2);
            b.add(i, formant.next(noise.white(), hz, q, b.rate).band * level * level * 0.25);
        }
    }
    LowPass low1, low2;
    for (size_t i = 0; i < b.frames(); ++i)
        b.add(i, low2.next(low1.next(noise.white(), 250.0, b.rate), 250.0, b.rate) * 0.6);
    // Two cheers in the loop.
    swish(b, noise, 1.5, 1.6, 900.0, 2200.0, 0.35, 1.0, 0.35);
    swish(b, noise, 5.2, 1.3, 800.0, 1900.0, 0.4, 1.0, 0.25);
    // Folding comes after every layer, so all of them are joined. The cross-fade rewrites the
    // first second only, and the earliest cheer starts at 1.5 s, clear of it.
    closeLoop(b, static_cast<size_t>(kLoop * b.rate));
    b.normalize(0.5);
    return b;
}

Buffer coin() {
    Buffer b(kEffectRate, 0.5);
    chime(b, 0.0, noteHz(83), 0.075, 0.2, 0.5, {1.0, 0.0, 0.25, 0.0, 0.1});
    chime(b, 0.07, noteHz(88), 0.43, 0.32, 0.5, {1.0, 0.0, 0.25, 0.0, 0.1});
    finish(b, 0.55, 0.05);
    return b;
}

Buffer click() {
    Noise noise(1600);
    Buffer b(kEffectRate, 0.05);
    chime(b, 0.0, 1500.0, 0.05, 0.012, 0.6);
    burst(b, noise, 0.0, 4000.0, 1.5, 0.004, 0.6);
    // The fade is 5 ms because the usual 20 ms would take up almost half of this 50 ms clip.
    finish(b, 0.5, 0.005);
    return b;
}

// A brass-like note: a saw through a low-pass whose opening follows the note, with late vibrato.
void brass(Buffer& b, double at, double midi, double length, double amp, double brightness = 1.0) {
    LowPass lp1, lp2;
    const size_t start = b.frameAt(at);
    const auto count = static_cast<size_t>((length + 0.15) * b.rate);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double vibrato = t > 0.2 ? 0.004 * std::sin(kTwoPi * 5.5 * t) : 0.0;
        // Phase is summed in cycles from the current pitch, so vibrato bends the note smoothly.
        // Multiplying the varying pitch by t instead would make the swings grow as the note goes
        // on.
        phase += noteHz(midi) * (1.0 + vibrato) / b.rate;
        // Three parts multiply: a 20 ms rise, a release that starts at `length`, and a push that
        // settles to three quarters of the level. The release needs time after the note, which is
        // why count adds 0.15 s.
        const double env = (t < 0.02 ? t / 0.02 : 1.0) * (t < length ? 1.0 : decay(t - length, 0.08)) *
                           (0.75 + 0.25 * decay(t, 0.15));
        const double cutoff = (700.0 + 2600.0 * env * decay(t, 0.6) + 600.0 * env) * brightness;
        const double x = lp2.next(lp1.next(saw(phase), cutoff, b.rate), cutoff, b.rate);
        b.add(start + i, x * env * amp);
    }
}

Buffer winSting() {
    Noise noise(1700);
    Buffer b(kEffectRate, 2.4);
    const struct {
        double midi, at, length;
    } notes[] = {{67, 0.0, 0.11},  {72, 0.12, 0.11}, {76, 0.24, 0.11},
                 {79, 0.36, 0.26}, {76, 0.64, 0.11}, {79, 0.78, 1.2}};
    for (const auto& n : notes) brass(b, n.at, n.midi, n.length, 0.5);
    // The closing chord enters with the last melody note at 0.78 s, as do the drum and cymbal
    // below. It is softer and darker so the melody stays on top. All these start times have to
    // move together.
    for (double midi : {48.0, 55.0, 60.0, 64.0}) brass(b, 0.78, midi, 1.2, 0.18, 0.7);
    thump(b, 0.78, 95.0, 80.0, 0.3, 0.5, 0.5);
    StateVariable cymbal;
    for (size_t i = b.frameAt(0.78); i < b.frames(); ++i) {
        const double t = static_cast<double>(i) / b.rate - 0.78;
        b.add(i, cymbal.next(noise.white(), 6000.0, 0.7, b.rate).high * 0.12 * attackDecay(t, 0.005, 1.0));
    }
    finish(b, 0.8, 0.2);
    return b;
}

Buffer loseSting() {
    Buffer b(kEffectRate, 2.6);
    // Each row is a MIDI note, a start and a length. The pitches fall by semitones and sound an
    // octave lower than written. The bend below is chosen by length > 0.5, which today matches the
    // last row alone, so lengthening another note would make it sag too.
    const double notes[][3] = {{67, 0.0, 0.42}, {66, 0.5, 0.42}, {65, 1.0, 0.42}, {64, 1.5, 0.95}};
    for (const auto& n : notes) {
        const double midi = n[0], at = n[1], length = n[2];
        LowPass lp1, lp2;
        double phase = 0.0;
        const size_t start = b.frameAt(at);
        const auto count = static_cast<size_t>((length + 0.12) * b.rate);
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / b.rate;
            // The last note sags and wobbles, the sad trombone's shrug.
            const double bend = length > 0.5 ? -0.25 * std::min(t / length, 1.0) +
                                                   0.15 * std::sin(kTwoPi * 6.0 * t) * std::min(t / 0.3, 1.0)
                                             : 0.0;
            phase += noteHz(midi - 12.0 + bend) / b.rate;
            const double env = (t < 0.03 ? t / 0.03 : 1.0) * (t < length ? 1.0 : decay(t - length, 0.06));
            // Half a sine over the note opens the filter from 350 to 1850 Hz and closes it again,
            // which gives each note its "wah".
            const double wah = std::sin(kPi * std::clamp(t / length, 0.0, 1.0));
            const double cutoff = 350.0 + 1500.0 * wah;
            b.add(start + i, lp2.next(lp1.next(saw(phase), cutoff, b.rate), cutoff, b.rate) * env * 0.6);
        }
    }
    finish(b, 0.6, 0.15);
    return b;
}

// Returns nothing when there is no usable speech, and the caller then falls back to tones. A file
// that can't be opened is passed over silently, while one that can't be read as WAV or has the
// wrong format is reported. Neither stops the build.
std::optional<Buffer> readVoice(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::vector<LoadError> errors;
    auto clip = readWav(file.stem().string(), file.string(), bytes.str(), errors);
    if (!clip || clip->channels != 1 || clip->sampleRate != kEffectRate) {
        std::cerr << "sfx_synth: " << file.string() << ": "
                  << (errors.empty() ? "expected 22050 Hz mono speech" : errors.front().text())
                  << "; using tones\n";
        return std::nullopt;
    }
    // Keep the spoken part only: from the first to the last sample above a whisper.
    size_t first = clip->samples.size(), last = 0;
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        if (std::abs(clip->samples[i]) > 600) {
            first = std::min(first, i);
            last = i;
        }
    }
    // With no sample above the threshold, `first` is still the sample count and `last` is 0, so
    // silence ends here. A single loud sample gives first == last and is dropped too.
    if (first >= last) return std::nullopt;
    // Starts empty and grows by one sample per add. The quiet lead-in is gone, so the word begins
    // exactly where countdown places it, and bringing it to full scale makes the mixing gain mean
    // the same for each recording.
    Buffer voice(kEffectRate, 0.0);
    for (size_t i = first; i <= last; ++i) voice.add(i - first, clip->samples[i] / 32768.0);
    voice.normalize(1.0);
    return voice;
}

// The referee's call: a short beep, then the word when there is speech for it. Each call fits in
// the one second its sign is shown.
Buffer countdown(const std::string& word, const std::optional<std::filesystem::path>& voiceFolder) {
    const bool go = word == "go";
    Buffer b(kEffectRate, go ? 0.9 : 0.8);
    chime(b, 0.0, go ? 1320.0 : 880.0, go ? 0.3 : 0.14, go ? 0.25 : 0.1, 0.35, {1.0, 0.0, 0.2});
    std::optional<Buffer> voice;
    if (voiceFolder) voice = readVoice(*voiceFolder / (word + ".wav"));
    if (voice) {
        b.mix(*voice, 0.1, 0.8);
        // A long word may have grown the buffer, so it is cut to 20947 samples, just under 0.95 s.
        // The min keeps a shorter clip from being padded. The cut comes before finish, whose fade
        // then smooths the new end.
        b.data.resize(std::min(b.data.size(), static_cast<size_t>(0.95 * b.rate)));
    } else {
        // Without speech, "go" is a rising two-tone and the numbers a second, lower pip.
        if (go)
            chime(b, 0.15, 1760.0, 0.45, 0.35, 0.35, {1.0, 0.0, 0.2});
        else
            chime(b, 0.16, 660.0, 0.12, 0.08, 0.2);
    }
    finish(b, 0.8, 0.05);
    return b;
}

// --- Music: a 40-second loop at 120 beats a minute in A minor (Am F C G), drums, bass, pad, lead.

constexpr double kBeat = 0.5;
// Must stay a multiple of four, because both the chords and the lead move in groups of four bars.
// 20 bars of 2 s make 40 s and five groups, one for each entry of `phrases` in musicLoop.
constexpr int kBars = 20;
constexpr double kBar = 4 * kBeat;

void kickDrum(Buffer& b, double at, double amp) {
    thump(b, at, 120.0, 45.0, 0.05, 0.22, amp);
}

void snare(Buffer& b, Noise& noise, double at) {
    StateVariable filter;
    const size_t start = b.frameAt(at);
    for (size_t i = 0; i < static_cast<size_t>(0.2 * b.rate); ++i) {
        const double t = static_cast<double>(i) / b.rate;
        // Noise gives the rattle and the 190 Hz sine the drum's body. The sine needs no attack, as
        // it starts from zero.
        b.add(start + i,
              filter.next(noise.white(), 1800.0, 0.7, b.rate).high * 0.35 * attackDecay(t, 0.001, 0.12) +
                  std::sin(kTwoPi * 190.0 * t) * 0.3 * decay(t, 0.07),
              -0.1);
    }
}

void hat(Buffer& b, Noise& noise, double at, double amp) {
    StateVariable filter;
    const size_t start = b.frameAt(at);
    for (size_t i = 0; i < static_cast<size_t>(0.06 * b.rate); ++i) {
        const double t = static_cast<double>(i) / b.rate;
        b.add(start + i,
              filter.next(noise.white(), 7500.0, 0.7, b.rate).high * amp * attackDecay(t, 0.0005, 0.03),
              0.35);
    }
}

void bassNote(Buffer& b, double at, double midi, double length) {
    LowPass lp1, lp2;
    double phase = 0.0;
    const size_t start = b.frameAt(at);
    for (size_t i = 0; i < static_cast<size_t>((length + 0.03) * b.rate); ++i) {
        const double t = static_cast<double>(i) / b.rate;
        phase += noteHz(midi) / b.rate;
        // The note is held for `length` and then released within 10 ms, inside the 30 ms added to
        // the loop. The quick 4 ms rise and the cutoff falling from 1150 to about 250 Hz make it
        // sound plucked.
        const double env = std::min(t / 0.004, 1.0) * (t < length ? 1.0 : decay(t - length, 0.01)) *
                           (0.6 + 0.4 * decay(t, 0.15));
        const double cutoff = 250.0 + 900.0 * decay(t, 0.09);
        const double x = 0.6 * saw(phase) + 0.4 * square(phase);
        b.add(start + i, lp2.next(lp1.next(x, cutoff, b.rate), cutoff, b.rate) * env * 0.9);
    }
}

void padChord(Buffer& b, double at, std::initializer_list<double> midis, double length) {
    const size_t start = b.frameAt(at);
    int voice = 0;
    for (double midi : midis) {
        const double pan = voice++ % 2 == 0 ? -0.5 : 0.5;
        for (size_t i = 0; i < static_cast<size_t>(length * b.rate); ++i) {
            const double t = static_cast<double>(i) / b.rate;
            // The bell starts and ends at zero, so chords can follow each other with no release
            // tail. Alternate notes go left and right to spread the chord.
            const double env = bell(t, length, 0.25);
            const double x = triangle(noteHz(midi) * t) + 0.5 * triangle(noteHz(midi) * 1.003 * t);
            b.add(start + i, x * env * 0.07, pan);
        }
    }
}

void leadNote(Buffer& b, double at, double midi, double length, double amp) {
    LowPass lp;
    double phase = 0.0;
    const size_t start = b.frameAt(at);
    for (size_t i = 0; i < static_cast<size_t>((length + 0.1) * b.rate); ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double vibrato = 0.003 * std::sin(kTwoPi * 5.0 * t) * std::min(t / 0.3, 1.0);
        phase += noteHz(midi) * (1.0 + vibrato) / b.rate;
        const double env =
            std::min(t / 0.01, 1.0) * (t < length ? 0.7 + 0.3 * decay(t, 0.2) : decay(t - length, 0.05));
        const double x = lp.next(triangle(phase) + 0.25 * square(phase, 0.25), 3500.0, b.rate);
        const double value = x * env * amp;
        // A quiet echo a dotted eighth later, to the other side.
        b.add(start + i, value, -0.2);
        // The echo can run 0.375 s past the note, growing the buffer if needed. That delay is
        // three quarters of kBeat written as a number, so a new tempo needs it changed by hand.
        b.add(start + i + static_cast<size_t>(0.375 * b.rate), value * 0.3, 0.6);
    }
}

// Start and duration count in beats from the start of a phrase, which spans 16 beats, or 8 s.
// musicLoop turns them into seconds.
struct Note {
    double beat, beats, midi;
};

// The list is static, so the pointers musicLoop keeps to it stay valid. Notes have to start before
// beat 16 to stay inside the phrase.
const std::vector<Note>& phraseA() {
    static const std::vector<Note> notes = {
        {0, 1, 76},    {1, 0.5, 74},    {1.5, 0.5, 72}, {2, 1.5, 69},                  // Am
        {4, 1, 72},    {5, 0.5, 74},    {5.5, 0.5, 76}, {6, 1.5, 72},                  // F
        {8, 1, 79},    {9, 1, 76},      {10, 0.5, 74},  {10.5, 0.5, 72}, {11, 1, 74},  // C
        {12, 1.5, 74}, {13.5, 0.5, 76}, {14, 1.5, 74}};                                // G
    return notes;
}

const std::vector<Note>& phraseB() {
    static const std::vector<Note> notes = {{0, 1.5, 81}, {1.5, 0.5, 79}, {2, 1, 76},   {3, 1, 74},  // Am
                                            {4, 1, 72},   {5, 1, 74},     {6, 1.5, 76},              // F
                                            {8, 0.5, 79}, {8.5, 0.5, 81}, {9, 1, 79},   {10, 1, 76},
                                            {11, 1, 72},                                   // C
                                            {12, 1, 74},  {13, 1, 72},    {14, 1.5, 69}};  // G
    return notes;
}

Buffer musicLoop() {
    const double loop = kBars * kBar;
    // The snare and hats share this generator, so adding or removing a hit changes the noise of
    // all later ones.
    Noise noise(1800);
    Buffer b(kMusicRate, loop + 2.0, 2);
    const struct {
        double root;  // bass note
        std::initializer_list<double> chord;
    } bars[] = {{33, {57, 60, 64}}, {29, {57, 60, 65}}, {36, {55, 60, 64}}, {31, {55, 59, 62}}};
    // Bass line in eighths: offsets from the root, or none for a rest.
    const std::optional<double> riff[] = {0, std::nullopt, 0, 12, std::nullopt, 0, 7, std::nullopt};
    for (int bar = 0; bar < kBars; ++bar) {
        const double t0 = bar * kBar;
        const auto& harmony = bars[bar % 4];
        for (int beat = 0; beat < 4; ++beat) {
            if (beat % 2 == 0)
                kickDrum(b, t0 + beat * kBeat, 0.55);
            else
                snare(b, noise, t0 + beat * kBeat);
        }
        if (bar % 2 == 1) kickDrum(b, t0 + 2.5 * kBeat, 0.35);
        for (int eighth = 0; eighth < 8; ++eighth) {
            hat(b, noise, t0 + eighth * kBeat / 2, eighth % 2 == 1 ? 0.2 : 0.12);
            // This tests whether there is a note, not its value: an offset of 0 plays the root,
            // and an empty entry is the rest.
            if (riff[eighth])
                bassNote(b, t0 + eighth * kBeat / 2, harmony.root + *riff[eighth], kBeat / 2 * 0.8);
        }
        padChord(b, t0, harmony.chord, kBar);
    }
    // The lead rests for the first four bars, then plays A, B, A and B an octave down, softer.
    const std::vector<Note>* phrases[] = {nullptr, &phraseA(), &phraseB(), &phraseA(), &phraseB()};
    for (int cycle = 0; cycle < 5; ++cycle) {
        if (!phrases[cycle]) continue;
        // Four bars last 8 s, so the lead enters at 8 s and the last phrase starts at 32 s. Notes
        // play for 0.9 of their written length, which keeps repeated pitches apart.
        const double t0 = cycle * 4 * kBar;
        const double shift = cycle == 4 ? -12.0 : 0.0, amp = cycle == 4 ? 0.24 : 0.3;
        for (const Note& n : *phrases[cycle])
            leadNote(b, t0 + n.beat * kBeat, n.midi + shift, n.beats * kBeat * 0.9, amp);
    }
    // Whatever rings past the end sounds again at the start, so the loop has no seam.
    const auto loopFrames = static_cast<size_t>(loop * b.rate);
    // The factor 2 is for the interleaved channels, so left adds to left. The tail is added rather
    // than cross-faded, because the head has to keep its own notes at full level. It must not be
    // longer than the loop; the buffer starts with 2 s of room for it.
    for (size_t i = loopFrames * 2; i < b.data.size(); ++i) b.data[i - loopFrames * 2] += b.data[i];
    b.data.resize(loopFrames * 2);
    // Added tails change the peak, so the level is set after the fold. Reaching 1.0 first gives
    // the saturation a known input: the loudest sample becomes tanh(1.8) = 0.95, while quiet ones
    // rise by nearly 1.8 times. The last normalize then sets the final level.
    b.normalize(1.0);
    saturate(b, 1.8);  // tames the drum peaks, so the loop sits under the effects at a steady level
    b.normalize(0.7);
    return b;
}

// `name` becomes the file name without its extension. `make` renders when called, so main holds
// one finished clip at a time.
struct Clip {
    std::string name;
    std::function<Buffer()> make;
};

std::vector<Clip> clips(const std::optional<std::filesystem::path>& voices) {
    std::vector<Clip> out;
    for (int v = 0; v < 3; ++v) {
        // The index is captured by value because the loop is over by the time `make` runs. File
        // names count from 1, the functions from 0.
        out.push_back({"punch_" + std::to_string(v + 1), [v] { return punch(v); }});
        out.push_back({"kick_" + std::to_string(v + 1), [v] { return kick(v); }});
    }
    for (int v = 0; v < 2; ++v)
        out.push_back({"footstep_" + std::to_string(v + 1), [v] { return footstep(v); }});
    out.insert(out.end(), {{"block", block},
                           {"hit_body", hitBody},
                           {"knockdown_thud", knockdownThud},
                           {"jump", jump},
                           {"land", land},
                           {"whoosh", whoosh},
                           {"pickup", pickup},
                           {"break_wood", breakWood},
                           {"break_glass", breakGlass},
                           {"knife_throw", knifeThrow},
                           {"stone_throw", stoneThrow},
                           {"fire_burst", fireBurst},
                           {"fire_crackle", fireCrackle},
                           {"stone_hit", stoneHit},
                           {"knife_hit", knifeHit},
                           {"bullet_hit", bulletHit},
                           {"metal_hit", metalHit},
                           {"knife_break", knifeBreak},
                           {"stone_break", stoneBreak},
                           {"weapon_pickup", weaponPickup},
                           {"health_pickup", healthPickup},
                           {"crowd_loop", crowdLoop},
                           {"coin", coin},
                           {"click", click},
                           {"win_sting", winSting},
                           {"lose_sting", loseSting},
                           {"music_loop", musicLoop}});
    // Both the word and the folder are copied into the closure, so it doesn't depend on the
    // argument outliving this call. The word also names the recording that countdown looks for.
    for (const char* word : {"three", "two", "one", "go"})
        out.push_back({std::string("countdown_") + word, [word, voices] { return countdown(word, voices); }});
    return out;
}

// Writes through a temporary file, so a reader never sees half a clip.
bool writeFile(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary file sits beside its target, so the rename stays within one folder and
    // replaces an existing clip in one step.
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, so buffered bytes are written out
        // first. When a write fails, the function returns early and the old clip stays as it was.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

int usage() {
    // Exit status 2 means wrong arguments; main returns 1 when a folder or file can't be written.
    std::cerr << "usage: sfx_synth --out DIR [--voice DIR]\n";
    return 2;
}

}  // namespace
}  // namespace sb::synth

int main(int argc, char** argv) {
    using namespace sb::synth;
    std::optional<std::filesystem::path> out, voices;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without a value fails this test and is reported as unknown. If an
        // option is repeated, the later value wins.
        if ((arg == "--out" || arg == "--voice") && i + 1 < argc) {
            (arg == "--out" ? out : voices) = std::filesystem::path(argv[++i]);
        } else {
            std::cerr << "sfx_synth: unknown argument \"" << arg << "\"\n";
            return usage();
        }
    }
    if (!out) return usage();
    std::error_code ec;
    // A folder that already exists is no error here, so the tool can run again over its own
    // output.
    std::filesystem::create_directories(*out, ec);
    if (ec) {
        std::cerr << "sfx_synth: cannot create " << out->string() << ": " << ec.message() << "\n";
        return 1;
    }
    for (const Clip& clip : clips(voices)) {
        const Buffer b = clip.make();
        const std::filesystem::path file = *out / (clip.name + ".wav");
        // The first clip that can't be written ends the run with status 1; those already written
        // remain.
        if (!writeFile(file, sb::encodeWav(b.toPcm16(), b.rate, b.channels))) {
            std::cerr << "sfx_synth: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    return 0;
}
