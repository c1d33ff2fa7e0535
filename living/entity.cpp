// The current-entity pointer and its fallback.
#include "living/entity.h"

namespace {

// Made before main runs and never destroyed, so the pointer always has something to show.
EntityEmpty* const fallback = new EntityEmpty();
Entity* current = fallback;

} // namespace

Entity::~Entity()
{
    if (current == this)
        current = fallback;
}

Entity* currentEntity() { return current; }

void setCurrentEntity(Entity* entity) { current = entity; }

void resetCurrentEntity() { current = fallback; }
