// Makes the application shell's types known before content loads: the audio player and its
// effects, the interface sounds, the voice-overs and the sound settings' switches and sliders.
#pragma once

namespace sb::shell {

void registerShellTypes();

}  // namespace sb::shell
