// The game-wide running time and destroy-effects switch, kept below every floor that reads them.
#include "common/gameWide.h"

namespace {
float elapsed = 0.f;
bool effectsSuppressed = false;
} // namespace

float elapsedTime() { return elapsed; }
void advanceElapsedTime(float dt) { elapsed += dt; }
bool destroyEffectsSuppressed() { return effectsSuppressed; }
void setDestroyEffectsSuppressed(bool suppressed) { effectsSuppressed = suppressed; }
