// Writing sprite sheets and XML asset lists.
#pragma once

#include "canvas.h"

#include <functional>
#include <string>

namespace assetgen {

using FrameFn = std::function<void(Canvas& f, int i, int n)>;

// Draws n frames of w by h with fn and writes dir/name_n.png (dir/name.png when
// n is 1 and plain is true). Frames get a dark outline unless rim is 0.
void writeSheet(const std::string& root, const std::string& dir, const std::string& name, int w, int h, int n,
    const FrameFn& fn, Rgba rim = rgba(24, 20, 28), bool plain = false);

// Phase 0..1 of frame i of n (i / n for loops).
inline float loopPhase(int i, int n) { return n > 0 ? static_cast<float>(i) / n : 0; }
// 0..1 over a one-shot animation (first frame 0, last frame 1).
inline float oncePhase(int i, int n) { return n > 1 ? static_cast<float>(i) / (n - 1) : 0; }

void makeMonsterSheets(const std::string& root);
void makeUiSheets(const std::string& root);
void makeOtherSheets(const std::string& root);

} // namespace assetgen
