// Every sound the content asks for can be heard: each effect name that fighters, items, props,
// animation events and the level ask the audio player for is one of its items, and each clip that
// content names (the items' variants, sound sources, interface sounds, the victory sound, the
// voice-overs) is a clip the build synthesised. A field that looks like a sound but that the scan
// does not know fails too, so a new kind of sound reference is never skipped silently.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/read_context.hpp"
#include "engine/core/scene_data.hpp"

namespace sb::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Component fields that hold clip names, by component type ("" for an audio player's items).
const std::map<std::string, std::set<std::string>> kClipFields = {
    {"SoundSource", {"clip"}},
    {"AudioItem", {"clip"}},
    {"playFX",
     {"click", "back_btn_sound", "buy_btn_sound", "air_strike_sound", "request_air_strike", "open_fire",
      "mission_accomplish", "under_heavy_fire", "player_killed", "play_sound"}},
    {"music_sound_on_off", {"victory_sound"}},
    {"Sounds_Manager_NEW", {"BG_VoiceOvers"}},
    {"cutscenetemp", {"jumpsound"}},
    {"character_selection_player_anim", {"land_sound"}},
    {"weapon_equip", {"PlayerVoiceNotes"}},
};

// Fields with "sound", "voice" or "music" in their name that hold effect names, and those that
// hold something else (an object reference).
const std::set<std::string> kEffectFields = {"breakSound",  "useSound",      "HitSound",         "LevelMusic",
                                             "jumpUpVoice", "jumpLandVoice", "knockdownVoiceSFX"};
const std::set<std::string> kOtherSoundFields = {"vocals_sound"};
// Operations whose argument is an effect name, in animation events and interface bindings.
const std::set<std::string> kEffectOps = {"PlaySFX", "PlaySFXAtPosition", "PlayMusic", "playMusic"};

bool contains(const std::string& text, std::initializer_list<const char*> parts) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* p : parts)
        if (lower.find(p) != std::string::npos) return true;
    return false;
}

// Names, each with the first place that used it ("file: path").
using Uses = std::map<std::string, std::string>;

struct ContentSounds {
    Uses effects;        // effect names asked for
    Uses clips;          // clip names referenced
    Uses items;          // the audio player's item names
    Uses unknownFields;  // sound-looking fields the scan does not know, with their value
    std::vector<std::string> errors;

    void walk(const json& j, const std::string& where, const std::string& type) {
        if (j.is_array()) {
            for (size_t i = 0; i < j.size(); ++i) walk(j[i], where + "/" + std::to_string(i), type);
            return;
        }
        if (!j.is_object()) return;
        const std::string ownType =
            j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : type;
        if (j.contains("op") && j["op"].is_string() && kEffectOps.count(j["op"]) && j.contains("arg"))
            note(effects, j["arg"], where + "/arg");
        for (const auto& [key, value] : j.items()) {
            const std::string at = where + "/" + key;
            if (ownType == "AudioPlayer" && key == "AudioList" && value.is_array()) {
                for (size_t i = 0; i < value.size(); ++i) {
                    const std::string itemAt = at + "/" + std::to_string(i);
                    note(items, value[i].value("name", json()), itemAt + "/name");
                    walk(value[i], itemAt, "AudioItem");
                }
                continue;
            }
            const auto clipFields = kClipFields.find(ownType);
            if (clipFields != kClipFields.end() && clipFields->second.count(key)) {
                note(clips, value, at);
            } else if (kEffectFields.count(key) || contains(key, {"sfx"})) {
                note(effects, value, at);
            } else if (!kOtherSoundFields.count(key) && contains(key, {"sound", "voice", "music"}) &&
                       (value.is_string() || (value.is_array() && !value.empty() && value[0].is_string()))) {
                unknownFields.emplace(at, value.dump());
            }
            walk(value, at, ownType);
        }
    }

    // Records a name (or each name of a list); empty names ask for nothing.
    static void note(Uses& into, const json& value, const std::string& at) {
        if (value.is_string() && !value.get<std::string>().empty())
            into.emplace(value.get<std::string>(), at);
        if (value.is_array())
            for (size_t i = 0; i < value.size(); ++i) note(into, value[i], at + "/" + std::to_string(i));
    }

    static const ContentSounds& scan() {
        static const ContentSounds found = [] {
            ContentSounds s;
            const fs::path root = STREETBRAWL_CONTENT_DIR;
            std::vector<fs::path> files;
            for (const auto& entry : fs::recursive_directory_iterator(root))
                // The word tables' keys are the words ("Sound", "Music"), their values texts on screen.
                if (entry.is_regular_file() && entry.path().extension() == ".json" &&
                    entry.path().parent_path() != root / "texts" / "words")
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());  // the first use reported is the same on every run
            for (const fs::path& file : files) {
                std::ifstream in(file);
                std::ostringstream text;
                text << in.rdbuf();
                const std::string name = fs::relative(file, root).string();
                json doc;
                std::vector<LoadError> errors;
                if (!parseJsonText(text.str(), name, doc, errors)) {
                    for (const LoadError& e : errors) s.errors.push_back(e.text());
                    continue;
                }
                s.walk(doc, name + ": ", "");
            }
            return s;
        }();
        return found;
    }
};

TEST(ContentSounds, TheScanReadsEveryFileAndFindsTheKindsOfSoundItKnows) {
    const ContentSounds& s = ContentSounds::scan();
    EXPECT_TRUE(s.errors.empty()) << s.errors.front();
    // One of each kind: a fighter's hit record, an animation event, a breakable's hit, the level's
    // music, a sound source's loop and an interface sound.
    for (const char* effect : {"PunchHit", "FootStep", "WoodBreak", "Music"})
        EXPECT_TRUE(s.effects.count(effect)) << effect;
    for (const char* clip : {"crowd_loop", "click", "punch_1"}) EXPECT_TRUE(s.clips.count(clip)) << clip;
    for (const auto& [at, value] : s.unknownFields)
        ADD_FAILURE() << at << " = " << value
                      << " looks like a sound: teach this scan whether it names an effect or a clip";
}

TEST(ContentSounds, EveryEffectAskedForIsAnItemOfTheLevelsAudioPlayer) {
    const ContentSounds& s = ContentSounds::scan();
    ASSERT_FALSE(s.items.empty()) << "no AudioPlayer with an AudioList in content";
    for (const auto& [name, at] : s.effects)
        EXPECT_TRUE(s.items.count(name)) << "the effect \"" << name << "\" (" << at
                                         << ") is not in the AudioList of templates/AudioPlayer.json";
}

TEST(ContentSounds, EveryClipNamedIsSynthesisedByTheBuild) {
    const ContentSounds& s = ContentSounds::scan();
    const fs::path folder = STREETBRAWL_GENERATED_SOUNDS_DIR;
    for (const auto& [name, at] : s.clips)
        EXPECT_TRUE(fs::exists(folder / (name + ".wav")))
            << "the clip \"" << name << "\" (" << at << ") has no synthesised " << name
            << ".wav: add it to tools/sfx_synth";
}

}  // namespace
}  // namespace sb::test
