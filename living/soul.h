// A glowing orb worth an amount of souls, the currency of skills: it drifts, slows down, and once a
// moment old can be pulled in and collected.
#pragma once

#include "color/color.h"
#include "scene/object.h"
#include "terra/render/lightEmitter.h"

#include <cstdint>

class Soul : public amb::Object, public LightEmitter {
public:
    Soul(float x, float y, std::int32_t amount, float vx, float vy);
    // With a random velocity drawn as for dropped items.
    Soul(float x, float y, std::int32_t amount);

    // Pulls the orb toward (px, py) when it lies within radius and is old enough; true once it is
    // within 24 pixels.
    bool attract(float px, float py, float strength, float radius);

    void step(float dt) override;
    void draw() const override;

    std::uint32_t lightColor() const override;
    float lightX() const override { return position.x; }
    float lightY() const override { return position.y; }

    // Pale white to pale red as the amount grows.
    static amb::Color colorFor(std::int32_t amount);

    float vx = 0;
    float vy = 0;
    float phase = 0;
    // The orb can be pulled in once this reaches 1.
    float age = 0;
    std::int32_t amount = 0;
    amb::Color color;
};
