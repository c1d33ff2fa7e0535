// The dungeon's walking melee monster: the zombi's walker without hops or vomit, striking earlier
// in its swing, rising faster and lying dead longer, with its own jumping animation and atlas.
#pragma once

#include "monsters/unique/zombi.h"

class Skeleton : public Zombi {
public:
    Skeleton(std::int32_t level, float x, float y, bool emerging);

private:
    static const Figures skeletonFigures;
};
