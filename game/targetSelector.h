// The living object the player follows: the HUD's monster panel shows it and the world draw
// marks it. The first object in view is taken when the target is gone or leaves the view; Tab
// moves on to the next one in view, in registry order, wrapping round.
#pragma once

namespace amb {
class InstanceContext;
}

class AliveObject;

class TargetSelector {
public:
    explicit TargetSelector(amb::InstanceContext& context);

    // Each frame while the player exists.
    void update(const AliveObject* player);

    // Null when none; only valid after update has checked it by id this frame.
    AliveObject* target() const { return m_target; }
    int targetId() const { return m_targetId; }
    // The HUD keeps this address and reads the id every frame.
    int* targetIdPtr() { return &m_targetId; }
    // Forgets the target (a new player starts without one).
    void clear();

private:
    void pickFirst(const AliveObject* player);
    void next(const AliveObject* player);

    amb::InstanceContext* m_context;
    int m_targetId = -1;
    AliveObject* m_target = nullptr;
};
