#include "common/gameWide.h"

namespace {
float elapsed = 0.f;
bool effectsSuppressed = false;
} // namespace

float elapsedTime() { return elapsed; }
void advanceElapsedTime(float dt) { elapsed += dt; }
bool destroyEffectsSuppressed() { return effectsSuppressed; }
void setDestroyEffectsSuppressed(bool suppressed) { effectsSuppressed = suppressed; }
