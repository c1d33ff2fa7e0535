// amb::AudioContext: an OpenAL device with a current context. The engine makes
// a default one on the first sound or stream, so programs need not mention it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class AudioContext {
public:
    // Opens the named device (the default one for ""), creates a context and
    // makes it current. Failures print their message; nothing throws.
    explicit AudioContext(std::string const& device);
    ~AudioContext();

    // Creates the default context on the default device when none exists.
    static void ensureAudioContextExitst();
    static void destroyDefaultContext();
    // Names of ALC_DEVICE_SPECIFIER.
    static std::vector<std::string> getDevices();

    // The device name it was opened with; empty when it could not be opened.
    std::string const& device() const { return m_device; }

    static bool contextExists;
    static AudioContext* defaultContext;

    AudioContext(AudioContext const&) = delete;
    AudioContext& operator=(AudioContext const&) = delete;

private:
    // OpenAL's device and context, kept out of this header.
    struct Handles;

    std::string m_device;
    std::unique_ptr<Handles> m_al;
};

} // namespace amb
#pragma GCC visibility pop
