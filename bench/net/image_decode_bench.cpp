// Decoding downloaded promotion pictures: a JPEG and a PNG of typical banner and interstitial sizes,
// and the cost of refusing garbage.
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <png.h>
#include <turbojpeg.h>

#include "engine/net/native_image_decoder.hpp"

namespace {

// Fills a w*h*channels buffer with a repeatable pattern, so each run encodes the same picture. The
// i * 7 ramp repeats every 256 bytes, and i >> 9 alters it every 512: byte 0 is 0, byte 512 is 1.
std::vector<std::uint8_t> pixels(int w, int h, int channels) {
    std::vector<std::uint8_t> p(static_cast<size_t>(w * h * channels));
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 9));
    return p;
}

std::string jpegOf(int w, int h) {
    auto rgb = pixels(w, h, 3);
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The null `out` and zero `size` let TurboJPEG allocate the output, so it is copied into the
    // string before tjFree releases it. Pitch 0 means tightly packed rows.
    tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_420, 85, 0);
    std::string s(reinterpret_cast<char*>(out), size);
    tjFree(out);
    tjDestroy(tj);
    return s;
}

std::string pngOf(int w, int h) {
    auto rgba = pixels(w, h, 4);
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(w);
    png.height = static_cast<png_uint_32>(h);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes the PNG into
    // a string of that size.
    png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string s(size, '\0');
    png_image_write_to_memory(&png, s.data(), &size, 0, rgba.data(), 0, nullptr);
    s.resize(size);
    return s;
}

// `span` borrows `bytes`, so the caller's string must live until the loop ends.
void decodeLoop(benchmark::State& state, const std::string& bytes) {
    auto decoder = sb::makeNativeImageDecoder();
    const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    for (auto _ : state) benchmark::DoNotOptimize(decoder->decode(span));
    // Throughput counts compressed input bytes, not decoded pixels.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_DecodeJpeg(benchmark::State& state) {
    decodeLoop(state, jpegOf(1280, 720));
}
void BM_DecodePng(benchmark::State& state) {
    decodeLoop(state, pngOf(256, 256));
}
void BM_RefuseTruncatedJpeg(benchmark::State& state) {
    const std::string j = jpegOf(1280, 720);
    // The first half keeps the JPEG's opening markers but loses the remaining scan data and the
    // end marker.
    decodeLoop(state, j.substr(0, j.size() / 2));
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseTruncatedJpeg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
