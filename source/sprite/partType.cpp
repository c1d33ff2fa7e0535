// Particle type settings and their random draws from the engine's generator.
#include "sprite/partType.h"

#include "core/random.h"
#include "sprite/metaTexture.h"
#include "sprite/partEmitter.h"

namespace amb {

namespace {

// Setters take degrees and store radians, since the physics passes these values straight to cos
// and sin.
constexpr float degrees = 0.017453292f;

float random(float min, float max)
{
    // Equal bounds return without drawing, so a fixed value does not consume a random number.
    // Reversed bounds still yield values between them.
    if (min == max)
        return min;
    return min + static_cast<float>(amb::rand()) / 32767.0f * (max - min);
}

} // namespace

PartType::PartType()
{
    // Both emissions start on one shared point emitter, and replacing either pointer leaves the
    // other on it.
    deathEmitter = std::make_shared<PartEmitterPoint>();
    stepEmitter = deathEmitter;
}

void PartType::setLife(float min, float max)
{
    lifeMin = min;
    lifeMax = max;
}

void PartType::setSize(float min, float max, float increment, float wiggle)
{
    sizeMin = min;
    sizeMax = max;
    sizeIncrement = increment;
    sizeWiggle = wiggle;
}

void PartType::setSpeed(float min, float max, float increment, float wiggle)
{
    speedMin = min;
    speedMax = max;
    speedIncrement = increment;
    speedWiggle = wiggle;
}

void PartType::setDirection(float min, float max, float increment, float wiggle)
{
    directionMin = min * degrees;
    directionMax = max * degrees;
    directionIncrement = increment * degrees;
    directionWiggle = wiggle * degrees;
}

void PartType::setOrientation(float min, float max, float increment, float wiggle, bool)
{
    orientationMin = min * degrees;
    orientationMax = max * degrees;
    orientationIncrement = increment * degrees;
    orientationWiggle = wiggle * degrees;
}

void PartType::setGravity(float amount, float directionDegrees)
{
    gravityAmount = amount;
    gravityDirection = directionDegrees * degrees;
}

void PartType::setSprite(const MetaTexture& atlas, const std::string& name, float speed)
{
    // An unknown name gives -1, on which frames() throws before any field is set, so the type is
    // left unchanged.
    const int index = atlas.spriteIndex(name);
    const int frames = atlas.frames(index);
    sprite = index;
    frameCount = frames;
    animationSpeed = speed;
}

float PartType::randomLife() const { return random(lifeMin, lifeMax); }
float PartType::randomSpeed() const { return random(speedMin, speedMax); }
float PartType::randomDirection() const { return random(directionMin, directionMax); }
float PartType::randomSize() const { return random(sizeMin, sizeMax); }
float PartType::randomAngle() const { return random(orientationMin, orientationMax); }

// A sprite without frames always starts at frame 0, which avoids a remainder by zero.
int PartType::randomFrame() const { return frameCount > 0 ? amb::rand() % frameCount : 0; }

} // namespace amb
