// The headcrab: the smallest pouncer, quick on its feet and leaping far, hurting all it touches.
#pragma once

#include "monsters/pouncer.h"

class Headcrab : public Pouncer {
public:
    static const amb::Rect collisionBox;

    Headcrab(std::int32_t level, float x, float y);

private:
    static const Figures figures;
};
