// Instance registration, stepping, drawing, clearing and the partitioning table.
#include "scene/instanceContext.h"

#include "collision/spacePartitioning.h"
#include "scene/object.h"
#include "scene/tileMap.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace amb {

// def is defined before global so that global starts equal to it.
InstanceContext* InstanceContext::def = new InstanceContext();
InstanceContext* InstanceContext::global = InstanceContext::def;
std::vector<ObjectBase*> InstanceContext::temp;

namespace {

const std::vector<ObjectBase*> emptyList;

} // namespace

InstanceContext::InstanceContext() = default;

InstanceContext::~InstanceContext()
{
    if (global == this)
        global = def;
    for (auto& p : m_partitionings)
        p.reset();
    m_partitionings.clear();
    // Tile maps outliving the context must not reach back into it.
    for (TileMap* map : m_room.tileMaps())
        map->m_context = nullptr;
    m_room = Room();
    // Deleted while the context is whole: a destructor may still destroy
    // another instance through it.
    forgetInSnapshot(m_container.deleteAll());
}

void InstanceContext::addInstance(int index, ObjectBase* obj) { m_container.add(index, obj); }

void InstanceContext::addInstance(int index, Object* obj)
{
    // The table grows with the lists but never shrinks: a partitioning set
    // for an index whose instances come later must stay.
    if (m_partitionings.size() < m_container.m_lists.size())
        m_partitionings.resize(m_container.m_lists.size());
    if (SpacePartitioning* p = getSpacePartitioning(index))
        p->insert(obj);
}

void InstanceContext::removeInstance(ObjectBase* obj)
{
    m_container.remove(obj->objectIndex(), obj);
    auto it = std::find(temp.begin(), temp.end(), obj);
    if (it != temp.end())
        *it = nullptr;
}

void InstanceContext::move(ObjectBase* obj)
{
    InstanceContext* from = obj->m_context;
    if (from) {
        // A partitioning of the old context must not keep the instance.
        obj->removeToSpacePartitioning();
        from->m_container.remove(obj->objectIndex(), obj);
    }
    m_container.add(obj->objectIndex(), obj);
    obj->m_context = this;
    obj->insertIntoSpacePartitioning();
}

ObjectBase* InstanceContext::instanceFind(int id) { return m_container.find(static_cast<unsigned>(id)); }

const ObjectBase* InstanceContext::instanceFind(int id) const { return m_container.find(static_cast<unsigned>(id)); }

bool InstanceContext::instanceExists(unsigned id) const { return m_container.exists(id); }

const std::vector<ObjectBase*>& InstanceContext::instances(int index) const
{
    const auto* l = m_container.list(index);
    return l ? *l : emptyList;
}

int InstanceContext::instanceNumber(int index) const { return m_container.number(index); }

int InstanceContext::instanceNumber() const { return m_container.number(); }

void InstanceContext::clear(int index)
{
    InstanceContainer::List* l = m_container.list(index);
    if (!l)
        return;
    SpacePartitioning* p = getSpacePartitioning(index);
    std::vector<ObjectBase*> deleted;
    while (!l->empty()) {
        ObjectBase* obj = l->back();
        // Leave no dangling entry in the index's partitioning.
        if (p)
            obj->removeToSpacePartitioning();
        m_container.remove(index, obj);
        deleted.push_back(obj);
        delete obj;
    }
    // A clear during a step must not leave the step to reach freed instances.
    forgetInSnapshot(deleted);
}

void InstanceContext::forgetInSnapshot(const std::vector<ObjectBase*>& deleted)
{
    if (deleted.empty() || temp.empty())
        return;
    const std::unordered_set<ObjectBase*> gone(deleted.begin(), deleted.end());
    for (ObjectBase*& entry : temp)
        if (gone.count(entry) != 0)
            entry = nullptr;
}

void InstanceContext::clear()
{
    for (int i = 0; i < m_container.listCount(); ++i)
        clear(i);
}

void InstanceContext::render(int index) const
{
    for (const ObjectBase* obj : instances(index))
        obj->draw();
}

void InstanceContext::render() const
{
    for (int i = 0; i < m_container.listCount(); ++i)
        render(i);
}

void InstanceContext::step(float dt, bool reload)
{
    if (reload)
        reloadInstances();
    // Instances created during the step are not in the snapshot; destroyed
    // ones have their entry set to null.
    for (std::size_t i = 0; i < temp.size(); ++i)
        if (ObjectBase* obj = temp[i])
            obj->step(dt);
}

void InstanceContext::update(float dt, bool reload)
{
    if (reload)
        reloadInstances();
    step(dt, false);
}

void InstanceContext::reloadInstances()
{
    temp.clear();
    for (const auto& l : m_container.m_lists)
        temp.insert(temp.end(), l->begin(), l->end());
}

void InstanceContext::purge()
{
    // Partitionings go first so that no destructor meets a grid holding
    // instances already deleted.
    m_partitionings.clear();
    forgetInSnapshot(m_container.deleteAll());
    m_container.m_lists.clear();
    m_container.m_ids.clear();
}

void InstanceContext::setSpacePartitioning(unsigned index, std::unique_ptr<SpacePartitioning> p)
{
    if (m_partitionings.size() <= index)
        m_partitionings.resize(static_cast<std::size_t>(index) + 1);
    m_partitionings[index] = std::move(p);
    SpacePartitioning* part = m_partitionings[index].get();
    if (!part || index > static_cast<unsigned>(INT32_MAX))
        return;
    if (const auto* l = m_container.list(static_cast<int>(index)))
        for (ObjectBase* obj : *l)
            if (auto* o = dynamic_cast<Object*>(obj))
                part->insert(o);
}

SpacePartitioning* InstanceContext::getSpacePartitioning(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_partitionings.size())
        return nullptr;
    return m_partitionings[index].get();
}

void InstanceContext::forgetUnbuilt(unsigned firstId, const void* storage, std::size_t size)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(storage);
    for (auto it = m_container.m_ids.lower_bound(firstId); it != m_container.m_ids.end(); ++it) {
        const auto at = reinterpret_cast<std::uintptr_t>(it->second);
        if (at < begin || at >= begin + size)
            continue;
        ObjectBase* stale = it->second;
        m_container.m_ids.erase(it);
        // Pointer comparisons only: the instance is already destroyed.
        for (auto& l : m_container.m_lists) {
            auto found = std::find(l->begin(), l->end(), stale);
            if (found != l->end()) {
                l->erase(found);
                break;
            }
        }
        return;
    }
}

} // namespace amb
