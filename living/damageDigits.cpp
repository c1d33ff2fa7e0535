// Damage numbers: their rise, fade and digit layout.
#include "living/damageDigits.h"

#include "common/objectType.h"
#include "sprite/sprites.h"

#include <GL/gl.h>

#include <cmath>

DamageDigits::DamageDigits(float x, float y, std::int32_t value)
    : amb::Object(x, y, ObjectType::DamageDigits, nullptr), m_value(value)
{
}

void DamageDigits::step(float dt)
{
    // The rise speed is the remaining timer over 25. That is 2 pixels per frame unit at the start,
    // slowing toward 0.
    position.y -= dt * m_timer / 25.f;
    m_timer -= dt;
    if (m_timer < 0)
        instanceDestroy();
}

// The last digit sits at x + (10n - 20) / 2, and each earlier digit is 10 pixels further left.
// Example: 305 at x 100 has n = 3, which puts 3 at 85, 0 at 95 and 5 at 105.
std::vector<std::pair<int, int>> damageDigitPlacements(std::int32_t value, float x)
{
    std::vector<std::pair<int, int>> digits;
    if (value <= 0)
        return digits;
    int n = 0;
    for (std::int32_t v = value; v > 0; v /= 10)
        ++n;
    int px = static_cast<int>(std::trunc(x + static_cast<float>(10 * n - 20) * 0.5f));
    // Laid out from the last digit leftwards.
    for (std::int32_t v = value; v > 0; v /= 10) {
        digits.insert(digits.begin(), {static_cast<int>(v % 10), px});
        px -= 10;
    }
    return digits;
}

void DamageDigits::draw() const
{
    amb::metatextureUse("userInterface");
    // Alpha is 1 until the last 25 units, then falls linearly to 0. Colour is reset afterwards so
    // later drawing is not tinted.
    glColor4f(1.f, 1.f, 1.f, m_timer < 25.f ? m_timer / 25.f : 1.f);
    const int y = static_cast<int>(std::trunc(position.y));
    for (const auto& [digit, x] : damageDigitPlacements(m_value, position.x))
        amb::drawSprite("damageDigits", static_cast<unsigned>(digit), x, y);
    glColor4f(1.f, 1.f, 1.f, 1.f);
}
