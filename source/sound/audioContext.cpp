// OpenAL device and context lifetime, and the engine's default context.
#include "sound/audioContext.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>
#include <cstring>

namespace amb {

bool AudioContext::contextExists = false;
AudioContext* AudioContext::defaultContext = nullptr;

namespace {
// Deletes the default context at program exit; built on the first need, so it
// goes after every static sound bank that was built later.
struct DefaultContextGuard {
    ~DefaultContextGuard() { AudioContext::destroyDefaultContext(); }
};
} // namespace

AudioContext::AudioContext(std::string const& device) : m_device(device)
{
    m_alDevice = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!m_alDevice) {
        std::printf("Error device\n");
        m_device.clear();
        return;
    }
    m_alContext = alcCreateContext(m_alDevice, nullptr);
    if (!m_alContext) {
        std::printf("Error context\n");
        return;
    }
    if (!alcMakeContextCurrent(m_alContext)) {
        std::printf("Error make context\n");
        return;
    }
    contextExists = true;
}

AudioContext::~AudioContext()
{
    // Only this object's own context and device: a context that failed to
    // open must not take down one that another object made current.
    if (m_alContext) {
        if (alcGetCurrentContext() == m_alContext) {
            alcMakeContextCurrent(nullptr);
            contextExists = false;
        }
        alcDestroyContext(m_alContext);
    }
    if (m_alDevice)
        alcCloseDevice(m_alDevice);
}

void AudioContext::ensureAudioContextExitst()
{
    static DefaultContextGuard guard;
    if (contextExists)
        return;
    delete defaultContext;
    defaultContext = new AudioContext("");
    // Also after a failure: the program then runs silent, without retrying
    // (and reprinting) on every sound.
    contextExists = true;
}

void AudioContext::destroyDefaultContext()
{
    delete defaultContext;
    defaultContext = nullptr;
    contextExists = false;
}

std::vector<std::string> AudioContext::getDevices()
{
    std::vector<std::string> names;
    const ALCchar* list = alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
    while (list && *list) {
        names.emplace_back(list);
        list += std::strlen(list) + 1;
    }
    return names;
}

} // namespace amb
