// Resistance arithmetic and the definition form of resistances.
#include "assets_api/resistanceVector.h"

#include "text/stringTree.h"

void ResistanceVector::clear() { values.fill(0.0f); }

void ResistanceVector::cap()
{
    // For example, 0.9 becomes 0.75. Negative values are left as they are.
    for (float& v : values)
        if (v > 0.75f)
            v = 0.75f;
}

ResistanceVector& ResistanceVector::operator+=(const ResistanceVector& other)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] += other.values[i];
    return *this;
}

amb::StringTreeLayerIterator& operator>>(amb::StringTreeLayerIterator& it, ResistanceVector& resistances)
{
    // The values are read into a fresh vector and then assigned in one step. All ten target values
    // are replaced together.
    ResistanceVector read;
    for (float& v : read.values)
        it >> v;
    resistances = read;
    return it;
}
