// Target choice over the registry of living objects, checked by instance id every frame.
#include "game/targetSelector.h"

#include "living/aliveObject.h"
#include "scene/instanceContext.h"
#include "window/input.h"

#include <cstddef>

// Keeps the context's address, so the context must outlive the selector.
TargetSelector::TargetSelector(amb::InstanceContext& context) : m_context(&context) {}

void TargetSelector::clear()
{
    // -1 means no target; the next update picks the first in view.
    m_targetId = -1;
    m_target = nullptr;
}

void TargetSelector::pickFirst(const AliveObject* player)
{
    // Registry order; the player and objects out of view are skipped. None found clears the
    // target.
    for (AliveObject* o : AliveObject::livingObjects())
        if (o != player && o->isInView()) {
            m_target = o;
            m_targetId = static_cast<int>(o->id());
            return;
        }
    clear();
}

void TargetSelector::next(const AliveObject* player)
{
    const auto& registry = AliveObject::livingObjects();
    // registry.size() marks not found: a target missing from the registry leaves Tab without
    // effect.
    std::size_t k = registry.size();
    for (std::size_t i = 0; i < registry.size(); ++i)
        if (static_cast<int>(registry[i]->id()) == m_targetId) {
            k = i;
            break;
        }
    if (k == registry.size())
        return;
    // Steps 1 to size - 1 skip the current target: with 4 objects and the target at 2, it looks at
    // 3, 0, 1. None in view keeps it.
    for (std::size_t step = 1; step < registry.size(); ++step) {
        AliveObject* o = registry[(k + step) % registry.size()];
        if (o != player && o->isInView()) {
            m_target = o;
            m_targetId = static_cast<int>(o->id());
            return;
        }
    }
}

void TargetSelector::update(const AliveObject* player)
{
    // The id, never the pointer, tells whether the target still exists.
    if (m_targetId == -1 || !m_context->instanceExists(static_cast<unsigned>(m_targetId)))
        pickFirst(player);
    else if (m_target && !m_target->isInView())
        pickFirst(player);
    // Tab is read after the check, so it only cycles from a target that exists this frame.
    if (amb::keyPressed(amb::vk_tab) && m_targetId != -1)
        next(player);
}
