// Small OpenAL helpers shared by the sound classes: the generator format to
// OpenAL format mapping and whether any context is current to talk to.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

namespace amb::audio {

// Generator format (0 mono8, 1 mono16, 2 stereo8, 3 stereo16) to OpenAL's.
inline ALenum alFormat(int format)
{
    switch (format) {
    case 0:
        return AL_FORMAT_MONO8;
    case 1:
        return AL_FORMAT_MONO16;
    case 2:
        return AL_FORMAT_STEREO8;
    default:
        return AL_FORMAT_STEREO16;
    }
}

// Bytes of one sample frame in that format: OpenAL rejects data that is not
// a whole number of frames.
inline int alFrameBytes(int format)
{
    switch (format) {
    case 0:
        return 1;
    case 1:
    case 2:
        return 2;
    default:
        return 4;
    }
}

// Without a current context every AL call is a no-op that latches an error;
// the sound classes then stay silent instead.
inline bool contextCurrent() { return alcGetCurrentContext() != nullptr; }

} // namespace amb::audio
