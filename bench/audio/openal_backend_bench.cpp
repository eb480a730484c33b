// Costs of the OpenAL backend on the main thread (starting and stopping a one-shot of a loaded
// clip) and of mixing a frame's worth of sound for a number of voices, on a loopback device so the
// figures do not depend on a sound card.
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/audio/openal_audio_backend.hpp"

namespace {

constexpr int kRate = 44100;

std::shared_ptr<sb::AudioClip> tone(double seconds) {
    auto clip = std::make_shared<sb::AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 22050;
    clip->channels = 1;
    for (int i = 0; i < static_cast<int>(seconds * 22050); ++i)
        clip->samples.push_back(static_cast<int16_t>(8000.0 * std::sin(i * 0.12)));
    return clip;
}

std::unique_ptr<sb::OpenAlAudioBackend> device(benchmark::State& state) {
    std::string whyNot;
    auto backend = sb::OpenAlAudioBackend::openLoopback(kRate, whyNot);
    if (!backend) state.SkipWithError(whyNot.c_str());
    return backend;
}

void BM_OneShotStartStop(benchmark::State& state) {
    auto backend = device(state);
    if (!backend) return;
    sb::VoiceStart s;
    s.clip = tone(0.5);
    sb::VoiceId id = 1;
    backend->start(id, s);  // the clip's buffer is made once, here
    backend->stop(id);
    for (auto _ : state) {
        ++id;
        backend->start(id, s);
        backend->stop(id);
    }
}
BENCHMARK(BM_OneShotStartStop);

// Mixing 1/60 s of output with N positioned looping voices.
void BM_MixFrame(benchmark::State& state) {
    auto backend = device(state);
    if (!backend) return;
    sb::VoiceStart s;
    s.clip = tone(1.0);
    s.loop = true;
    s.spatialBlend = 1.0f;
    for (sb::VoiceId v = 1; v <= static_cast<sb::VoiceId>(state.range(0)); ++v) {
        s.position = glm::vec3(static_cast<float>(v) - 16.0f, 0.0f, -3.0f);
        backend->start(v, s);
    }
    std::vector<int16_t> out(2 * kRate / 60);
    for (auto _ : state) {
        backend->renderLoopback(out.data(), kRate / 60);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(16)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
