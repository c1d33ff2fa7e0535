// Reading of Sound nodes: each loads its sound effect at once.
#include "assets_api/soundDefinition.h"

#include "assets_api/staticContainer.h"
#include "sound/sound.h"

bool loadSoundDefinition(
    amb::StringTree* asset, amb::TexturePacker&, amb::TexturePacker&, const std::string&, bool, int)
{
    SoundDefinition sound;
    sound.name = asset->name();
    amb::StringTreeLayerIterator it = asset->layerIterator();
    it >> sound.file;
    // A file that cannot be read is reported by the sound; the record stays.
    sound.sound = std::make_shared<amb::Sound>(sound.file, 1);
    StaticContainer<SoundDefinition>::_elements.push_back(sound);
    return true;
}

void releaseDefinitionSounds()
{
    for (SoundDefinition& record : StaticContainer<SoundDefinition>::_elements)
        record.sound.reset();
}
