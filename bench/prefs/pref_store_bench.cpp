// The cost of the preference store's end-of-frame save and of its reads, by the number of keys.
#include <filesystem>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_file.hpp"
#include "engine/prefs/pref_store.hpp"

namespace {

// Measures the preference store through flush and getInt, and the text parser on its own without a
// store. The benchmarks that use a store point it at a file before they create their World, and
// clear that setting at the end. The process id in the directory name keeps simultaneous runs
// apart, and lets the saving benchmarks remove the whole directory without touching another run's.
std::filesystem::path benchFile() {
    return std::filesystem::temp_directory_path() / ("streetbrawl-bench-" + std::to_string(::getpid())) /
           "prefs.json";
}

sb::PrefMap valuesOf(int count) {
    sb::PrefMap values;
    // Each step adds three keys, one per value type: i = 3 gives int_3 = 3, float_3 = 1.5 and
    // string_3 = "value 3". A benchmark argument of 15 therefore means 45 keys.
    for (int i = 0; i < count; ++i) {
        values.emplace("int_" + std::to_string(i), i);
        values.emplace("float_" + std::to_string(i), static_cast<float>(i) * 0.5f);
        values.emplace("string_" + std::to_string(i), std::string("value ") + std::to_string(i));
    }
    return values;
}

// One frame that wrote a value: the atomic replace with its two fsyncs.
void BM_SaveAfterAWrite(benchmark::State& state) {
    sb::PrefStore::useFile(benchFile());
    sb::World world;
    sb::PrefStore& store = world.system<sb::PrefStore>();
    for (const auto& [key, value] : valuesOf(static_cast<int>(state.range(0)))) store.set(key, value);
    int coins = 0;
    for (auto _ : state) {
        // The rising count gives every iteration a new value to save, instead of repeating the one
        // already stored.
        store.setInt("total_coins", ++coins);
        benchmark::DoNotOptimize(store.flush());
    }
    std::filesystem::remove_all(benchFile().parent_path());
    sb::PrefStore::useFile({});
}
BENCHMARK(BM_SaveAfterAWrite)->Arg(15)->Arg(150)->Arg(1500)->Unit(benchmark::kMicrosecond);

// A frame that wrote nothing costs no disk access.
void BM_FrameWithoutWrites(benchmark::State& state) {
    sb::PrefStore::useFile(benchFile());
    sb::World world;
    sb::PrefStore& store = world.system<sb::PrefStore>();
    store.setInt("total_coins", 1);
    // Saves the pending write before timing starts, so that the loop's flushes find nothing new.
    store.flush();
    for (auto _ : state) benchmark::DoNotOptimize(store.flush());
    std::filesystem::remove_all(benchFile().parent_path());
    sb::PrefStore::useFile({});
}
BENCHMARK(BM_FrameWithoutWrites);

void BM_ReadAtLaunch(benchmark::State& state) {
    // The text is formatted once, outside the loop, so only parsing from memory is timed.
    const std::string text = sb::formatPrefText(valuesOf(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(sb::parsePrefText(text, "bench"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadAtLaunch)->Arg(15)->Arg(1500);

void BM_GetInt(benchmark::State& state) {
    sb::PrefStore::useFile(benchFile());
    sb::World world;
    sb::PrefStore& store = world.system<sb::PrefStore>();
    for (const auto& [key, value] : valuesOf(50)) store.set(key, value);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("int_25"));
    sb::PrefStore::useFile({});
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
