// The quiet start of the save-file fuzz targets: standard output to nowhere, no audio device, a
// clean registry with the reserved blocks, one named block ("stone", index 5) and one drop
// ("wood"); each target adds its own definitions through define.
#pragma once

#include "assets_api/assetRegistry.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/dropDefinition.h"
#include "assets_api/staticContainer.h"
#include "sound/audioContext.h"

#include <cstdio>

namespace fuzzdefs {

// The next record of T's table, registered under name.
template <class T> T& define(AssetCategory c, const char* name)
{
    registerAssetName(name, c);
    T record;
    record.name = name;
    StaticContainer<T>::_elements.push_back(record);
    return StaticContainer<T>::_elements.back();
}

inline bool quietStart()
{
    // Warnings and refusals would only slow the run down.
    if (!std::freopen("/dev/null", "w", stdout))
        return false;
    // Item and chest code plays sounds: the run stays silent, with no audio device.
    amb::AudioContext::contextExists = true;
    prepareAssetCounters();
    registerReservedBlockNames();
    StaticContainer<BlockDefinition>::_elements.resize(5);
    define<BlockDefinition>(AssetCategory::Block, "stone");
    define<DropDefinition>(AssetCategory::Drop, "wood");
    return true;
}

} // namespace fuzzdefs
