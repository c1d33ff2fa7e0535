// The HUD's two panels over the world: the player's gauges, alterations and souls, and the panel
// of the target the player follows. Both find their object by id every time they draw.
#pragma once

#include <cstdint>

class AliveObject;
namespace amb {
class Font;
class InstanceContext;
class View;
} // namespace amb

// The HUD's numbers; built on first use (the GL context must be current), released at shut-down.
const amb::Font& hudFont();
void releaseHudFont();

// The living object with that instance id, or null when the context holds none.
AliveObject* livingObjectById(const amb::InstanceContext& context, int id);

// What the player's panel shows of the player; all 0 without one.
struct PlayerHudValues {
    float lifeRatio = 0.f;
    float staminaRatio = 0.f;
    int life = 0;
    int maxLife = 0;
    int stamina = 0;
    int maxStamina = 0;
};
// Ratios capped at 1, current values truncated.
PlayerHudValues playerHudValues(const AliveObject* player);

class PlayerHudPanel {
public:
    explicit PlayerHudPanel(const amb::InstanceContext& context) : m_context(&context) {}

    void setPlayerId(int id) { m_playerId = id; }
    int playerId() const { return m_playerId; }
    // Gauges with their numbers, the active alterations and the souls.
    void draw(const amb::View& view) const;

private:
    const amb::InstanceContext* m_context;
    int m_playerId = -1;
};

class MonsterPanel {
public:
    // targetId: the target selector's id, read at every draw.
    MonsterPanel(const amb::InstanceContext& context, const int* targetId) : m_context(&context), m_targetId(targetId)
    {
    }

    // Set every frame by the game from the target selector, null without a player.
    void setTarget(AliveObject* target) { m_target = target; }
    // The target the panel would show: the selector's id still names a live object, and it is
    // the one last given (a pointer left over from a dead target is never followed).
    const AliveObject* shown() const;
    void draw(const amb::View& view) const;

private:
    const amb::InstanceContext* m_context;
    const int* m_targetId;
    AliveObject* m_target = nullptr;
};
