// Entries of a save that a load had to drop because this run has no definition for them (a weapon
// taken out of the data, a mod removed), counted by the name they were saved under, so the player
// can be told what went.
#pragma once

#include <cstddef>
#include <map>
#include <string>

class DroppedEntries {
public:
    // For an entry whose saved name is not known: an index past its table, or a kind without names.
    static constexpr const char* unknownIndex = "an unknown index";

    // n more entries of that name (unknownIndex when empty).
    void add(const std::string& name, std::size_t n = 1);
    void add(const DroppedEntries& other);
    bool empty() const { return m_counts.empty(); }
    std::size_t total() const;
    std::size_t count(const std::string& name) const;
    // "2 entries of hv_axe, 1 of an unknown index were dropped", the most frequent names first and
    // the unknown last; past a few names the rest are summed.
    std::string summary() const;

private:
    std::map<std::string, std::size_t> m_counts;
};
