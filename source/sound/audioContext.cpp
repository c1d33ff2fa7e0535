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

struct AudioContext::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

AudioContext::AudioContext(std::string const& device) : m_device(device), m_al(std::make_unique<Handles>())
{
    m_al->device = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!m_al->device) {
        std::printf("Error device\n");
        m_device.clear();
        return;
    }
    m_al->context = alcCreateContext(m_al->device, nullptr);
    if (!m_al->context) {
        std::printf("Error context\n");
        return;
    }
    if (!alcMakeContextCurrent(m_al->context)) {
        std::printf("Error make context\n");
        return;
    }
    contextExists = true;
}

AudioContext::~AudioContext()
{
    // Only this object's own context and device: a context that failed to
    // open must not take down one that another object made current.
    if (m_al->context) {
        if (alcGetCurrentContext() == m_al->context) {
            alcMakeContextCurrent(nullptr);
            contextExists = false;
        }
        alcDestroyContext(m_al->context);
    }
    if (m_al->device)
        alcCloseDevice(m_al->device);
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
