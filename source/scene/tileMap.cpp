// Registration of tile maps in the global context.
#include "scene/tileMap.h"

#include "scene/instanceContext.h"

namespace amb {

TileMap::TileMap() : m_context(InstanceContext::getGlobal()) { m_context->room().add(this); }

TileMap::~TileMap()
{
    if (m_context)
        m_context->room().remove(this);
}

} // namespace amb
