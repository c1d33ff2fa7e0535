// One program-wide table per definition record type; a record's position in
// its table is the index of its AssetId. Filled by the assets loader only.
#pragma once

#include "sprite/metaTextureData.h"

#include <string>
#include <vector>

// Prints the runtime's assertion message for the failed expression and aborts.
[[noreturn]] void failAssertion(const char* expression, const char* file, unsigned line, const char* function);

// The index of a definition's sprite in an atlas. A name the atlas lacks gives
// -1 and a warning naming the definition; records without a name (the
// reserved blocks) stay silent.
int linkSprite(
    const amb::MetaTextureData& atlas, const char* atlasName, const std::string& definition, const std::string& sprite);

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
    // without a sprite gives -1, with a warning.
    static void linkIcons(const amb::MetaTextureData& icons)
    {
        for (T& record : _elements)
            record.icon = linkSprite(icons, "icons", record.name, record.name);
    }
    static void linkDropIcons(const amb::MetaTextureData& icons)
    {
        for (T& record : _elements)
            record.dropIcon = linkSprite(icons, "icons", record.name, record.name + "_drop");
    }
};
