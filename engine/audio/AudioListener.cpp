/*
 * Puts the component in Audio's listener list while it is enabled and removes it afterwards.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace nocta {

void AudioListener::Describe(TypeBuilder<AudioListener>&) {}

void AudioListener::Enabled() { service<Audio>().Listen(this); }

void AudioListener::Disabled() { service<Audio>().Unlisten(this); }

}  // namespace nocta
