// amb::Music: a stream that owns its source, a WAV or Ogg Vorbis file told
// apart by its first four bytes.
#pragma once

#include "sound/soundStream.h"

#include <memory>
#include <string>

#pragma GCC visibility push(default)
namespace amb {

class Music : public SoundStream {
public:
    Music();
    explicit Music(std::string const& file);
    // Stops the stream (joining its thread) before the generator goes.
    ~Music() override;

    // Stops the stream and replaces its file; the caller plays it again.
    bool load(std::string const& file);

private:
    std::unique_ptr<SoundGenerator> m_owned;
};

} // namespace amb
#pragma GCC visibility pop
