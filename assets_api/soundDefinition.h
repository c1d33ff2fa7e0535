// The Sound definitions: named sound effects that blocks, chests and edibles
// refer to by AssetId; each record holds its loaded sound.
#pragma once

#include "assets_api/definitionLoader.h"

#include <memory>
#include <string>

namespace amb {
class Sound;
}

struct SoundDefinition {
    std::string name;
    std::string file; // as written, not joined with the definition's folder
    std::shared_ptr<amb::Sound> sound;
};

DefinitionLoader loadSoundDefinition;

// Frees every record's sound (the records stay, their sounds null): called by the program's
// shut-down while the audio context still exists, since the table itself outlives it.
void releaseDefinitionSounds();
