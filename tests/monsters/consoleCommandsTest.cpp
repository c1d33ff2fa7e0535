// The console command handlers, called as the chat line would: what each adds to the world, and
// short word lists, unknown names and numbers out of range doing nothing.
#include "game/consoleCommands.h"
#include "common/time.h"
#include "living/droppedItem.h"
#include "monsters/monster.h"

#include "monsterFixture.h"

#include <functional>
#include <string>

using namespace montest;

namespace {

struct ConsoleCommands : MonsterTest {
    void SetUp() override
    {
        MonsterTest::SetUp();
        // Names the monster definition at index 1 so the spawn handler can find it by name, and
        // registers a craft name so give can be tried on a registered name that is not an item.
        StaticContainer<MonsterDefinition>::_elements[1].name = "hv_monster_slime";
        registerAssetName("hv_craft_bench", AssetCategory::Craft); // a name that is no item
        player = foe(500, floorTop - 40);
    }

    // What the handlers can change, in one line.
    std::string world() const
    {
        // Slime count and each slime's level, each dropped item as index x count, the soul total
        // and the number of soul objects, then each of the player's alterations; one string shows
        // every difference at once.
        std::string s = "monsters " + std::to_string(count(ObjectType::Slime));
        for (amb::ObjectBase* o : context->instances(ObjectType::Slime))
            s += " (level " + std::to_string(dynamic_cast<Monster*>(o)->level()) + ")";
        s += ", items";
        for (amb::ObjectBase* o : context->instances(ObjectType::DroppedItem)) {
            const auto* d = dynamic_cast<DroppedItem*>(o);
            s += " " + std::to_string(d->item().index()) + "x" + std::to_string(d->item().count());
        }
        s += ", souls " + std::to_string(soulTotal()) + " in " + std::to_string(count(ObjectType::Soul));
        for (const Alteration& a : player->alterations())
            s += ", alteration " + std::to_string(a.id()) + " level " + std::to_string(a.level()) + " for " +
                std::to_string(static_cast<int>(a.remaining()));
        return s;
    }

    Foe* player = nullptr;
};

using Handler = void (*)(const CommandWords&, float, float);

} // namespace

TEST_F(ConsoleCommands, EachHandlerAddsItsThingAndIgnoresWhatItCannotRead)
{
    const std::string nothing = "monsters 0, items, souls 0 in 0";
    const std::string haste = std::to_string(alterationIdByName("haste"));
    struct Case {
        Handler handler;
        CommandWords words;
        std::string after;
    } cases[] = {
        {commandGive, {"hv_drop_gel"}, "monsters 0, items 0x1, souls 0 in 0"},
        {commandGive, {"hv_drop_gel", "25"}, "monsters 0, items 0x25, souls 0 in 0"},
        {commandGive, {}, nothing},
        {commandGive, {"hv_drop_nothing", "2"}, nothing},
        {commandGive, {"hv_craft_bench"}, nothing},
        {commandGive, {"hv_drop_gel", "0"}, nothing},
        {commandGive, {"hv_drop_gel", "10000"}, nothing},
        {commandGive, {"hv_drop_gel", "two"}, nothing},
        {commandSpawn, {"hv_monster_slime"}, "monsters 1 (level 0), items, souls 0 in 0"},
        {commandSpawn, {"hv_monster_slime", "3"}, "monsters 1 (level 2), items, souls 0 in 0"},
        {commandSpawn, {"hv_monster_slime", "7"}, "monsters 1 (level 6), items, souls 0 in 0"},
        {commandSpawn, {"hv_monster_slime", "8"}, nothing},
        {commandSpawn, {"hv_monster_slime", "0"}, nothing},
        {commandSpawn, {"hv_monster_dragon"}, nothing},
        {commandSpawn, {}, nothing},
        {commandSoul, {"40"}, "monsters 0, items, souls 40 in 1"},
        {commandSoul, {}, nothing},
        {commandSoul, {"-3"}, nothing},
        {commandSouls, {"5"}, "monsters 0, items, souls 5 in 5"},
        {commandSouls, {"x"}, nothing},
        {commandAlteration, {"haste"}, nothing + ", alteration " + haste + " level 0 for 1800"},
        {commandAlteration, {"haste", "3", "2"}, nothing + ", alteration " + haste + " level 2 for 120"},
        {commandAlteration, {"haste", "9"}, nothing},
        {commandAlteration, {"nonsense", "1"}, nothing},
        {commandAlteration, {}, nothing},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty world with a new player, so objects from earlier cases do
        // not show up, and player does not point at a purged object.
        context->purge();
        player = foe(500, floorTop - 40);
        // Each handler gets the same world position, (300, floorTop - 60).
        c.handler(c.words, 300, floorTop - 60);
        std::string words;
        for (const std::string& w : c.words)
            words += " " + w;
        // The joined words name the failing case.
        EXPECT_EQ(world(), c.after) << words;
    }
}

TEST_F(ConsoleCommands, TheAlterationGoesToTheFirstObjectOfThePlayersTypeOnly)
{
    // Of two objects of the player's type, only the first gets the alteration.
    Foe* second = foe(700, floorTop - 40);
    commandAlteration({"haste"}, 0, 0);
    EXPECT_EQ(player->alterations().size(), 1u);
    EXPECT_TRUE(second->alterations().empty());
    context->purge();
    // With no object of that type, the handler adds nothing and creates no character.
    commandAlteration({"haste"}, 0, 0); // nobody to give it to
    EXPECT_EQ(count(ObjectType::Character), 0);
}

TEST_F(ConsoleCommands, SpeedSetsTheClockFromAWholeNumberWord)
{
    GameTime time;
    // The order matters: "2.5" sets the speed, then the empty list, "fast" and "inf" must leave it
    // at 2.5, and "-1" is accepted.
    for (auto [word, speed] : {std::pair{"2.5", 2.5f}, {"", 2.5f}, {"fast", 2.5f}, {"inf", 2.5f}, {"-1", -1.f}}) {
        // An empty word becomes an empty word list, not a list holding one empty string.
        commandSpeed(std::string(word).empty() ? CommandWords{} : CommandWords{word}, time);
        EXPECT_FLOAT_EQ(time.speed(), speed) << word;
    }
}
