// Counting and telling the entries a load dropped.
#include "assets_api/droppedEntries.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// Names listed one by one before the rest are summed: the line must fit the log.
constexpr std::size_t listedNames = 6;

// One noun's counts: "2 entries of hv_axe, 1 of an unknown index".
std::string listed(const std::map<std::string, std::size_t>& counts, DroppedEntries::Noun noun)
{
    // Copies the counts into a vector for sorting. The stable sort keeps the map's alphabetical
    // order between names with equal counts.
    std::vector<std::pair<std::string, std::size_t>> order(counts.begin(), counts.end());
    const auto unknown = [](const std::string& name) { return name == DroppedEntries::unknownIndex; };
    // The unknown name sorts after every known one. Among names of the same kind, a higher count
    // comes first.
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        if (unknown(a.first) != unknown(b.first))
            return unknown(b.first);
        return a.second > b.second;
    });
    std::string text;
    std::size_t rest = 0, restNames = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Summing starts only when at least two names would be summed. Seven names are all listed;
        // eight give six listed plus "…, n of 2 other names".
        if (i >= listedNames && order.size() > listedNames + 1) {
            rest += order[i].second;
            ++restNames;
            continue;
        }
        text += i == 0 ? "" : ", ";
        text += std::to_string(order[i].second);
        // Only the first count carries the noun, giving "2 entries of a, 1 of b".
        if (i == 0)
            text += std::string(" ") + (order[i].second == 1 ? noun.one : noun.many);
        text += " of " + order[i].first;
    }
    if (restNames > 0)
        text += ", " + std::to_string(rest) + " of " + std::to_string(restNames) + " other names";
    return text;
}
} // namespace

// Equality compares only the plural text, with strcmp, so two separate Noun values with equal
// words match.
bool DroppedEntries::Noun::operator==(const Noun& other) const { return std::strcmp(many, other.many) == 0; }

const DroppedEntries::Group* DroppedEntries::find(Noun noun) const
{
    const auto it = std::find_if(m_groups.begin(), m_groups.end(), [noun](const Group& g) { return g.noun == noun; });
    return it == m_groups.end() ? nullptr : &*it;
}

// A count of zero is ignored, so no empty group is ever created. A new group is inserted at the
// end, which keeps nouns in order of first addition.
void DroppedEntries::add(const std::string& name, std::size_t n, Noun noun)
{
    if (n == 0)
        return;
    auto it = std::find_if(m_groups.begin(), m_groups.end(), [noun](const Group& g) { return g.noun == noun; });
    if (it == m_groups.end())
        it = m_groups.insert(it, Group{noun, {}});
    // An empty name is counted under unknownIndex.
    it->counts[name.empty() ? unknownIndex : name] += n;
}

// Merges other's counts group by group. Nouns new to this object are appended in other's order.
void DroppedEntries::add(const DroppedEntries& other)
{
    for (const Group& g : other.m_groups)
        for (const auto& [name, n] : g.counts)
            add(name, n, g.noun);
}

std::size_t DroppedEntries::total() const
{
    std::size_t n = 0;
    for (const Group& g : m_groups)
        for (const auto& entry : g.counts)
            n += entry.second;
    return n;
}

std::size_t DroppedEntries::count(const std::string& name, Noun noun) const
{
    const Group* group = find(noun);
    if (!group)
        return 0;
    // Maps an empty name to unknownIndex, the same way add does.
    const auto it = group->counts.find(name.empty() ? unknownIndex : name);
    return it == group->counts.end() ? 0 : it->second;
}

std::map<std::string, std::size_t> DroppedEntries::counts(Noun noun) const
{
    const Group* group = find(noun);
    return group ? group->counts : std::map<std::string, std::size_t>();
}

std::string DroppedEntries::summary() const
{
    if (m_groups.empty())
        return {};
    std::string text;
    for (const Group& g : m_groups)
        text += (text.empty() ? "" : ", ") + listed(g.counts, g.noun);
    // The verb follows the grand total across all nouns, so a total of exactly 1 reads "was
    // dropped".
    return text + (total() == 1 ? " was dropped" : " were dropped");
}
