#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSystem::Advance(float) {}

}  // namespace engine
