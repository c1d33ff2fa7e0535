// A scene: instances by object index, an id map, one optional space
// partitioning per index and the registered tile maps. Steps and draws its
// instances; the game makes its own context the global one.
#pragma once

#include "scene/instanceContainer.h"
#include "scene/room.h"

#include <memory>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class Object;
class ObjectBase;
class SpacePartitioning;

class InstanceContext {
public:
    // The default context, made at start-up and never deleted.
    static InstanceContext* def;
    // The context new instances and tile maps register in.
    static InstanceContext* global;
    // The step snapshot, shared by all contexts.
    static std::vector<ObjectBase*> temp;

    InstanceContext();
    InstanceContext(const InstanceContext&) = delete;
    InstanceContext& operator=(const InstanceContext&) = delete;
    // Makes def global again if this was global, deletes the partitionings,
    // forgets the tile maps, then deletes every instance without events.
    ~InstanceContext();

    static InstanceContext* getDefault() { return def; }
    static InstanceContext* getGlobal() { return global; }
    static void setGlobal(InstanceContext& context) { global = &context; }

    // First registration step (lists and id map), done by the ObjectBase constructor.
    void addInstance(int index, ObjectBase* obj);
    // Second step, done after eventCreated: into the index's partitioning, if any.
    void addInstance(int index, Object* obj);
    // Out of the lists and id map; its step snapshot entry becomes null.
    void removeInstance(ObjectBase* obj);
    // Takes obj over from its current context.
    void move(ObjectBase* obj);
    ObjectBase* instanceFind(int id);
    const ObjectBase* instanceFind(int id) const;
    bool instanceExists(unsigned id) const;
    // The shared empty list for an index without list.
    const std::vector<ObjectBase*>& instances(int index) const;
    int instanceNumber(int index) const;
    int instanceNumber() const;
    // Deletes the index's instances, last first, without events; their step
    // snapshot entries become null.
    void clear(int index);
    void clear();
    void render(int index) const;
    void render() const;
    // Steps every instance of the snapshot still alive; reload rebuilds it first.
    void step(float dt, bool reload);
    void update(float dt, bool reload);
    void reloadInstances();
    // Deletes every partitioning and every instance (no events); keeps the
    // tile maps. A destructor may destroy another instance of the context.
    void purge();
    void setSpacePartitioning(unsigned index, std::unique_ptr<SpacePartitioning> p);
    SpacePartitioning* getSpacePartitioning(int index) const;

    Room& room() { return m_room; }
    const Room& room() const { return m_room; }

private:
    friend class Object;
    template <class T, class... Args> friend T* instanceCreate(Args&&... args);
    // Nulls the snapshot entries of deleted instances.
    static void forgetInSnapshot(const std::vector<ObjectBase*>& deleted);
    // Forgets a registration whose instance never finished construction.
    void forgetUnbuilt(unsigned firstId, const void* storage, std::size_t size);

    InstanceContainer m_container;
    Room m_room;
    std::vector<std::unique_ptr<SpacePartitioning>> m_partitionings;
};

} // namespace amb
#pragma GCC visibility pop
