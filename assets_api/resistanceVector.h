// The ten resistances of a living object, in damage component order; each is
// the fraction of that component kept off. Armour pieces carry one.
#pragma once

#include <array>

namespace amb {
class StringTreeLayerIterator;
}

class ResistanceVector {
public:
    std::array<float, 10> values{};

    void clear();
    // Component index 0 to 9.
    float get(int index) const { return values[index]; }
    // Elemental index 0 to 5 (fire to shadow): value index + 4.
    float elemental(int index) const { return values[index + 4]; }
    // Every value above 0.75 becomes 0.75: nothing is ever fully resisted.
    void cap();
    ResistanceVector& operator+=(const ResistanceVector& other);
};

// Definition form: ten numbers in component order.
amb::StringTreeLayerIterator& operator>>(amb::StringTreeLayerIterator& it, ResistanceVector& resistances);
