// The instances of a context: one list per object index in insertion order,
// and a map from id to instance.
#pragma once

#include <map>
#include <memory>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class ObjectBase;

class InstanceContainer {
public:
    using List = std::vector<ObjectBase*>;

    InstanceContainer() = default;
    InstanceContainer(const InstanceContainer&) = delete;
    InstanceContainer& operator=(const InstanceContainer&) = delete;
    // Locks, detaches every instance from its context, then deletes them all.
    ~InstanceContainer();

    // Deletes every instance, index by index in list order. Each is taken out
    // of its list and the id map just before its own destructor runs, so a
    // destructor that destroys another instance not reached yet unregisters
    // it and it is not deleted twice. Returns the deleted pointers.
    std::vector<ObjectBase*> deleteAll();

    // Ignored when locked or for a negative index; creates lists up to index.
    void add(int index, ObjectBase* obj);
    // Ignored when locked or for an index without list.
    void remove(int index, ObjectBase* obj);
    ObjectBase* find(unsigned id);
    const ObjectBase* find(unsigned id) const;
    bool exists(unsigned id) const;
    int number(int index) const;
    int number() const;

    // The list of an index, or null when it has none.
    List* list(int index) const;
    int listCount() const { return static_cast<int>(m_lists.size()); }

private:
    friend class InstanceContext;

    // Each list lives behind its own pointer so that a reference to one stays
    // valid while the array of lists grows.
    std::vector<std::unique_ptr<List>> m_lists;
    std::map<unsigned, ObjectBase*> m_ids;
    bool m_locked = false;
};

} // namespace amb
#pragma GCC visibility pop
