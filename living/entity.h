// An abstract thing with a position, and the program-wide current entity, which falls back to an
// empty one; an entity that goes while current takes the pointer back to the fallback.
#pragma once

#include <utility>

class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    virtual bool exists() const { return true; }
    // (x, y). Named apart from the engine's position field that scene objects also carry.
    virtual std::pair<float, float> location() const = 0;
};

class EntityEmpty : public Entity {
public:
    bool exists() const override { return false; }
    std::pair<float, float> location() const override { return {m_x, m_y}; }

private:
    float m_x = 0;
    float m_y = 0;
};

Entity* currentEntity();
void setCurrentEntity(Entity* entity);
void resetCurrentEntity();
