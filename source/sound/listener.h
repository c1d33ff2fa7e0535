// amb::Listener: the one OpenAL listener (position, orientation, Doppler, master volume).
#pragma once

#pragma GCC visibility push(default)
namespace amb {

class Listener {
public:
    static void setPosition(float x, float y, float z);
    // The at vector, then the up vector.
    static void setTarget(float atX, float atY, float atZ, float upX, float upY, float upZ);
    static void setDopplerFactor(float factor);
    static void setDopplerVelocity(float velocity);
    // 100 is full volume.
    static void setGlobalVolume(float percent);
};

} // namespace amb
#pragma GCC visibility pop
