// The way to create scene objects at run time: construct, created event,
// then the index's space partitioning.
#pragma once

#include "scene/instanceContext.h"
#include "scene/object.h"

#include <new>
#include <type_traits>
#include <utility>

#pragma GCC visibility push(default)
namespace amb {

template <class T, class... Args> T* instanceCreate(Args&&... args)
{
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned scene classes are not supported");
    // The ObjectBase constructor registers the instance before T's own
    // constructor runs; if that one throws, the registration is taken back.
    InstanceContext* context = InstanceContext::getGlobal();
    const unsigned firstId = ObjectBase::m_last_id;
    void* storage = ::operator new(sizeof(T));
    T* obj;
    try {
        obj = ::new (storage) T(std::forward<Args>(args)...);
    } catch (...) {
        if (ObjectBase::m_last_id != firstId)
            context->forgetUnbuilt(firstId, storage, sizeof(T));
        ::operator delete(storage);
        throw;
    }
    static_cast<ObjectBase*>(obj)->eventCreated();
    if constexpr (std::is_base_of_v<Object, T>)
        if (InstanceContext* own = obj->context())
            own->addInstance(obj->objectIndex(), static_cast<Object*>(obj));
    return obj;
}

} // namespace amb
#pragma GCC visibility pop
