// The OpenAL backend on a real (software) output: OpenAL Soft's wave writer, configured by a test
// config file, records what the device plays into a WAV file, which the test then reads back.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/openal_audio_backend.hpp"

namespace sb::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::temp_directory_path() / ("streetbrawl_wave_" + std::to_string(getpid()));
const fs::path kOutput = kFolder / "device.wav";

// OpenAL Soft reads its configuration on first use, so this must run before any test.
const bool kWaveDriver = [] {
    fs::create_directories(kFolder);
    std::ofstream conf(kFolder / "alsoft.conf");
    conf << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 22050\n"
         << "[wave]\nfile = " << kOutput.string() << "\n";
    conf.close();
    return conf && setenv("ALSOFT_CONF", (kFolder / "alsoft.conf").c_str(), 1) == 0 &&
           setenv("ALSOFT_DRIVERS", "wave", 1) == 0;
}();

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(OpenAlWaveOutput, PlayedClipReachesTheFile) {
    ASSERT_TRUE(kWaveDriver);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "square";
    clip->sampleRate = 22050;
    clip->channels = 1;
    for (int i = 0; i < 22050; ++i) clip->samples.push_back((i / 50) % 2 ? 12000 : -12000);
    {
        std::string whyNot;
        auto device = OpenAlAudioBackend::open(whyNot);
        ASSERT_TRUE(device) << whyNot;
        VoiceStart s;
        s.clip = clip;
        s.loop = true;
        device->start(1, s);
        // The writer mixes in real time on its own thread: wait, boundedly, for a fifth of a second of
        // output (the only wait of the audio tests; a real device's clock cannot be made virtual).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const uintmax_t wanted = 1000 + 22050 / 5 * 4;
        std::error_code ec;
        while (fs::file_size(kOutput, ec) < wanted && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_GE(fs::file_size(kOutput, ec), wanted) << "the wave writer wrote too little in 10 s";
    }
    const std::string bytes = readFile(kOutput);
    ASSERT_EQ(bytes.substr(0, 4), "RIFF");
    ASSERT_EQ(bytes.substr(8, 4), "WAVE");
    const size_t data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    int peak = 0;
    for (size_t at = data + 8; at + 1 < bytes.size(); at += 2) {
        const auto sample = static_cast<int16_t>(static_cast<unsigned char>(bytes[at]) |
                                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(peak, 4000);  // the square wave, not silence
    fs::remove_all(kFolder);
}

}  // namespace
}  // namespace sb::test
