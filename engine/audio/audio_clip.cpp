/*
 * Turns WAV bytes into samples and samples back into WAV bytes, and finds sound files in a list of
 * folders. The reader walks the chunks in file order, remembers the format fields and builds the
 * clip once it meets the sample data, so the format has to come first. Each rejection adds one
 * entry to the caller's error list and returns null. The folder list is one shared static that
 * grows as folders are added and is searched in that order.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sb {

namespace {

uint32_t readU32(std::string_view b, size_t at) {
    // Bytes go through unsigned char so that values from 0x80 up are not sign-extended. The lowest
    // byte comes first: 0x44 0xAC 0 0 gives 44100.
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t readU16(std::string_view b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

// Keeps a clip's samples within what a phone should hold for one sound.
constexpr uint32_t kMaxDataBytes = 64u * 1024u * 1024u;

}  // namespace

std::shared_ptr<AudioClip> readWav(const std::string& name, const std::string& file, std::string_view bytes,
                                   std::vector<LoadError>& errors) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        errors.push_back({file, "", why});
        return nullptr;
    };
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return fail("not a WAV file (expected a RIFF/WAVE header)");
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = readU32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within bytes.size(), so the subtraction cannot wrap.
        // Adding size to body instead could overflow where size_t has 32 bits.
        if (size > bytes.size() - body)
            return fail("chunk \"" + std::string(id) + "\" at byte " + std::to_string(at) +
                        " runs past the end of the file (truncated?)");
        if (id == "fmt ") {
            if (size < 16) return fail("the \"fmt \" chunk is too short");
            format = readU16(bytes, body);
            channels = readU16(bytes, body + 2);
            rate = readU32(bytes, body + 4);
            bits = readU16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return fail("the \"data\" chunk comes before the \"fmt \" chunk");
            if (format != 1)
                return fail("unsupported sample format " + std::to_string(format) + " (expected PCM, 1)");
            if (bits != 16)
                return fail("unsupported sample size of " + std::to_string(bits) + " bits (expected 16)");
            if (channels != 1 && channels != 2)
                return fail("unsupported channel count " + std::to_string(channels) + " (expected 1 or 2)");
            if (rate < 1000 || rate > 192000)
                return fail("implausible sample rate " + std::to_string(rate) + " Hz");
            // Checked before anything is allocated. For 16-bit mono at 44100 Hz the limit of
            // 67108864 bytes is about 760 seconds.
            if (size > kMaxDataBytes)
                return fail("the sound is too long (" + std::to_string(size) + " bytes)");
            // A frame is one 16-bit sample per channel, so stereo data must be a multiple of 4
            // bytes: 12 pass, 10 do not.
            if (size % (2u * channels) != 0)
                return fail("the \"data\" chunk ends in the middle of a sample frame");
            auto clip = std::make_shared<AudioClip>();
            clip->name = name;
            clip->sampleRate = static_cast<int>(rate);
            clip->channels = channels;
            clip->samples.resize(size / 2);
            for (size_t i = 0; i < clip->samples.size(); ++i)
                clip->samples[i] = static_cast<int16_t>(readU16(bytes, body + 2 * i));
            return clip;
        }
        // The size field leaves out the padding byte: a 5-byte body at byte 20 ends at 25 and the
        // next chunk starts at 26. Unknown chunks are skipped this way too.
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    return fail(haveFormat ? "no \"data\" chunk" : "no \"fmt \" chunk");
}

std::string encodeWav(const std::vector<int16_t>& samples, int sampleRate, int channels) {
    std::string out = "RIFF";
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size counts all that follows it: 4 bytes for WAVE, 24 for the format chunk and 8
    // for the data header make 36. Four samples add 8 bytes, giving 44.
    putU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    putU32(out, 16);
    putU16(out, 1);
    putU16(out, static_cast<uint16_t>(channels));
    putU32(out, static_cast<uint32_t>(sampleRate));
    putU32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    putU16(out, static_cast<uint16_t>(channels * 2));
    putU16(out, 16);
    out += "data";
    putU32(out, dataBytes);
    for (int16_t s : samples) putU16(out, static_cast<uint16_t>(s));
    return out;
}

namespace {

std::vector<std::filesystem::path>& folders() {
    static std::vector<std::filesystem::path> list = [] {
        std::vector<std::filesystem::path> l;
#ifdef STREETBRAWL_GENERATED_SOUNDS_DIR
        l.emplace_back(STREETBRAWL_GENERATED_SOUNDS_DIR);
#endif
        return l;
    }();
    return list;
}

}  // namespace

const std::vector<std::filesystem::path>& soundFolders() {
    return folders();
}

void addSoundFolder(std::filesystem::path folder) {
    auto& list = folders();
    // A folder already listed keeps its place in the search order; paths are compared as written.
    if (std::find(list.begin(), list.end(), folder) == list.end()) list.push_back(std::move(folder));
}

std::optional<std::string> readGeneratedSound(const std::string& name) {
    // Resource names are relative paths inside the folder; never let one climb out of it.
    const std::filesystem::path relative = std::filesystem::path(name + ".wav").lexically_normal();
    // Normalising folds inner steps first, so a/../b becomes b.wav and passes, while a/../../b
    // keeps a leading .. and is refused.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
    for (const auto& folder : folders()) {
        std::ifstream in(folder / relative, std::ios::binary);
        // A folder without the file is passed over, so an earlier folder's sound hides a later one
        // of the same name.
        if (!in) continue;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    return std::nullopt;
}

}  // namespace sb
