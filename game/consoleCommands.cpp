// The console command handlers and the reading of their number words.
#include "game/consoleCommands.h"

#include "assets_api/alterationId.h"
#include "assets_api/assetRegistry.h"
#include "assets_api/monsterDefinition.h"
#include "assets_api/staticContainer.h"
#include "game/game.h"
#include "common/objectType.h"
#include "common/time.h"
#include "living/aliveObject.h"
#include "living/itemSlot.h"
#include "living/loot.h"
#include "living/soul.h"
#include "monsters/createMonster.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace {

// This is the highest zero-based level. The command words "1" to "7" map to 0 to 6.
constexpr int maxLevel = 6;

// The whole word as a number; nothing for anything else.
template <class T> std::optional<T> number(const std::string& word)
{
    T value{};
    const char* end = word.data() + word.size();
    // The whole word must be consumed. For example, "12x" gives nothing, and "5.0" read as an int
    // stops at the '.' and is rejected.
    const auto [at, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

// Word i as a number, the fallback when there is no such word, nothing when it is not a number.
template <class T> std::optional<T> optionalNumber(const CommandWords& words, std::size_t i, T fallback)
{
    // A missing word gives the fallback. A word that is present but not a number gives nothing, so
    // the caller rejects the command instead of falling back.
    return i < words.size() ? number<T>(words[i]) : std::optional<T>(fallback);
}

// "level" words count from 1.
std::optional<int> level(const CommandWords& words, std::size_t i)
{
    const std::optional<int> n = optionalNumber(words, i, 1);
    // For example, "7" gives 6 and is accepted, "8" gives 7 and is rejected, and "0" gives -1 and
    // is rejected. A missing word gives 1 and so level 0.
    if (!n || *n - 1 < 0 || *n - 1 > maxLevel)
        return std::nullopt;
    return *n - 1;
}

} // namespace

void commandAlteration(const CommandWords& words, float, float)
{
    if (words.empty())
        return;
    const AlterationId id = alterationIdByName(words[0]);
    const std::optional<int> lv = level(words, 1);
    const std::optional<float> seconds = optionalNumber(words, 2, 30.f);
    // Alteration id 0 is rejected. The seconds word must also be a finite number.
    if (id == 0 || !lv || !seconds || !std::isfinite(*seconds))
        return;
    amb::InstanceContext* context = amb::InstanceContext::getGlobal();
    // Nothing happens without a global context or without any character instance.
    if (context == nullptr || context->instances(ObjectType::Character).empty())
        return;
    const auto& players = context->instances(ObjectType::Character);
    if (auto* player = dynamic_cast<AliveObject*>(players.front()))
        player->add(Alteration(id, static_cast<std::uint8_t>(*lv), *seconds * 60.f));
}

void commandSpeed(const CommandWords& words, GameTime& time)
{
    if (words.empty())
        return;
    // from_chars accepts "inf" and "nan", so the finiteness check keeps them off the clock.
    if (const std::optional<float> speed = number<float>(words[0]); speed && std::isfinite(*speed))
        time.setSpeed(*speed);
}

void commandSpeed(const CommandWords& words, float, float)
{
    // Without a running game the command does nothing.
    if (Game* game = Game::instance())
        commandSpeed(words, game->time());
}

void commandGive(const CommandWords& words, float x, float y)
{
    if (words.empty())
        return;
    const auto found = assetRegistry().find(words[0]);
    const std::optional<int> count = optionalNumber(words, 1, 1);
    // Only items that have a definition can lie in the world.
    if (found == assetRegistry().end() || itemIcon(found->second, false) == -1 || !count || *count < 1 ||
        *count > ItemSlot::stackLimit)
        return;
    // The item is dropped at the given position with zero velocity.
    spawnDroppedItem(x, y, found->second, *count, 0.f, 0.f);
}

void commandSoul(const CommandWords& words, float x, float y)
{
    if (words.empty())
        return;
    // One orb carries the whole positive amount. Zero, negative or non-numeric amounts do nothing.
    if (const std::optional<int> amount = number<int>(words[0]); amount && *amount > 0)
        amb::instanceCreate<Soul>(x, y, *amount);
}

void commandSouls(const CommandWords& words, float x, float y)
{
    if (words.empty())
        return;
    if (const std::optional<int> amount = number<int>(words[0]); amount && *amount > 0)
        spawnSouls(x, y, *amount);
}

void commandSpawn(const CommandWords& words, float x, float y)
{
    if (words.empty())
        return;
    // The level is checked before the name lookup, so a bad level stops the command even for a
    // known monster.
    const std::optional<int> lv = level(words, 1);
    if (!lv)
        return;
    const auto& monsters = StaticContainer<MonsterDefinition>::_elements;
    for (std::size_t type = 0; type < monsters.size(); ++type)
        if (monsters[type].name == words[0]) {
            createMonster(static_cast<std::uint16_t>(type), *lv, x, y, false);
            return;
        }
}
