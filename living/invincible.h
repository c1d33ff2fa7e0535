// The hit-invulnerability window of a living object: a wall-clock start and a duration in
// seconds, the seconds scaled by the frame factor when tested.
#pragma once

#include <cstdint>

class Invincible {
public:
    Invincible() = default;
    virtual ~Invincible() = default;

    // The window a damaging hit opens (before the hit's extra time).
    virtual float duration() const { return 0.01f; }

    bool isInvincible() const;
    void start(float seconds);

private:
    std::int64_t m_start = 0;
    float m_duration = 0.01f;
};
