// The small floating light: it drifts through open space clear of the ground and walls, lights
// its surroundings, goes dark for a moment when hit, and vanishes when it dies.
#pragma once

#include "collision/rect.h"
#include "math/vec2.h"
#include "monsters/monster.h"
#include "terra/dynamicForSlopes.h"
#include "terra/render/lightEmitter.h"

class Wisp : public Monster, public terra::DynamicForSlopes, public LightEmitter {
public:
    static const amb::Rect box;

    Wisp(std::int32_t level, float x, float y);

    void drawLifeBar() const override {}
    void onHurt() override;
    void update(float dt) override;
    void onDeath() override;
    void draw() const override;

    std::uint32_t lightColor() const override { return m_hurtTimer > 0 ? 0u : 0xFFFFFFu; }
    float lightX() const override { return position.x; }
    float lightY() const override { return position.y; }

    const amb::Vec2& drift() const { return m_drift; }
    float driftTimer() const { return m_driftTimer; }
    float hurtTimer() const { return m_hurtTimer; }

private:
    amb::Vec2 m_drift;
    float m_driftTimer = 0;
    float m_hurtTimer = 0;
    float m_frame = 0;
};
