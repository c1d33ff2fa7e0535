// Listener settings on the current OpenAL context.
#include "sound/listener.h"

#include <AL/al.h>

namespace amb {

void Listener::setPosition(float x, float y, float z) { alListener3f(AL_POSITION, x, y, z); }

void Listener::setTarget(float atX, float atY, float atZ, float upX, float upY, float upZ)
{
    // AL_ORIENTATION takes six floats, the at vector followed by the up vector.
    const float orientation[6] = {atX, atY, atZ, upX, upY, upZ};
    alListenerfv(AL_ORIENTATION, orientation);
}

void Listener::setDopplerFactor(float factor) { alDopplerFactor(factor); }

void Listener::setDopplerVelocity(float velocity) { alDopplerVelocity(velocity); }

// Converts percent to gain: 100 gives 1.0 and 50 gives 0.5. Like the other setters, this acts on
// the current OpenAL context only.
void Listener::setGlobalVolume(float percent) { alListenerf(AL_GAIN, percent * 0.01f); }

} // namespace amb
