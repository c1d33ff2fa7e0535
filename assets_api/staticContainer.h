// One program-wide table per definition record type; a record's position in
// its table is the index of its AssetId. Filled by the assets loader only.
#pragma once

#include "sprite/metaTextureData.h"

#include <string>
#include <vector>

// Prints the runtime's assertion message for the failed expression and aborts.
[[noreturn]] void failAssertion(const char* expression, const char* file, unsigned line, const char* function);

template <class T> class StaticContainer {
public:
    StaticContainer() = delete;

    // The table: the loaders append to it, everyone else reads it.
    static inline std::vector<T> _elements;

    // Checked in every build type, unlike assert: never reads past the table.
    static T& at(unsigned i)
    {
        if (!(i < _elements.size()))
            failAssertion("i < _elements.size()", __FILE__, __LINE__, __PRETTY_FUNCTION__);
        return _elements[i];
    }

    // The record at i, or null past the table: for indices that come from stored data.
    static T* find(unsigned i) { return i < _elements.size() ? &_elements[i] : nullptr; }

    // Icon passes, run on the packed "icons" atlas: every record's icon by
    // its name; its drop icon by its name followed by "_drop". A name
    // without a sprite gives -1.
    static void linkIcons(const amb::MetaTextureData& icons)
    {
        for (T& record : _elements)
            record.icon = icons.spriteIndex(record.name);
    }
    static void linkDropIcons(const amb::MetaTextureData& icons)
    {
        for (T& record : _elements)
            record.dropIcon = icons.spriteIndex(record.name + "_drop");
    }
};
