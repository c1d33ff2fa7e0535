// What the help page and the skill badges say: the controls as the game reads them, and a short
// label for each skill the skills panel sells.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct HelpRow {
    std::string keys;
    std::string action;
};

struct HelpSection {
    std::string title;
    std::vector<HelpRow> rows;
};

// The help page's sections, in reading order: first column, then second.
const std::vector<HelpSection>& helpSections();
// Sections that go in the first column; the rest go in the second.
constexpr int helpLeftSections = 2;

// The badge of a skill: the initials of its caption's name, or its first two letters for a name of
// one word (Run is "Ru", Double jump "Dj").
std::string skillBadge(int skill);

} // namespace assetgen
