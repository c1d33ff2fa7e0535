// The help page's text and the skill badges' labels. The badges follow the game's own skill
// captions, so a reordered skill table cannot leave them selling the wrong move.
#include "controls.h"

#include "game/playerSkills.h"

#include <cctype>

namespace assetgen {

// The sections stay in reading order, because the first helpLeftSections entries fill the left
// column and the rest fill the right. Inserting or moving a section here can therefore push
// another one into the other column.
const std::vector<HelpSection>& helpSections()
{
    // The table is built once, on the first call, and kept for the rest of the run, so the
    // returned reference stays valid. A row with empty keys carries on the action text of the row
    // above it.
    static const std::vector<HelpSection> sections = {
        {"Moving",
            {{"A / D", "walk left / right"}, {"Space", "jump, held for higher"}, {"S", "drop through a platform"},
                {"A D W S", "turn a decoration to place"}}},
        {"Hands and items",
            {{"Left mouse", "use the hand box item: swing,"}, {"", "dig, place, eat, cast, throw"},
                {"Right mouse", "use the chosen bar item"}, {"", "block in hand box: wall behind"},
                {"", "decoration in hand box: take"}, {"", "the one pointed at away"},
                {"1 - 9, 0, wheel", "choose a place after the hand box"},
                {"same key, Z, middle", "swap it with the hand box"}, {"R", "open a station, chest or door"},
                {"G", "eat from the food box (last place)"}, {"Ctrl", "pickaxe: automatic / manual"},
                {"Tab", "next target"}}},
        {"Skills, bought with souls on P",
            {{"Shift", "run"}, {"A A / D D", "dash"}, {"Space in the air", "double jump"},
                {"Click + W", "thrust (sword)"}, {"Click + S", "super slice (sword)"},
                {"Q, Q again", "double slice (sword)"}, {"E / F in the air", "dive (sword)"}}},
        {"Screens",
            {{"I", "inventory"}, {"  left / right click", "take or put all / one"},
                {"Delete", "destroy item on pointer"}, {"O", "crafting"}, {"P", "skills"}, {"Enter", "chat line"},
                {"Escape", "menu (Exit and save), close"}, {"Ctrl + S", "save"}}},
        {"View",
            {{"F1 / F2", "this help / fullscreen"}, {"F3", "lighting filter"},
                {"F4 / F5", "backgrounds / slope shadows"}, {"F6 / F7", "block edges / HUD"},
                {"Numpad 7 / 8 / 9", "look up / centre / down"}, {"F12 / Numpad 5", "reload sounds / print VRAM"}}},
    };
    return sections;
}

std::string skillBadge(int skill)
{
    const std::string caption = skillCaption(skill);
    // The skill's name is its caption up to the first newline, or the whole caption when there is
    // no newline.
    const std::string name = caption.substr(0, caption.find('\n'));
    std::string initials;
    // A letter counts as an initial only at the start or straight after a space. wordStart is
    // reset after every character, so a non-letter that opens a word gives that word no initial.
    bool wordStart = true;
    for (char c : name) {
        if (wordStart && std::isalpha(static_cast<unsigned char>(c)))
            initials += c;
        wordStart = c == ' ';
    }
    // Two or more initials give the first two: "Super slice" gives "Ss". One initial falls back to
    // the name's first two characters: "Dash" gives "Da". An empty caption gives an empty badge.
    return initials.size() > 1 ? initials.substr(0, 2) : name.substr(0, 2);
}

} // namespace assetgen
