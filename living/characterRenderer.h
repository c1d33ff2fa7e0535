// The animation state of the player's paper doll: the pose its state chose, the attack overlay
// that item use started, their clocks, and which hand acts.
#pragma once

#include <cstdint>

class CharacterAction;

class CharacterRenderer {
public:
    // Poses: 0 idle, 2 walk backward, 3 run, 4 jump, 5 forward dash, 6 backward dash, 7 upward
    // slice, 8 thrust, 9 double slice, 10 dive. The forward dash holds its frame 1.
    void setPose(std::int32_t pose);
    // Attacks: 1 throw or use, 2 primary swing, 3 selected swing, 4 and 5 the cast poses of each
    // hand. Swings and throws start their clock just above 0 so that step runs it.
    void startAttack(std::int32_t attack, float speed);
    // The pose clock at its pose's speed; a swing or throw runs to frame 6 and ends; a cast pose
    // lasts one frame unless renewed.
    void step(float dt);
    // The doll with its feet centre at (x, y): head armour -1 for none, the body and legs armour
    // indices name the sheets of their parts.
    void draw(const CharacterAction* action, int head, std::uint32_t body, std::uint32_t legs, float x, float y,
        float aim, bool mirrored, bool showWeapon) const;

    std::int32_t m_pose = 0;
    std::int32_t m_attack = 0;
    float m_poseClock = 0;
    float m_attackClock = 0;
    float m_attackSpeed = 1.f;
    float m_thrustAngle = 0;
    // True: the primary slot acts (mouse button 1); false: the selected bar place (button 2).
    bool m_primaryHand = true;
};
