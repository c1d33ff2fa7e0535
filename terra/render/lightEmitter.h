// Light sources: objects that register themselves while they exist so that the
// lighting fill can read their colour and position every frame.
#pragma once

#include <cstdint>
#include <vector>

class LightEmitter {
public:
    // Every live emitter in construction order; read by the lighting fill.
    static std::vector<LightEmitter*> emitters;

    LightEmitter();
    // A copy is a new emitter of its own and registers itself too.
    LightEmitter(const LightEmitter&);
    // Assignment changes no registration.
    LightEmitter& operator=(const LightEmitter&) { return *this; }
    virtual ~LightEmitter();

    // An amb::Color integer, red in the low byte.
    virtual std::uint32_t lightColor() const = 0;
    // World pixels.
    virtual float lightX() const = 0;
    virtual float lightY() const = 0;
};

// A plain emitter that answers its three fields; projectiles embed one.
class LightEmitterInstance : public LightEmitter {
public:
    LightEmitterInstance(float x = 0, float y = 0, std::uint32_t color = 0) : x(x), y(y), color(color) {}

    std::uint32_t lightColor() const override { return color; }
    float lightX() const override { return x; }
    float lightY() const override { return y; }

    float x;
    float y;
    std::uint32_t color;
};
