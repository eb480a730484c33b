/*
 * Hands the mixer this object's position, forward and up vectors, replacing the listener set
 * before.
 */
#include "engine/audio/audio_listener.hpp"

#include "engine/audio/mixer.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {

void AudioListener::follow() {
    const Transform& t = transform();
    world().system<Mixer>().setListener(t.position(), t.forward(), t.up());
}

}  // namespace sb
