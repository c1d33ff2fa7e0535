// The floating number that shows the damage of a hit: rises quickly then slows, fades in its last
// 25 frame units and ends after 50. A value of 0 or less draws nothing.
#pragma once

#include "scene/object.h"

#include <cstdint>
#include <utility>
#include <vector>

class DamageDigits : public amb::Object {
public:
    DamageDigits(float x, float y, std::int32_t value);

    void step(float dt) override;
    void draw() const override;

    std::int32_t value() const { return m_value; }
    float timer() const { return m_timer; }

private:
    std::int32_t m_value;
    float m_timer = 50.f;
};

// (digit, x) of each digit of value drawn centred on x, first digit first; none for value <= 0.
std::vector<std::pair<int, int>> damageDigitPlacements(std::int32_t value, float x);
