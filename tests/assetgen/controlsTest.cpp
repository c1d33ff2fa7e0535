// The help page and the skill badges say what the game does: every key the game reads is on the
// page, the moves bought on P are listed as skills only, and each badge names the skill it sells.
#include "controls.h"
#include "game/playerSkills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The keys of a row, split at the separators the page uses.
std::set<std::string> keysOf(const std::string& keys)
{
    std::set<std::string> out;
    std::string word;
    for (std::size_t i = 0; i <= keys.size(); ++i) {
        const char c = i < keys.size() ? keys[i] : ',';
        if (c == ',' || c == '/' || c == '+') {
            while (!word.empty() && word.back() == ' ')
                word.pop_back();
            if (!word.empty())
                out.insert(word);
            word.clear();
        } else if (c != ' ' || !word.empty()) {
            word += c;
        }
    }
    return out;
}

bool isSkillSection(const assetgen::HelpSection& s) { return s.title.find("on P") != std::string::npos; }

} // namespace

TEST(HelpPage, ListsEveryKeyTheGameReads)
{
    std::set<std::string> listed;
    for (const assetgen::HelpSection& s : assetgen::helpSections())
        for (const assetgen::HelpRow& row : s.rows)
            for (const std::string& key : keysOf(row.keys))
                listed.insert(key);
    // The keys read by the character, the items bar, the interface, the game and the window.
    const char* keys[] = {"A", "D", "W", "S", "Space", "Shift", "Q", "E", "F", "Left mouse", "Right mouse", "1 - 9",
        "0", "wheel", "Z", "middle", "R", "G", "Ctrl", "Tab", "Delete", "I", "O", "P", "Enter", "Escape", "F1", "F2",
        "F3", "F4", "F5", "F6", "F7", "F12", "Numpad 5", "Numpad 7"};
    // A key is listed alone or followed by when it counts ("Space in the air").
    for (const std::string key : keys)
        EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const std::string& k) {
            return k == key || k.starts_with(key + " ");
        })) << key;
}

TEST(HelpPage, ListsTheBoughtMovesAsSkillsOnly)
{
    const auto& sections = assetgen::helpSections();
    const auto skills = std::find_if(sections.begin(), sections.end(), isSkillSection);
    ASSERT_NE(skills, sections.end());
    for (int i = 0; i < SkillCount; ++i) {
        const std::string caption = skillCaption(i);
        const std::string name = lower(caption.substr(0, caption.find('\n')));
        EXPECT_TRUE(std::any_of(skills->rows.begin(), skills->rows.end(), [&](const assetgen::HelpRow& row) {
            return lower(row.action).starts_with(name);
        })) << name;
    }
    // Running is a skill: Shift does nothing before it is bought.
    for (const assetgen::HelpSection& s : sections) {
        if (isSkillSection(s))
            continue;
        for (const assetgen::HelpRow& row : s.rows)
            EXPECT_FALSE(keysOf(row.keys).contains("Shift")) << s.title << ": " << row.action;
    }
}

TEST(SkillBadges, EachNamesTheSkillItSells)
{
    std::set<std::string> seen;
    for (int i = 0; i < SkillCount; ++i) {
        const std::string badge = assetgen::skillBadge(i);
        ASSERT_EQ(badge.size(), 2u) << i;
        EXPECT_EQ(badge[0], skillCaption(i)[0]) << i;
        EXPECT_TRUE(seen.insert(badge).second) << badge;
    }
    const char* expected[] = {"Ru", "Da", "Th", "SS", "DS", "Di", "Dj"};
    for (int i = 0; i < SkillCount; ++i)
        EXPECT_EQ(assetgen::skillBadge(i), expected[i]) << i;
}
