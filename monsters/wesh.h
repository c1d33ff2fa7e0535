// The cave crawler: a pouncer that walks slower, leaps shorter and hurts only the nearest target.
#pragma once

#include "monsters/pouncer.h"

class Wesh : public Pouncer {
public:
    static const amb::Rect box;

    Wesh(std::int32_t level, float x, float y);

private:
    static const Figures figures;
};
