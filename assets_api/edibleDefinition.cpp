// Reading of Edible nodes and the bookkeeping of their permanent bonuses.
#include "assets_api/edibleDefinition.h"

#include "assets_api/staticContainer.h"
#include "assets_api/treeReaders.h"
#include "sprite/texturePacker.h"

// The base maxima, raised by eatEdible and restored by resetEdibleBonuses.
std::int32_t playerMaxHp = 50;
std::int32_t playerMaxSp = 20;
// One flag per edible index. An index past the end counts as not eaten.
std::vector<bool> edibleEaten;

// The bonus lines appear only until the edible is marked eaten. This relies on ownIndex, which
// initEdibles sets.
std::string EdibleDefinition::description() const
{
    std::string text = descriptionText;
    if (!isEdibleEaten(static_cast<unsigned>(ownIndex))) {
        if (maxHpBonus != 0)
            text += "\nHP max +" + std::to_string(maxHpBonus);
        if (maxSpBonus != 0)
            text += "\nSP max +" + std::to_string(maxSpBonus);
    }
    return text;
}

// Reads the positional values in order: icon, names, sound, the two bonuses, the two restores and
// the effects. Options follow; "spawn" reads MonsterType values until its children run out.
bool loadEdibleDefinition(amb::StringTree* asset, amb::TexturePacker&, amb::TexturePacker& icons,
    const std::string& directory, bool withSprites, int)
{
    EdibleDefinition edible;
    edible.name = asset->name();
    std::string iconFile;
    amb::StringTreeLayerIterator it = asset->layerIterator();
    it >> iconFile >> edible.displayName >> edible.descriptionText;
    it >> edible.sound;
    it >> edible.maxHpBonus >> edible.maxSpBonus;
    it >> edible.lifeRestore >> edible.staminaRestore;
    it >> edible.effects;
    while (it) {
        std::string key;
        amb::StringTree* option = readOptionKey(it, key);
        if (key == "small_mask") {
            edible.smallMask = true;
        } else if (key == "spawn") {
            amb::StringTreeLayerIterator sub = option->layerIterator();
            while (sub) {
                MonsterType type{};
                sub >> type;
                edible.spawn.push_back(type);
            }
        } else if (key == "teleport") {
            edible.teleport = true;
        }
    }
    StaticContainer<EdibleDefinition>::_elements.push_back(edible);
    if (withSprites)
        icons << amb::SpriteLoader(directory + iconFile, edible.name, 0, 0, 0);
    return true;
}

bool isEdibleEaten(unsigned i) { return i < edibleEaten.size() && edibleEaten[i]; }

// Applies the bonuses at most once per index. An index not found in the container, or one already
// eaten, changes nothing. For example, maxHpBonus 10 raises 50 to 60, and a second call leaves it
// at 60.
void eatEdible(unsigned i)
{
    const EdibleDefinition* found = StaticContainer<EdibleDefinition>::find(i);
    if (found == nullptr || (i < edibleEaten.size() && edibleEaten[i]))
        return;
    const EdibleDefinition& edible = *found;
    playerMaxHp += edible.maxHpBonus;
    playerMaxSp += edible.maxSpBonus;
    // Grows the flags if needed, so an index beyond the initialised size can still be recorded.
    if (i >= edibleEaten.size())
        edibleEaten.resize(i + 1, false);
    edibleEaten[i] = true;
}

void resetEdibleBonuses()
{
    playerMaxHp = 50;
    playerMaxSp = 20;
    // Clears every flag but keeps the size, including the flags initEdibles set for edibles with
    // no bonus.
    edibleEaten.assign(edibleEaten.size(), false);
}

// Must run after every edible is loaded. It sizes the flags to the table, marks edibles with no
// bonus as already eaten, and stores each edible's index in ownIndex for description.
void initEdibles()
{
    auto& table = StaticContainer<EdibleDefinition>::_elements;
    edibleEaten.resize(table.size(), false);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].maxHpBonus == 0 && table[i].maxSpBonus == 0)
            edibleEaten[i] = true;
        table[i].ownIndex = static_cast<std::int32_t>(i);
    }
}
