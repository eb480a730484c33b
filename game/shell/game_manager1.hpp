// The player's sound settings at work: the two shared volumes of the whole run. The stored "music_value"
// and "sound_value" are the volumes, 0..1.
#pragma once

#include "engine/core/component.hpp"

namespace sb {

class PrefStore;
class World;

}  // namespace sb

namespace sb::shell {

// The volumes of the whole run. They start at 0.5, the value a fresh store is given, until the
// start-up scene or a GameManager1 copies the stored ones in.
class GameManager1 : public Component {
    REFLECT_TYPE(GameManager1, Component)
  public:
    static float music_volume();
    static float sound_volume();
    static float value();
    static void setMusicVolume(float volume);
    static void setSoundVolume(float volume);

    // Copies the stored volumes into the shared ones, writing 0.5 for a missing one.
    static void loadVolumes(PrefStore& store);
    // Makes the shared volumes what the player hears: the mixer's music and effects groups.
    static void applyVolumes(World& world);

    void onCreate() override;
};

}  // namespace sb::shell
