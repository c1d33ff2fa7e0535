// Entries of a save that a load had to drop because this run has no definition for them (a weapon
// taken out of the data, a mod removed), counted by the name they were saved under, so the player
// can be told what went. Tiles are counted apart, as tiles.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class DroppedEntries {
public:
    // What a count counts, as the summary says it: "1 entry", "828 tiles".
    struct Noun {
        const char* one;
        const char* many;
        bool operator==(const Noun& other) const;
    };
    static constexpr Noun entries{"entry", "entries"};
    static constexpr Noun tiles{"tile", "tiles"};
    // For an entry whose saved name is not known: an index past its table, or a kind without names.
    static constexpr const char* unknownIndex = "an unknown index";

    // n more of that name (unknownIndex when empty), counted under the noun.
    void add(const std::string& name, std::size_t n = 1, Noun noun = entries);
    void add(const DroppedEntries& other);
    bool empty() const { return m_groups.empty(); }
    std::size_t total() const;
    std::size_t count(const std::string& name, Noun noun = entries) const;
    // Every name counted under the noun, with its count.
    std::map<std::string, std::size_t> counts(Noun noun = entries) const;
    // "2 entries of hv_axe, 1 of an unknown index, 828 tiles of hv_block_stone_bricks were dropped":
    // the names of each noun together, the nouns in the order they were first added; within a noun
    // the most frequent names first and the unknown last, and past a few names the rest are summed.
    std::string summary() const;

private:
    struct Group {
        Noun noun;
        std::map<std::string, std::size_t> counts;
    };
    const Group* find(Noun noun) const;

    std::vector<Group> m_groups;
};
