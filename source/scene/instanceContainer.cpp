// Instance lists and the id map.
#include "scene/instanceContainer.h"

#include "scene/objectBase.h"

#include <algorithm>

namespace amb {

InstanceContainer::~InstanceContainer()
{
    // add and remove do nothing while the container is locked. Every instance is detached from its
    // context before the first one is deleted.
    m_locked = true;
    for (auto& l : m_lists)
        for (ObjectBase* obj : *l)
            obj->m_context = nullptr;
    deleteAll();
}

std::vector<ObjectBase*> InstanceContainer::deleteAll()
{
    std::vector<ObjectBase*> deleted;
    bool left = true;
    while (left) {
        for (std::size_t i = 0; i < m_lists.size(); ++i) {
            List& l = *m_lists[i];
            // Reversed once and popped from the back: list order without
            // shifting the rest at every deletion.
            std::reverse(l.begin(), l.end());
            while (!l.empty()) {
                ObjectBase* obj = l.back();
                l.pop_back();
                // The id is removed from the map before the delete runs, so a destructor looking
                // up this instance with find gets null.
                m_ids.erase(obj->id());
                obj->m_context = nullptr;
                deleted.push_back(obj);
                delete obj;
            }
        }
        // A destructor may have registered a new instance at an index already walked.
        left = std::any_of(m_lists.begin(), m_lists.end(), [](const auto& l) { return !l->empty(); });
    }
    return deleted;
}

void InstanceContainer::add(int index, ObjectBase* obj)
{
    if (m_locked || index < 0)
        return;
    const std::size_t had = m_lists.size();
    // Missing lists are filled with empty ones. For example, index 3 with one existing list
    // creates lists 1, 2 and 3.
    if (static_cast<std::size_t>(index) >= had) {
        m_lists.resize(static_cast<std::size_t>(index) + 1);
        for (std::size_t i = had; i < m_lists.size(); ++i)
            m_lists[i] = std::make_unique<List>();
    }
    m_lists[index]->push_back(obj);
    // If the id is already in the map, emplace leaves the earlier entry in place. The object is
    // still added to the list.
    m_ids.emplace(obj->id(), obj);
}

void InstanceContainer::remove(int index, ObjectBase* obj)
{
    if (m_locked || index < 0 || static_cast<std::size_t>(index) >= m_lists.size())
        return;
    // The id is erased even when obj turns out not to be in this list.
    m_ids.erase(obj->id());
    List& l = *m_lists[index];
    // A linear search that removes only the first occurrence.
    auto it = std::find(l.begin(), l.end(), obj);
    if (it != l.end())
        l.erase(it);
}

ObjectBase* InstanceContainer::find(unsigned id)
{
    auto it = m_ids.find(id);
    return it == m_ids.end() ? nullptr : it->second;
}

const ObjectBase* InstanceContainer::find(unsigned id) const
{
    auto it = m_ids.find(id);
    return it == m_ids.end() ? nullptr : it->second;
}

bool InstanceContainer::exists(unsigned id) const { return m_ids.count(id) != 0; }

InstanceContainer::List* InstanceContainer::list(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_lists.size())
        return nullptr;
    // Returns a non-const list even from this const method.
    return m_lists[index].get();
}

int InstanceContainer::number(int index) const
{
    const List* l = list(index);
    return l ? static_cast<int>(l->size()) : 0;
}

int InstanceContainer::number() const
{
    int n = 0;
    for (const auto& l : m_lists)
        n += static_cast<int>(l->size());
    return n;
}

} // namespace amb
