// Base of every scene instance: a process-wide id, an object index (the
// instance's class number) and the owning InstanceContext.
#pragma once

#pragma GCC visibility push(default)
namespace amb {

class InstanceContext;
class InstanceContainer;
class Shape;

class ObjectBase {
public:
    // Next id to hand out; ids are never reused.
    static unsigned m_last_id;

    // Registers the instance in the global context before derived constructors run.
    explicit ObjectBase(int objectIndex);
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;
    // Does not unregister: use instanceDestroy.
    virtual ~ObjectBase() = default;

    // Unregisters the instance from its context, then deletes it.
    virtual void instanceDestroy();
    virtual void eventDestroyed() {}
    virtual void eventCreated() {}
    virtual void step(float) {}
    virtual void draw() const {}
    virtual const Shape* collisionMask(int kind) const = 0;
    // Classes reached through virtual bases return their most derived object.
    virtual ObjectBase* finalChildInstancePtr() { return this; }
    virtual const ObjectBase* finalChildInstancePtr() const { return this; }
    virtual float xCoord() const { return 0; }
    virtual float yCoord() const { return 0; }
    virtual void removeToSpacePartitioning() = 0;
    virtual void insertIntoSpacePartitioning() = 0;

    unsigned id() const { return m_id; }
    int objectIndex() const { return m_objectIndex; }
    // Null once the context has begun to delete its instances.
    InstanceContext* context() const { return m_context; }

private:
    friend class InstanceContext;
    friend class InstanceContainer;

    unsigned m_id;
    int m_objectIndex;
    InstanceContext* m_context;
};

} // namespace amb
#pragma GCC visibility pop
