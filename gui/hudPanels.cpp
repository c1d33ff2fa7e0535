// Drawing of the player's HUD panel and the target panel, and the HUD font.
#include "gui/hudPanels.h"

#include "common/playerSkills.h"
#include "common/programWide.h"
#include "graphics/font.h"
#include "living/aliveObject.h"
#include "scene/instanceContext.h"
#include "scene/objectBase.h"
#include "sprite/sprites.h"
#include "window/view.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace {

// The font is wrapped so that ProgramWide builds it on the first hudFont call and releaseHudFont
// can destroy it.
struct HudFont {
    amb::Font font{"assets/adore64.ttf", 8, false};
};

std::string pair(int a, int b)
{
    char text[32];
    // Two ints with a slash need at most 23 characters, which fits the 32-byte buffer.
    std::snprintf(text, sizeof text, "%d/%d", a, b);
    return text;
}

} // namespace

const amb::Font& hudFont() { return ProgramWide<HudFont>::instance().font; }
void releaseHudFont() { ProgramWide<HudFont>::release(); }

AliveObject* livingObjectById(const amb::InstanceContext& context, int id)
{
    // Negative ids are rejected before the unsigned cast.
    if (id < 0 || !context.instanceExists(static_cast<unsigned>(id)))
        return nullptr;
    const amb::ObjectBase* found = context.instanceFind(id);
    if (found == nullptr)
        return nullptr;
    // The registry holds the living objects as they are: look the found one up there, so that
    // nothing is cast away from const.
    const auto* alive = dynamic_cast<const AliveObject*>(found->finalChildInstancePtr());
    if (alive == nullptr)
        return nullptr;
    // An object that is in the context but not in the registry gives null.
    for (AliveObject* o : AliveObject::livingObjects())
        if (o == alive)
            return o;
    return nullptr;
}

PlayerHudValues playerHudValues(const AliveObject* player)
{
    PlayerHudValues v;
    if (player == nullptr)
        return v;
    v.lifeRatio = std::min(player->lifeRatio(), 1.f);
    v.staminaRatio = std::min(player->staminaRatio(), 1.f);
    v.life = static_cast<int>(player->life);
    v.maxLife = player->maxLife();
    v.stamina = static_cast<int>(player->stamina);
    v.maxStamina = player->maxStamina();
    return v;
}

void PlayerHudPanel::draw(const amb::View& view) const
{
    const int x = static_cast<int>(view.x() + 20), y = static_cast<int>(view.y() + 20);
    amb::metatextureUse("userInterface");
    amb::drawSprite("playerUi", 0, x, y);
    const AliveObject* player = livingObjectById(*m_context, m_playerId);
    if (player != nullptr) {
        // k places each alteration's cell 28 pixels right of the previous one, on the line y + 45.
        int k = 0;
        for (const Alteration& a : player->alterations()) {
            const int cx = x + 28 * k, cy = y + 45;
            amb::drawSprite("buffCell", 0, cx, cy);
            amb::drawSprite(
                "suffixes", static_cast<unsigned>(std::max(static_cast<int>(a.id()) - 1, 0)), cx + 1, cy + 1);
            if (a.level() != 0)
                amb::drawSprite("rarity", a.level(), cx, cy);
            glColor4f(1.f, 1.f, 1.f, 0.3f);
            // The timer frame is the elapsed percentage, from 0 to 100: a remaining ratio of 0.25
            // picks frame 75. It is drawn at 0.3 alpha, and full colour is restored for the next
            // sprite.
            amb::drawSprite(
                "timer", static_cast<unsigned>(std::clamp(100.f * (1.f - a.remainingRatio()), 0.f, 100.f)), cx, cy);
            glColor4f(1.f, 1.f, 1.f, 1.f);
            ++k;
        }
    }
    const PlayerHudValues v = playerHudValues(player);
    if (v.lifeRatio > 0.f) {
        // The horizontal factor is ratio × 54.5: half life gives 27.25.
        amb::drawSpriteScaled("gauges", 0, x + 22, y + 1, v.lifeRatio * 0.5 * 109, 1.0);
        // The end cap appears only at a ratio of exactly 1, which overfull values also reach
        // through the cap in playerHudValues.
        if (v.lifeRatio == 1.f)
            amb::drawSprite("gaugesEnd", 0, x + 131, y + 1);
    }
    if (v.staminaRatio > 0.f) {
        amb::drawSpriteScaled("gauges", 1, x + 22, y + 11, v.staminaRatio * 0.5 * 109, 1.0);
        if (v.staminaRatio == 1.f)
            amb::drawSprite("gaugesEnd", 1, x + 131, y + 11);
    }
    const amb::Font& font = hudFont();
    font.draw(static_cast<float>(x + 77), static_cast<float>(y + 3), pair(v.life, v.maxLife), 1, 0);
    font.draw(static_cast<float>(x + 77), static_cast<float>(y + 13), pair(v.stamina, v.maxStamina), 1, 0);
    font.draw(static_cast<float>(x + 16), static_cast<float>(y + 27), std::to_string(playerSouls), 0, 0);
}

const AliveObject* MonsterPanel::shown() const
{
    // A selector id of -1 means there is no target.
    if (m_target == nullptr || m_targetId == nullptr || *m_targetId == -1)
        return nullptr;
    AliveObject* found = livingObjectById(*m_context, *m_targetId);
    return found == m_target ? found : nullptr;
}

void MonsterPanel::draw(const amb::View& view) const
{
    const AliveObject* target = shown();
    if (target == nullptr)
        return;
    const int r = static_cast<int>(view.right()), t = static_cast<int>(view.top());
    amb::metatextureUse("userInterface");
    amb::drawSprite("monster", 0, r - 225, t + 20);
    amb::drawSprite("monstersIcon", static_cast<unsigned>(std::max(target->kindId(), 0)), r - 51, t + 23);
    // The factor is negated: half life gives -29.75.
    amb::drawSpriteScaled("gauges", 0, r - 23, t + 52, -(target->lifeRatio() * 0.5 * 119), 1.0);
    int k = 0;
    for (const Alteration& a : target->alterations()) {
        // Only permanent alterations get a cell on this panel.
        if (!a.isPermanent())
            continue;
        const unsigned frame = static_cast<unsigned>(std::max(static_cast<int>(a.id()) - 1, 0));
        // Cells step 28 pixels right from r - 221.
        amb::drawSprite("buffCell", 0, r + 28 * k - 221, t + 23);
        amb::drawSprite("suffixes", frame, r + 28 * k - 220, t + 24);
        ++k;
    }
    hudFont().draw(static_cast<float>(r - 82), static_cast<float>(t + 54),
        pair(static_cast<int>(target->life), target->maxLife()), 1, 0);
}
