// The player save file: "STAT" truncation, the edible bonuses taken once after a load, a hand-made
// file read and written back byte for byte, a player that is gone or dead, and damaged files that
// are refused whole.
#include "assets_api/assetRegistry.h"
#include "assets_api/edibleDefinition.h"
#include "assets_api/storedReader.h"
#include "game/assetDictionary.h"
#include "game/playerSaveFile.h"
#include "common/playerSkills.h"
#include "living/inventory.h"
#include "magic/spellList.h"
#include "stream/streamData.h"

#include "../living/itemFixture.h"
#include "../living/livingFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

namespace {

// Little-endian fixture bytes.
struct Writer {
    // The bytes built so far. Each method appends to them and returns the writer, so one
    // expression can build a whole block or file.
    Bytes b;
    // The value goes through put32 as its unsigned bit pattern, so a negative count such as -5 is
    // written as its two's complement and reaches the reader as -5.
    Writer& i32(std::int32_t v)
    {
        itemtest::put32(b, static_cast<std::uint32_t>(v));
        return *this;
    }
    Writer& u8(std::uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    Writer& bytes(const Bytes& more)
    {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
    // A slot is three 32-bit fields: the id packed with the category in the high 16 bits and the
    // index in the low 16, then the count, then a zero that marks the slot as holding no spell
    // list.
    Writer& slot(AssetId id, std::int32_t count)
    {
        return i32(static_cast<std::int32_t>(static_cast<std::uint32_t>(id.category) << 16 | id.index))
            .i32(count)
            .i32(0);
    }
    // A slot with category 8 and index 0, count 1, and the third field set to 1, so the reader
    // expects the spell list's bytes to follow directly.
    Writer& spellSlot(const Bytes& list) { return i32(8 << 16).i32(1).i32(1).bytes(list); }
    // An empty slot is a default AssetId with a count of 0, still twelve bytes like any other
    // slot.
    Writer& emptySlots(int n)
    {
        for (int i = 0; i < n; ++i)
            slot(AssetId(), 0);
        return *this;
    }
    // The size field counts itself as well as the payload: a 12-byte STAT payload gives 16. A
    // block therefore spans 4 + size bytes from its tag, which is how payloadOf steps over it.
    Writer& block(const char* tag, const Writer& payload)
    {
        b.insert(b.end(), tag, tag + 4);
        i32(static_cast<std::int32_t>(payload.b.size() + 4));
        return bytes(payload.b);
    }
};

// The STAT payload is three int32 values in this order: life, stamina, souls.
Writer stat(std::int32_t life, std::int32_t stamina, std::int32_t souls)
{
    return Writer().i32(life).i32(stamina).i32(souls);
}

// The payload of the first block with that tag.
Bytes payloadOf(const Bytes& file, const std::string& tag)
{
    // A header needs 8 bytes, so a trailing fragment shorter than that ends the search. memcpy
    // reads the size without assuming alignment. A match returns the bytes from at + 8 up to at +
    // 4 + size. Otherwise the loop skips 4 + size bytes. A missing tag gives an empty payload.
    for (std::size_t at = 0; at + 8 <= file.size();) {
        std::int32_t size = 0;
        std::memcpy(&size, &file[at + 4], 4);
        if (std::string(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + 4)) == tag)
            return Bytes(file.begin() + static_cast<long>(at + 8), file.begin() + static_cast<long>(at + 4 + size));
        at += 4 + static_cast<std::size_t>(size);
    }
    return {};
}

// A whole file of sound blocks in the written order; a block named in replaced is written as given
// there instead (an empty payload leaves the block out).
Bytes wholeFile(const std::vector<std::pair<const char*, Bytes>>& replaced = {})
{
    // ALIM holds a count of 1 and one flag. STAT is life 40, stamina 10 and 999 souls. Each
    // inventory declares 0 slots. SKIL declares 7 flags.
    const std::pair<const char*, Bytes> sound[] = {
        {"ALIM", Writer().i32(1).i32(1).b},
        {"STAT", stat(40, 10, 999).b},
        {"INV0", Writer().i32(0).b},
        {"INV1", Writer().i32(0).b},
        {"INV2", Writer().i32(0).b},
        {"SKIL", Writer().i32(7).u8(0).u8(1).u8(1).u8(1).u8(1).u8(1).u8(1).b},
    };
    Writer file;
    for (const auto& [tag, payload] : sound) {
        const Bytes* use = &payload;
        // If a tag is named more than once, the last entry wins. The pointer lets the chosen
        // payload be used without copying it.
        for (const auto& [t, p] : replaced)
            if (std::string(t) == tag)
                use = &p;
        // Leaving the block out is how a file that ends at a block boundary is made, as in the
        // case that drops SKIL.
        if (!use->empty())
            file.block(tag, Writer().bytes(*use));
    }
    return file.b;
}

// The list holds one spell, so a castIndex of 0 is in range and 3 is not. The damaged-file case
// uses 3 to get "casts the spell 3 of 1".
Bytes spellListBytes(std::int32_t castIndex)
{
    SpellList list;
    list.spells.push_back(std::make_unique<SpellSuffixEffect>(0, 2, 90.f));
    list.castOrder = {castIndex};
    list.name = "sparks";
    return itemtest::bytesOf(list);
}

// Edible flags, bonuses, souls, learned skills and definitions are program-wide. They are reset
// both before and after each case so that no case sees another's state.
struct PlayerSave : LivingTest {
    void SetUp() override
    {
        LivingTest::SetUp();
        // The order of registration fixes the indices. Sword and spear give two Sword entries
        // ("index 7 past the 2 entries"). Apple, star and bread give an Edible table of 3.
        itemtest::resetDefinitions();
        sword = itemtest::sword("sword");
        itemtest::sword("spear");
        helmet = itemtest::armour("helmet");
        cap = itemtest::armour("cap");
        plate = itemtest::armour("plate");
        greaves = itemtest::armour("greaves");
        wood = itemtest::drop("wood");
        apple = itemtest::edible("apple");
        star = itemtest::edible("star");
        itemtest::edible("bread");
        auto& edibles = StaticContainer<EdibleDefinition>::_elements;
        // With bonuses reset, playerMaxHp is 50, as the damaged-file case expects. Eating the
        // apple makes it 50 + 10 = 60, and the star lifts max SP by 5, from 20 to 25.
        edibles[apple.index].maxHpBonus = 10;
        edibles[star.index].maxSpBonus = 5;
        edibleEaten.clear();
        resetEdibleBonuses();
        initEdibles();
        playerSouls = 0;
        // The learned list is reset to SkillCount zero flags. The padded and damaged cases compare
        // it against seven entries.
        PlayerSkillsGui::instance().learned.assign(SkillCount, 0);
        // Written and read back: every table maps an index to itself.
        amb::StreamData dico;
        dictionary.write(dico);
        dico.rewind();
        dictionary.read(dico, "dico.bin");
    }
    void TearDown() override
    {
        // The file stops pointing at any Dummy before the base fixture's teardown runs.
        file.setPlayer(nullptr);
        LivingTest::TearDown();
        edibleEaten.clear();
        resetEdibleBonuses();
        playerSouls = 0;
        PlayerSkillsGui::instance().learned.assign(SkillCount, 0);
        itemtest::resetDefinitions();
    }

    // Writes the current state into a fresh stream and copies out its bytes, so cases can compare
    // whole files or single blocks.
    Bytes saved() const
    {
        amb::StreamData out;
        file.write(out);
        return Bytes(out.data(), out.data() + out.size());
    }
    // Stdout is captured during the read so that the warnings and errors it prints can be checked
    // in output. "player.bin" is the name those messages carry.
    bool load(const Bytes& bytes)
    {
        amb::StreamData data = itemtest::streamOf(bytes);
        ::testing::internal::CaptureStdout();
        const bool ok = file.read(data, "player.bin");
        output = ::testing::internal::GetCapturedStdout();
        return ok;
    }

    AssetId sword, helmet, cap, plate, greaves, wood, apple, star;
    AssetDictionary dictionary{nullptr};
    // The sizes 512, 12 and 20 are the slot counts the fixtures declare for INV0, INV1 and INV2.
    Inventory backpack{512}, bar{12}, equipment{20};
    PlayerSaveFile file{&dictionary, &backpack, &bar, &equipment};
    std::string output;
};

TEST_F(PlayerSave, StatHoldsLifeAndStaminaTruncatedAndTheSouls)
{
    Dummy* before = spawn(0, 0);
    before->life = 37.9f;
    before->stamina = 12.2f;
    playerSouls = 1234;
    file.setPlayer(before);
    const Bytes bytes = saved();
    // Life 37.9 and stamina 12.2 are written as 37 and 12. The fractions are dropped, not rounded.
    EXPECT_EQ(payloadOf(bytes, "STAT"), stat(37, 12, 1234).b);

    Dummy* after = spawn(0, 0);
    playerSouls = 0;
    file.setPlayer(after);
    ASSERT_TRUE(load(bytes)) << output;
    EXPECT_EQ(after->life, 37.f);
    EXPECT_EQ(after->stamina, 12.f);
    EXPECT_EQ(playerSouls, 1234);

    after->life = 0.4f;
    // Life 0.4 would truncate to 0, which would load as a dead player. It is saved as 1 instead.
    EXPECT_EQ(payloadOf(saved(), "STAT"), stat(1, 12, 1234).b) << "alive with a sliver of life: not saved dead";
}

// A player that is dead would start the next run dead, one that is gone cannot be read: both save
// as the player that comes next, and a load without a player gives only the souls.
TEST_F(PlayerSave, WithoutALivingPlayerStatHoldsWhatTheNextPlayerStartsWith)
{
    eatEdible(apple.index);
    playerSouls = 40;
    // With no player, STAT holds the maximum HP after the apple (60), the maximum SP (20) and the
    // current souls.
    EXPECT_EQ(payloadOf(saved(), "STAT"), stat(60, 20, 40).b) << "no player set";

    Dummy* dead = spawn(0, 0);
    dead->life = 0;
    dead->stamina = 3;
    file.setPlayer(dead);
    EXPECT_EQ(payloadOf(saved(), "STAT"), stat(60, 20, 40).b) << "a dead player";

    Dummy* gone = spawn(0, 0);
    file.setPlayer(gone);
    gone->instanceDestroy();
    context->purge();
    // After destroy and purge the file reports no player, so the save falls back to the next
    // player's values rather than reading a removed instance.
    EXPECT_EQ(file.player(), nullptr);
    EXPECT_EQ(payloadOf(saved(), "STAT"), stat(60, 20, 40).b) << "a player that destroyed itself";

    // A load with no player set still succeeds and takes only the souls from STAT.
    ASSERT_TRUE(load(wholeFile({{"STAT", stat(30, 10, 7).b}}))) << output;
    EXPECT_EQ(playerSouls, 7);
}

TEST_F(PlayerSave, AnEatenEdibleGivesItsBonusOnceAfterLoading)
{
    eatEdible(apple.index);
    ASSERT_EQ(playerMaxHp, 60);
    const Bytes bytes = saved();
    // ALIM is a count followed by one flag per edible in registration order: apple 1, star 0,
    // bread 1.
    EXPECT_EQ(payloadOf(bytes, "ALIM"), Writer().i32(3).i32(1).i32(0).i32(1).b) << "bread has no bonus: eaten";

    resetEdibleBonuses();
    // Both loads give 60, not 70: the bonus is applied once and does not pile up on repeated
    // loads.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(load(bytes)) << output;
        EXPECT_EQ(playerMaxHp, 60) << "load " << run;
        EXPECT_EQ(playerMaxSp, 20) << "load " << run;
        EXPECT_TRUE(isEdibleEaten(apple.index));
        EXPECT_FALSE(isEdibleEaten(star.index));
    }

    // Saved as the apple, now the star: the star's bonus.
    dictionary.table(AssetDictionary::Edibles)[apple.index] = star.index;
    // The flag saved in the apple's place now names the star, so max HP stays at 50 and max SP
    // becomes 20 + 5 = 25.
    ASSERT_TRUE(load(bytes)) << output;
    EXPECT_EQ(playerMaxHp, 50);
    EXPECT_EQ(playerMaxSp, 25);
}

TEST_F(PlayerSave, AFileReadsAndWritesBackByteForByte)
{
    // Slot counts add up to each declared size. Bag: 3 + wood at 3 + 508 = 512. Bar: sword at 0,
    // then 3 empty, spell at 4, 6 empty, apple at 11. Worn: helmet at 4, cap at 7, plate at 8,
    // greaves at 12, then 7 empty, for 20.
    Writer bag = Writer().i32(512).emptySlots(3).slot(wood, 250).emptySlots(508);
    Writer items =
        Writer().i32(12).slot(sword, 1).emptySlots(3).spellSlot(spellListBytes(0)).emptySlots(6).slot(apple, 3);
    Writer worn =
        Writer().i32(20).emptySlots(4).slot(helmet, 1).emptySlots(2).slot(cap, 1).slot(plate, 1).emptySlots(3);
    worn.slot(greaves, 1).emptySlots(7);
    const auto fileWith = [&](const Writer& skills) {
        return Writer()
            .block("ALIM", Writer().i32(3).i32(1).i32(0).i32(1))
            .block("STAT", stat(45, 18, 77))
            .block("INV0", bag)
            .block("INV1", items)
            .block("INV2", worn)
            .block("SKIL", skills)
            .b;
    };
    Dummy* player = spawn(0, 0);
    file.setPlayer(player);

    // Seven skill flags. Double jump must come out learned and dash not, per the checks below.
    const Bytes fixture = fileWith(Writer().i32(7).u8(1).u8(0).u8(1).u8(0).u8(0).u8(0).u8(1));
    ASSERT_TRUE(load(fixture)) << output;
    EXPECT_EQ(bar.slot(0).id(), sword) << "the primary hand";
    ASSERT_TRUE(bar.slot(4).spells());
    EXPECT_EQ(bar.slot(4).spells()->name, "sparks");
    EXPECT_EQ(bar.slot(11).count(), 3);
    EXPECT_EQ(backpack.slot(3).count(), 250);
    EXPECT_EQ(equipment.slot(4).id(), helmet);
    EXPECT_EQ(equipment.slot(7).id(), cap);
    EXPECT_EQ(equipment.slot(8).id(), plate);
    EXPECT_EQ(equipment.slot(12).id(), greaves);
    EXPECT_EQ(player->life, 45.f);
    EXPECT_EQ(playerMaxHp, 60);
    EXPECT_TRUE(PlayerSkillsGui::instance().isLearned(SkillDoubleJump));
    EXPECT_FALSE(PlayerSkillsGui::instance().isLearned(SkillDash));
    // Byte equality shows that writing keeps the block order, the slot counts, the spell list
    // bytes and the skill flags exactly as read.
    EXPECT_EQ(saved(), fixture);

    // A list of nine flags is kept at nine entries and written back as nine, not cut to seven.
    const Bytes longer = fileWith(Writer().i32(9).u8(1).u8(1).u8(0).u8(0).u8(0).u8(0).u8(0).u8(1).u8(1));
    ASSERT_TRUE(load(longer)) << output;
    EXPECT_EQ(PlayerSkillsGui::instance().learned.size(), 9u);
    EXPECT_EQ(saved(), longer);
}

// Unknown blocks are skipped, and an inventory stored with another slot count keeps what fits, the
// rest being empty.
TEST_F(PlayerSave, UnknownBlocksAreSkippedAndAnotherSlotCountKeepsWhatFits)
{
    bar.setSlot(2, ItemSlot(sword, 1));
    Dummy* player = spawn(0, 0);
    file.setPlayer(player);
    // The unknown XTRA block comes first, so reading must skip it by its size and then find every
    // expected block after it.
    Bytes bytes = Writer().block("XTRA", Writer().i32(99)).b;
    // INV2 declares 21 slots. The helmet at 4 fits into the 20 equipment slots and the extra slot
    // is not kept. INV1 declares 0 slots, which empties the sword set in the bar.
    const Bytes rest = wholeFile({{"INV2", Writer().i32(21).emptySlots(4).slot(helmet, 1).emptySlots(16).b},
        {"SKIL", Writer().i32(2).u8(1).u8(1).b}});
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    ASSERT_TRUE(load(bytes)) << output;
    EXPECT_EQ(equipment.slot(4).id(), helmet);
    EXPECT_TRUE(bar.slot(2).isEmpty()) << "the bar stored with no slots";
    EXPECT_EQ(playerSouls, 999);
    EXPECT_EQ(PlayerSkillsGui::instance().learned, (std::vector<std::uint8_t>{1, 1, 0, 0, 0, 0, 0}))
        << "a shorter list is padded: the skills panel writes the flags of skills 0 to 6";
}

// Values the game never writes but that leave the rest sound are brought in range, each with a
// warning naming the file, the block and its byte.
TEST_F(PlayerSave, LifeStaminaAndSoulsOutOfRangeAreClampedWithAWarning)
{
    // Each case gives the expected life, stamina and souls after clamping, and the text its
    // warning must contain.
    const struct {
        const char* what;
        Bytes stat;
        float life, stamina;
        std::int32_t souls;
        const char* message;
    } cases[] = {
        {"life 0x7FFFFFFF", stat(0x7FFFFFFF, 10, 5).b, 500.f, 10.f, 5, "the life 2147483647 was set to 500"},
        {"stamina 0x7FFFFFFF", stat(40, 0x7FFFFFFF, 5).b, 40.f, 200.f, 5, "the stamina 2147483647 was set to 200"},
        {"souls 0x7FFFFFFF", stat(40, 10, 0x7FFFFFFF).b, 40.f, 10.f, PlayerSaveFile::maxSouls,
            "the souls 2147483647 was set to 1000000000"},
        {"life 0: the player that respawns", stat(0, 10, 5).b, 50.f, 10.f, 5, "the life 0 was set to 50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dummy* player = spawn(0, 0);
        file.setPlayer(player);
        // Resetting bonuses keeps max HP at 50, so life 0 becomes 50. The empty ALIM adds no
        // bonus.
        resetEdibleBonuses();
        ASSERT_TRUE(load(wholeFile({{"ALIM", Writer().i32(0).b}, {"STAT", c.stat}}))) << output;
        EXPECT_EQ(player->life, c.life);
        EXPECT_EQ(player->stamina, c.stamina);
        EXPECT_EQ(playerSouls, c.souls);
        ASSERT_EQ(file.warnings().size(), 1u) << output;
        // The ALIM block with a count of 0 takes 4 + 4 + 4 = 12 bytes, so STAT starts at byte 12.
        EXPECT_NE(file.warnings()[0].find("player.bin: block \"STAT\" at byte 12: "), std::string::npos)
            << file.warnings()[0];
        EXPECT_NE(file.warnings()[0].find(c.message), std::string::npos) << file.warnings()[0];
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
    // Warnings belong to a single read: a sound file that follows leaves none.
    ASSERT_TRUE(load(wholeFile())) << output;
    EXPECT_TRUE(file.warnings().empty());
}

// Items of a definition the data no longer has (a weapon taken out, a mod removed) are dropped
// and the rest loads; one warning, first among the file's, counts them by the name they were
// saved under, so the game can keep the file as it was. A thrown weapon past those defined is one.
TEST_F(PlayerSave, ItemsOfARemovedDefinitionAreDroppedAndCountedByName)
{
    // The dictionary is written while sword and wood still exist. Reading it back after erasing
    // them leaves their saved names without a definition. Its printed output is discarded.
    amb::StreamData dico;
    dictionary.write(dico);
    // The next run has neither the sword nor the wood.
    assetRegistry().erase("sword");
    assetRegistry().erase("wood");
    dico.rewind();
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(dictionary.read(dico, "dico.bin"));
    ::testing::internal::GetCapturedStdout();

    // Dropped entries are counted by slot, not by units: wood 5 and wood 2 count as 2. The sword
    // in the bar and the one in equipment make 2 more, and the Tossing index 0xFFFF is the one
    // unknown index.
    const Writer backpackSlots = Writer().i32(4).slot(wood, 5).slot(helmet, 1).slot(wood, 2).emptySlots(1);
    const Writer barSlots =
        Writer().i32(12).slot(sword, 1).slot(AssetId(AssetCategory::Tossing, 0xFFFF), 1).emptySlots(10);
    const Writer equipmentSlots = Writer().i32(20).emptySlots(3).slot(sword, 1).emptySlots(16);
    // The out-of-range life adds a second warning, so the dropped-items warning can be shown to
    // come first.
    ASSERT_TRUE(load(wholeFile({{"INV0", backpackSlots.b}, {"INV1", barSlots.b}, {"INV2", equipmentSlots.b},
        {"STAT", stat(0x7FFFFFFF, 10, 5).b}})))
        << output;
    EXPECT_EQ(backpack.count(wood), 0);
    EXPECT_EQ(backpack.slot(1).id(), helmet) << "the rest loads";
    EXPECT_TRUE(bar.slot(0).isEmpty());
    EXPECT_TRUE(bar.slot(1).isEmpty());
    EXPECT_TRUE(equipment.slot(3).isEmpty());
    EXPECT_EQ(file.dropped().count("sword"), 2u);
    EXPECT_EQ(file.dropped().count("wood"), 2u);
    EXPECT_EQ(file.dropped().count(DroppedEntries::unknownIndex), 1u);
    const std::string line = "warning: player.bin: 2 entries of sword, 2 of wood, 1 of an unknown index were "
                             "dropped: their definitions are missing";
    ASSERT_EQ(file.warnings().size(), 2u) << output;
    EXPECT_EQ(file.warnings()[0], line);
    EXPECT_NE(file.warnings()[1].find("block \"STAT\""), std::string::npos) << file.warnings()[1];
    // The warning is also printed to stdout as a full line ending in a newline.
    EXPECT_NE(output.find(line + "\n"), std::string::npos) << output;

    ASSERT_TRUE(load(wholeFile())) << output;
    EXPECT_TRUE(file.dropped().empty()) << "each read counts its own";
    EXPECT_TRUE(file.warnings().empty());
}

TEST_F(PlayerSave, DamagedFilesAreRefusedWholeAndChangeNothing)
{
    // This state is set before the loads. Every damaged case must leave it untouched, showing that
    // a refused file applies nothing.
    Dummy* player = spawn(0, 0);
    player->life = 33;
    file.setPlayer(player);
    bar.setSlot(2, ItemSlot(sword, 1));
    playerSouls = 5;
    PlayerSkillsGui::instance().learned[SkillRun] = 1;
    // Twelve slots are declared but only eleven are written, so the slot each case appends becomes
    // the twelfth.
    const Writer oneSlotBar = Writer().i32(12).emptySlots(11);
    const Bytes whole = wholeFile();
    // The sound file written twice over, so every tag appears a second time.
    const auto twice = [&whole] {
        Bytes b = whole;
        b.insert(b.end(), whole.begin(), whole.end());
        return b;
    };
    // A block of the sound file replaced, or a whole file given.
    const struct {
        const char* what;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"cut short inside a value", wholeFile({{"STAT", Writer().i32(1).i32(2).b}}),
            "ends inside the player's values"},
        {"a block past the end", Writer{whole}.bytes({'S', 'T', 'A', 'T'}).i32(16).i32(1).b, "runs past the end"},
        {"a header cut short", Writer{whole}.bytes({'I', 'N', 'V'}).b, "ends inside a block header"},
        {"an inventory count past the data", wholeFile({{"INV1", Writer().i32(1000).emptySlots(2).b}}),
            "(1000) exceeds the data left"},
        {"an edible count past the data", wholeFile({{"ALIM", Writer().i32(100).i32(1).b}}), "exceeds the data left"},
        {"a skill count past the data", wholeFile({{"SKIL", Writer().i32(50).u8(1).b}}), "exceeds the data left"},
        {"a spell list cut short",
            wholeFile({{"INV1", Writer().i32(1).i32(8 << 16).i32(1).i32(1).i32(1).i32(0).i32(0).i32(2).b}}),
            "a spell list"},
        {"a spell list naming no spell", wholeFile({{"INV1", Writer(oneSlotBar).spellSlot(spellListBytes(3)).b}}),
            "casts the spell 3 of 1"},
        {"an item index past its table",
            wholeFile({{"INV1", Writer(oneSlotBar).slot(AssetId(AssetCategory::Sword, 7), 1).b}}),
            "index 7 past the 2 entries"},
        {"a slot naming the index 0xFFFF",
            wholeFile({{"INV0", Writer().i32(1).slot(AssetId(AssetCategory::Drop, 0xFFFF), 1).b}}),
            "index 65535 past the"},
        {"a slot count of -5", wholeFile({{"INV0", Writer().i32(1).slot(wood, -5).b}}), "holds the count -5"},
        {"an eaten-edible list past the Edible table",
            wholeFile({{"ALIM", Writer().i32(4).i32(0).i32(0).i32(0).i32(1).b}}), "Edible table had 3"},
        {"an item past the slots", wholeFile({{"INV1", Writer().i32(13).emptySlots(12).slot(sword, 1).b}}),
            "past the 12 slots"},
        {"something that is no item",
            wholeFile({{"INV0", Writer().i32(1).slot(AssetId(AssetCategory::Monster, 0), 1).b}}), "which is no item"},
        {"negative values", wholeFile({{"STAT", stat(-5, 10, 10).b}}), "is negative"},
        {"zero bytes", Bytes(), "without a block \"ALIM\""},
        {"cut at a block boundary near its end", wholeFile({{"SKIL", Bytes()}}),
            "ends at byte 72 without a block \"SKIL\""},
        {"every block twice", twice(), "block \"ALIM\" at byte 91 repeats the one at byte 0"},
    };
    // The sound file without SKIL ends at 16 + 20 + 3 × 12 = 72 bytes. Adding SKIL's 8 + 4 + 7
    // bytes gives 91, where the repeated ALIM begins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(load(c.bytes));
        EXPECT_NE(output.find("player.bin"), std::string::npos) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_EQ(file.error(), "player.bin is damaged");
        EXPECT_EQ(player->life, 33.f);
        EXPECT_EQ(playerSouls, 5);
        EXPECT_EQ(playerMaxHp, 50);
        EXPECT_EQ(bar.slot(2).id(), sword);
        // SkillRun, set above, is the first flag. The other six stay zero because nothing from a
        // refused file is applied.
        EXPECT_EQ(PlayerSkillsGui::instance().learned, (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0}));
    }
}

} // namespace
