// Reading of Monster nodes and the level scaling of their values.
#include "assets_api/monsterDefinition.h"

#include "assets_api/monsterType.h"
#include "assets_api/staticContainer.h"
#include "core/random.h"

#include <algorithm>
#include <array>
#include <cstdio>

// Worked example: life 100 at level 2 gives 100 + 100 × 0.699999988 × 2 = 239.9999976, which
// truncates to 239. At level 0, life comes back unchanged.
std::int32_t MonsterDefinition::lifeAtLevel(int level) const
{
    // The factor is the single-precision 0.7, just below 0.7: life 10 at
    // level 1 gives 16, not 17.
    return static_cast<std::int32_t>(
        static_cast<double>(life) + static_cast<double>(life) * static_cast<double>(0.7f) * level);
}

std::int32_t MonsterDefinition::soulsAtLevel(int level) const
{
    // Souls 2 at level 3 gives 10 × 2 + 0.99 = 20.99, so 20. Souls 0.5 at level 0 gives 1.49, so
    // 1. Any level above 6 uses factor 100, and any negative level uses factor 1.
    static constexpr std::array<int, 7> levelFactor = {1, 3, 5, 10, 20, 50, 100};
    // Levels outside the factor table take the nearest factor rather than
    // reading past it.
    const int l = std::clamp(level, 0, static_cast<int>(levelFactor.size()) - 1);
    return static_cast<std::int32_t>(static_cast<double>(levelFactor[l]) * souls + static_cast<double>(0.99f));
}

DamageRecord MonsterDefinition::attackDamage(int attack, int level) const
{
    if (attack < 0 || static_cast<std::size_t>(attack) >= attacks.size())
        return DamageRecord();
    DamageRecord damage = attacks[attack];
    // Each value becomes trunc(v + level × 0.2v), computed in double. For example, 10 at level 3
    // gives 16.00000009, so 16. Fractions are dropped even at level 0, so 7.5 becomes 7.
    const auto grow = [level](float& v) {
        v = static_cast<float>(static_cast<std::int32_t>(
            static_cast<double>(v) + level * (static_cast<double>(v) * static_cast<double>(0.2f))));
    };
    for (float& v : damage.physical)
        grow(v);
    for (float& v : damage.elemental)
        grow(v);
    // Level -1 effects take the monster's level before the rolls, so every effect that survives
    // carries it.
    for (DamageEffect& effect : damage.effects)
        if (effect.level == -1)
            effect.level = static_cast<std::int16_t>(level);
    // One roll per effect, in order.
    std::vector<DamageEffect> kept;
    // Across remainders 0 to 99, a chance of 0.25 keeps the effect on 25 of them, and a chance of
    // 1 keeps it on all of them.
    for (const DamageEffect& effect : damage.effects)
        if (static_cast<float>(amb::rand() % 100) < effect.chance * 100.0f)
            kept.push_back(effect);
    damage.effects = std::move(kept);
    return damage;
}

bool loadMonsterDefinition(
    amb::StringTree* asset, amb::TexturePacker&, amb::TexturePacker&, const std::string&, bool, int)
{
    // The table is grown to monsterTypeCount records on the first node. This keeps table[type]
    // valid for every type, and types without a node keep a default record.
    auto& table = StaticContainer<MonsterDefinition>::_elements;
    while (table.size() < static_cast<std::size_t>(monsterTypeCount))
        table.emplace_back();

    // A name outside the built-in types would otherwise overwrite type 0.
    if (monsterNames().count(asset->name()) == 0) {
        std::printf("warning: %s is not a monster type\n", asset->name().c_str());
        return false;
    }
    // A second node with the same name lands in the same record. Its scalars overwrite the earlier
    // ones, and its attacks are appended after them.
    MonsterDefinition& monster = table[monsterTypeFromName(asset->name())];
    monster.name = asset->name();
    std::printf("%s\n", monster.name.c_str());

    amb::StringTreeLayerIterator it = asset->layerIterator();
    // Four positional values come first, in fixed order. Keyed options then follow until the layer
    // ends, and only the drops and damages keys are used.
    it >> monster.life >> monster.souls >> monster.mass >> monster.knockBack;
    while (it) {
        std::string key;
        amb::StringTree* option = readOptionKey(it, key);
        if (key == "drops") {
            readDropsOf(option, monster.drops);
        } else if (key == "damages") {
            // Each entry of the damages block is one DamageRecord. Its position in the list is the
            // attack index that attackDamage takes.
            amb::StringTreeLayerIterator sub = option->layerIterator();
            while (sub) {
                DamageRecord damage;
                sub >> damage;
                monster.attacks.push_back(damage);
            }
        }
    }
    return true;
}
