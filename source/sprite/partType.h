// How particles of one kind are born, move, change, emit others and look:
// ranges drawn at birth, per-step increments and wiggles, gravity, the
// emissions every step and at death, the sprite and the colour over life.
#pragma once

#include "color/colorGradient.h"

#include <memory>
#include <string>

#pragma GCC visibility push(default)
namespace amb {

class MetaTexture;
class PartEmitter;

class PartType {
public:
    // Life 50, size 1, no motion, sprite 0 with one frame; the death and step
    // emitters are one shared point emitter.
    PartType();

    void setLife(float min, float max);
    void setSize(float min, float max, float increment, float wiggle);
    void setSpeed(float min, float max, float increment, float wiggle);
    // Degrees, stored in radians.
    void setDirection(float min, float max, float increment, float wiggle);
    void setOrientation(float min, float max, float increment, float wiggle, bool relative);
    void setGravity(float amount, float directionDegrees);
    // The sprite of that name in the atlas and its frame count; an unknown
    // name throws the sprite error for index -1.
    void setSprite(const MetaTexture& atlas, const std::string& name, float animationSpeed);

    // random(min, max) = min + rand() / 32767 * (max - min); the minimum
    // itself, with no draw, when both are equal.
    float randomLife() const;
    float randomSpeed() const;
    float randomDirection() const;
    float randomSize() const;
    float randomAngle() const;
    // rand() % frame count; 0 with no frames.
    int randomFrame() const;

    int index = 0;
    float speedMin = 0, speedMax = 0, speedIncrement = 0, speedWiggle = 0;
    float directionMin = 0, directionMax = 0, directionIncrement = 0, directionWiggle = 0;
    float gravityAmount = 0;
    float gravityDirection = 0;
    float orientationMin = 0, orientationMax = 0, orientationIncrement = 0, orientationWiggle = 0;
    float sizeMin = 1, sizeMax = 1, sizeIncrement = 0, sizeWiggle = 0;
    float xScale = 1, yScale = 1;
    float lifeMin = 50, lifeMax = 50;
    int deathCount = 0;
    std::shared_ptr<PartType> deathType;
    std::shared_ptr<PartEmitter> deathEmitter;
    int stepCount = 0;
    std::shared_ptr<PartType> stepType;
    std::shared_ptr<PartEmitter> stepEmitter;
    int sprite = 0;
    int frameCount = 1;
    float animationSpeed = 0;
    bool randomStartFrame = false;
    ColorGradient gradient;
};

} // namespace amb
#pragma GCC visibility pop
