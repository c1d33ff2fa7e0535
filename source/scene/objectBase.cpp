// Instance ids and registration, and the plain destroy.
#include "scene/objectBase.h"

#include "scene/instanceContext.h"

namespace amb {

unsigned ObjectBase::m_last_id = 0;

ObjectBase::ObjectBase(int objectIndex)
    : m_id(m_last_id++), m_objectIndex(objectIndex), m_context(InstanceContext::getGlobal())
{
    m_context->addInstance(objectIndex, this);
}

void ObjectBase::instanceDestroy()
{
    if (m_context)
        m_context->removeInstance(this);
    delete this;
}

} // namespace amb
