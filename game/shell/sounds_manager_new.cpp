/*
 * Plays one random voice-over on the first frame, then steps through the list from a timed
 * routine. The first frame checks the sound source and the number of clips and brings counter into
 * range before the routine starts, so playNext() can index the list without checks of its own. The
 * position lives in counter, which the routine advances after each clip.
 */
#include "game/shell/sounds_manager_new.hpp"

#include <string>

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"

namespace sb::shell {

void Sounds_Manager_NEW::describe(TypeBuilder<Sounds_Manager_NEW>& t) {
    t.field("BG_VoiceOvers", &Sounds_Manager_NEW::BG_VoiceOvers)
        .field("counter", &Sounds_Manager_NEW::counter);
}

void Sounds_Manager_NEW::onFirstFrame() {
    m_audioSource = Ref<SoundSource>(getComponent<SoundSource>());
    if (!m_audioSource) {
        Log::warning("AUDIO", object().path() + ": Sounds_Manager_NEW has no SoundSource");
        return;
    }
    // The first pick comes from 1 .. count - 2, so three clips is the least that works.
    const int count = static_cast<int>(BG_VoiceOvers.size());
    if (count < 3) {
        Log::warning("AUDIO", object().path() + ": BG_VoiceOvers needs at least 3 clips, has " +
                                  std::to_string(count));
        return;
    }
    // The wrap in playNext() tests for equality, so a counter at or above count would never meet
    // it and would index past the end.
    if (counter < 0 || counter >= count - 1) {
        Log::warning("AUDIO", object().path() + ": counter " + std::to_string(counter) +
                                  " is outside the voice-overs; starting from 1");
        counter = 1;
    }
    playClip(static_cast<size_t>(Random::range(1, count - 1)));
    startRoutine("voiceOvers", playNext());
}

void Sounds_Manager_NEW::onDeactivate() {
    stopRoutine("voiceOvers");
}

void Sounds_Manager_NEW::playClip(size_t index) {
    if (m_audioSource) m_audioSource->playOneShot(BG_VoiceOvers[index], 1.0f);
}

Routine Sounds_Manager_NEW::playNext() {
    const int count = static_cast<int>(BG_VoiceOvers.size());
    for (;;) {
        co_await seconds(kInterval);
        // With 4 clips and counter at 1 the routine plays 1, 2, 0, 1, 2, 0: on reaching 3 it wraps
        // before playing.
        if (counter + 1 == count) counter = 0;
        playClip(static_cast<size_t>(counter));
        ++counter;
    }
}

}  // namespace sb::shell
