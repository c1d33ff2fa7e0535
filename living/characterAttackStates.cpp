// The special sword moves, what starts them, and the zones each one strikes with.
#include "living/characterAttackStates.h"

#include "assets_api/staticContainer.h"
#include "assets_api/swordDefinition.h"
#include "collision/line.h"
#include "common/playerSkills.h"
#include "living/character.h"
#include "living/damageZone.h"
#include "living/input.h"
#include "living/playerAction.h"
#include "math/mathFunctions.h"
#include "scene/instanceCreate.h"

namespace {

// Shared by every zone of a move; the thrust's line is rebuilt each frame.
const amb::Rect doubleSliceShape(0, 0, 58, 30);
// Width and height in pixels; each strike places the shape at the point it computes.
const amb::Rect sliceDownUpShape(0, 0, 58, 44);
const amb::Rect diveShape(0, 0, 32, 44);
// One line is shared by every thrust zone; the thrust step rebuilds it before striking, relative
// to the zone's point.
amb::Line thrustLine;

// The knock-back of the acting sword's record: its first two further values.
struct Knock {
    float kx, ky;
};

// A one-step zone hitting everything but the player under the shape at (x, y), with the acting
// sword's record scaled, the damage bonus and a critical hit drawn. A hand that no longer holds
// a sword (swapped during the move) strikes nothing.
template <class KnockBack>
void strike(const Character& c, float x, float y, const amb::Shape& shape, float scale, KnockBack knockBack)
{
    const SwordDefinition* sword = c.actingSword();
    if (sword == nullptr)
        return;
    const DamageRecord& base = sword->damage;
    // Each move passes a lambda that turns the sword's two knock-back values into that move's own
    // push vector.
    const amb::Vec2 k = knockBack(Knock{base.further[0], base.further[1]});
    const amb::Pt2 o = c.boundingBox().center();
    // The zone starts from the player's centre and lands at (x, y). A scale of exactly 1 passes
    // the record unscaled.
    amb::instanceCreate<DamageZone>(o.x, o.y, x, y, k.x, k.y, &shape,
        c.dealtDamage(scale == 1.f ? base : base.scaled(scale)), true, 16u, 0.18f, 0.01f);
}

bool learned(int skill) { return PlayerSkillsGui::instance().isLearned(skill); }

} // namespace

bool Character::canStartSpecial(std::int32_t state)
{
    // A slot value of 0 means nothing is bound, and any attack the renderer is running also blocks
    // the move.
    if (state == 0 || m_renderer.m_attack != 0)
        return false;
    // The acting hand is hand 0 when the renderer's primary flag is set, otherwise hand 1.
    if (m_action->actionKind(m_renderer.m_primaryHand ? 0 : 1) != ActionSword)
        return false;
    const std::int32_t now = currentStateId();
    // Dashes and jumping do not count as grounded, so the three ground moves cannot start mid-dash
    // or in the air.
    const bool grounded = now == StateIdle || now == StateMoveBack || now == StateRunning;
    switch (state) {
    case StateThrust:
        if (!learned(SkillThrust) || !grounded)
            return false;
        break;
    case StateSliceDownUp:
        if (!learned(SkillSuperSlice) || !grounded)
            return false;
        break;
    case StateDoubleSlice:
        if (!learned(SkillDoubleSlice) || !grounded)
            return false;
        break;
    case StateDive:
        if (!learned(SkillDive) || now != StateJumping)
            return false;
        break;
    // Dash states land here too, so their slots never start through this check.
    default:
        return false;
    }
    // Stamina is taken last, only after every other test has passed, and useStamina's answer
    // decides whether the move starts.
    return useStamina(specialStaminaCost(state));
}

bool Character::tryStartSpecial()
{
    const CharacterBrain& in = *m_brain;
    const std::uint32_t keys[] = {InputBits::Q, InputBits::E, InputBits::F};
    // Q, E and F are tried in that order, and the first move that starts wins.
    for (int i = 0; i < 3; ++i) {
        const std::int32_t id = m_specialStates[static_cast<std::size_t>(SpecialQ + i)];
        if (in.pressed(keys[i]) && canStartSpecial(id)) {
            setState(id);
            return true;
        }
    }
    const bool click = in.pressed(InputBits::Primary) || in.pressed(InputBits::Secondary);
    if (!click)
        return false;
    // Up is tried before down. A failed up still lets down try, while a failed down ends the
    // search.
    for (auto [held, slot] : {std::pair{InputBits::Up, SpecialClickUp}, std::pair{InputBits::Down, SpecialClickDown}}) {
        if (!in.held(held))
            continue;
        // The clicked hand acts; it stays what it was when the move does not start.
        const bool before = m_renderer.m_primaryHand;
        // With both buttons pressed, the primary hand acts.
        m_renderer.m_primaryHand = in.pressed(InputBits::Primary);
        const std::int32_t id = m_specialStates[static_cast<std::size_t>(slot)];
        if (canStartSpecial(id)) {
            setState(id);
            return true;
        }
        m_renderer.m_primaryHand = before;
        if (slot == SpecialClickDown)
            return false;
    }
    return false;
}

void CharDoubleSliceState::enter(Character& c)
{
    m_clock = 0;
    m_chained = false;
    c.m_renderer.setPose(9);
}

void CharDoubleSliceState::step(Character& c, float dt)
{
    // The clock advances 0.2 per frame unit. At dt 1 each clock unit lasts 5 steps, so the full
    // combo runs 50 steps.
    m_clock += dt * 0.2f;
    const bool left = c.isReversed();
    const float x = c.position.x + (left ? -43.f : 3.f), y = c.position.y + 10.f;
    // Strike runs on every step inside a window, five times at dt 1. The second stroke hits 1.5
    // times as hard and also pushes sideways.
    if (m_clock >= 2 && m_clock < 3)
        strike(c, x, y, doubleSliceShape, 1.f, [](Knock k) { return amb::Vec2{0.f, -(k.ky + 4.f)}; });
    else if (m_clock >= 7 && m_clock < 8)
        strike(c, x, y, doubleSliceShape, 1.5f, [left](Knock k) {
            return amb::Vec2{left ? -(k.kx + 12.f) : k.kx + 12.f, -(k.ky + 2.f)};
        });
    const CharacterBrain& in = c.brain();
    // Without a Q press between clock 3 and 6, the move ends at 6, before the second stroke at 7.
    // With one, it runs to 10.
    if (m_clock >= 10) {
        c.setState(Character::StateIdle);
    } else if (m_clock >= 6) {
        if (!m_chained)
            c.setState(Character::StateIdle);
    } else if (!m_chained && m_clock >= 3) {
        // Moving cancels the combo.
        if (in.held(InputBits::Left) || in.held(InputBits::Right))
            c.setState(Character::StateIdle);
        else if (in.pressed(InputBits::Q))
            m_chained = true;
    }
}

void CharSliceDownUpState::enter(Character& c)
{
    m_clock = 0;
    c.m_renderer.setPose(7);
}

void CharSliceDownUpState::step(Character& c, float dt)
{
    m_clock += dt * 0.2f;
    // There is one striking window, from clock 1 to 2, and the move ends once the clock passes 4.
    if (m_clock >= 1 && m_clock < 2) {
        const bool left = c.isReversed();
        strike(c, c.position.x + (left ? -46.f : 8.f), c.position.y + 4.f, sliceDownUpShape, 1.f, [left](Knock k) {
            return amb::Vec2{left ? -(k.kx + 12.f) : k.kx + 12.f, -(k.ky + 4.f)};
        });
    }
    if (m_clock > 4)
        c.setState(Character::StateIdle);
}

void CharThrustState::enter(Character& c)
{
    m_clock = 0;
    c.m_renderer.setPose(8);
    const amb::Pt2 centre = c.boundingBox().center();
    // This is the direction from the pointer to the centre. Facing right with the pointer level to
    // the right gives 180 and an angle of 0; with the pointer 30 degrees above, it gives 210 and
    // -30.
    const float d = amb::pointDirection(c.pointerX(), c.pointerY(), centre.x, centre.y);
    float& t = c.m_renderer.m_thrustAngle;
    // Toward the pointer, at most 45 degrees off the horizontal.
    if (!c.isReversed())
        t = d > 0 && d < 135 ? 45.f : d > 225 ? -45.f : 180.f - d;
    else
        t = d > 45 && d < 180 ? 45.f : d >= 180 && d < 315 ? 315.f : d;
}

void CharThrustState::step(Character& c, float dt)
{
    m_clock += dt * 0.2f;
    if (m_clock >= 1 && m_clock < 3) {
        const bool left = c.isReversed();
        // Facing right, the stored angle is mirrored as 360 - t, so -30 becomes 390. Facing left,
        // it is turned half round as t + 180.
        const float a = left ? c.m_renderer.m_thrustAngle + 180.f : 360.f - c.m_renderer.m_thrustAngle;
        const float ux = amb::lendirx(a), uy = amb::lendiry(a);
        // The line starts 4 pixels forward of the hit box centre and runs 54 pixels along the
        // thrust, relative to the zone's point.
        const float ox = c.m_hitBox.width() / 2.f + (left ? -4.f : 4.f), oy = c.m_hitBox.height() / 2.f;
        thrustLine = amb::Line(ox, oy, ox + 54.f * ux, oy + 54.f * uy);
        // The outer lines are shifted by (uy, -ux) times 2, which is perpendicular to the thrust.
        const float x = c.position.x, y = c.position.y;
        // A band three lines wide, 2 pixels apart.
        for (const float side : {0.f, -2.f, 2.f})
            strike(c, x + side * uy, y - side * ux, thrustLine, 1.f, [ux, uy](Knock k) {
                // The push follows the thrust direction, scaled by 2 across and by 1.5 vertically.
                return amb::Vec2{2.f * k.kx * ux, 1.5f * k.ky * uy};
            });
    }
    if (m_clock > 4)
        c.setState(Character::StateIdle);
}

void CharDiveState::enter(Character& c) { c.m_renderer.setPose(10); }

void CharDiveState::step(Character& c, float)
{
    float& clock = c.m_renderer.m_poseClock;
    // The pose clock is held at 3 while in the air, and landing only counts once the clock has
    // reached 3.
    if (clock > 3)
        clock = 3;
    if (c.onGround() && clock >= 3) {
        c.setState(Character::StateDiveShock);
        return;
    }
    const bool left = c.isReversed();
    // Every airborne step strikes below the feet at double damage, pushing the target down and
    // forward.
    strike(c, c.position.x + (left ? -14.f : 0.f), c.position.y + 32.f, diveShape, 2.f, [left](Knock k) {
        return amb::Vec2{left ? -(k.kx + 12.f) : k.kx + 12.f, k.ky + 4.f};
    });
    // Keeps a fall speed of at least 8 for the whole plunge.
    if (c.vy < 8)
        c.vy = 8;
}

void CharDiveShockState::step(Character& c, float)
{
    // The recovery lasts until the doll's pose clock reaches 9.
    if (c.m_renderer.m_poseClock >= 9)
        c.setState(Character::StateIdle);
}
