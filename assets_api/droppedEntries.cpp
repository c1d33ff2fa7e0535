// Counting and telling the entries a load dropped.
#include "assets_api/droppedEntries.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// Names listed one by one before the rest are summed: the line must fit the log.
constexpr std::size_t listedNames = 6;
} // namespace

void DroppedEntries::add(const std::string& name, std::size_t n)
{
    if (n > 0)
        m_counts[name.empty() ? unknownIndex : name] += n;
}

void DroppedEntries::add(const DroppedEntries& other)
{
    for (const auto& [name, n] : other.m_counts)
        m_counts[name] += n;
}

std::size_t DroppedEntries::total() const
{
    std::size_t n = 0;
    for (const auto& entry : m_counts)
        n += entry.second;
    return n;
}

std::size_t DroppedEntries::count(const std::string& name) const
{
    const auto it = m_counts.find(name.empty() ? unknownIndex : name);
    return it == m_counts.end() ? 0 : it->second;
}

std::string DroppedEntries::summary() const
{
    if (m_counts.empty())
        return {};
    std::vector<std::pair<std::string, std::size_t>> order(m_counts.begin(), m_counts.end());
    const auto unknown = [](const std::string& name) { return name == unknownIndex; };
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        if (unknown(a.first) != unknown(b.first))
            return unknown(b.first);
        return a.second > b.second;
    });
    std::string text;
    std::size_t rest = 0, restNames = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i >= listedNames && order.size() > listedNames + 1) {
            rest += order[i].second;
            ++restNames;
            continue;
        }
        text += i == 0 ? "" : ", ";
        text += std::to_string(order[i].second) +
            (i > 0                         ? ""
                    : order[i].second == 1 ? " entry"
                                           : " entries") +
            " of " + order[i].first;
    }
    if (restNames > 0)
        text += ", " + std::to_string(rest) + " of " + std::to_string(restNames) + " other names";
    return text + (total() == 1 ? " was dropped" : " were dropped");
}
