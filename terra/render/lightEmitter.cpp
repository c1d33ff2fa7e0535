// The program-wide list of light sources.
#include "terra/render/lightEmitter.h"

#include <algorithm>

std::vector<LightEmitter*> LightEmitter::emitters;

LightEmitter::LightEmitter() { emitters.push_back(this); }

LightEmitter::LightEmitter(const LightEmitter&) { emitters.push_back(this); }

LightEmitter::~LightEmitter()
{
    // Only the first occurrence goes; the others keep their order.
    const auto it = std::find(emitters.begin(), emitters.end(), this);
    if (it != emitters.end())
        emitters.erase(it);
}
