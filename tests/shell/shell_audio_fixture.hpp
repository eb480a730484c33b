// A World with the shell's types, a preference store in a fresh temporary folder and a few short
// clips served from memory, recorded by the mixer's recording backend.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/recording_audio_backend.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/shell/register_shell_types.hpp"

#include "tests/support/run_program.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {

struct ShellPrefsFolder {
    ShellPrefsFolder() { PrefStore::useFile(dir.file("prefs.json")); }
    ~ShellPrefsFolder() { PrefStore::useFile({}); }
    TempDir dir;
};

// The folder comes first, so it is in place before the World starts.
class ShellAudioTest : private ShellPrefsFolder, public WorldTest {
  protected:
    static constexpr int kRate = 8000;

    ShellAudioTest() {
        shell::registerShellTypes();
        // Clips of 0.5 s, 1 s and 2 s.
        addClip("hit_a", 0.5f);
        addClip("hit_b", 0.5f);
        addClip("long_voice", 1.0f);
        addClip("tune", 2.0f);
        for (int i = 0; i < 4; ++i) addClip("voice_" + std::to_string(i), 1.0f);
    }
    void addClip(const std::string& name, float seconds) {
        const auto count = static_cast<size_t>(seconds * kRate);
        world().resources().addSource("sounds/" + name + ".wav",
                                      encodeWav(std::vector<int16_t>(count, 0), kRate, 1));
    }
    Asset<AudioClip> clip(const std::string& name) {
        return Asset<AudioClip>(name, world().resources().load<AudioClip>(name));
    }
    PrefStore& prefs() { return world().system<PrefStore>(); }
    RecordingAudioBackend& rec() { return *world().system<Mixer>().recording(); }
    std::vector<AudioRecord> starts(std::string_view clipName = {}) { return rec().starts(clipName); }
};

}  // namespace sb::test
