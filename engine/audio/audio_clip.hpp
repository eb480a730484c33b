// Sound clips: 16-bit PCM WAV files under content/sounds (or among the sounds the build synthesises),
// read once into samples. Bad files are rejected with the file and what is wrong with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/read_context.hpp"

namespace sb {

struct AudioClip {
    std::string name;  // resource name
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    // Seconds.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(static_cast<double>(frames()) / sampleRate) : 0.0f;
    }
};

// Reads a RIFF/WAVE file of 16-bit PCM samples (1 or 2 channels).
std::shared_ptr<AudioClip> readWav(const std::string& name, const std::string& file, std::string_view bytes,
                                   std::vector<LoadError>& errors);

// The bytes of a 16-bit PCM WAV file holding `samples` (tests and generated content).
std::string encodeWav(const std::vector<int16_t>& samples, int sampleRate, int channels);

// Folders searched for a sound that content/sounds does not have: the build's synthesised sounds
// first, then any added (a packaged game's own folder, tests). Files are NAME.wav in the folder.
const std::vector<std::filesystem::path>& soundFolders();
void addSoundFolder(std::filesystem::path folder);
// The bytes of the sound named `name` from the first sound folder that has it.
std::optional<std::string> readGeneratedSound(const std::string& name);

}  // namespace sb
