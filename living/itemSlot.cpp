// Item slot rules, tooltips, icons and stream form. Indices reaching here from stored data have been
// remapped, but a record that is not there still draws nothing rather than stopping the game.
#include "living/itemSlot.h"

#include "assets_api/armorDefinition.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/dropDefinition.h"
#include "assets_api/edibleDefinition.h"
#include "assets_api/staticContainer.h"
#include "assets_api/storedReader.h"
#include "assets_api/swordDefinition.h"
#include "assets_api/tossingDefinition.h"
#include "magic/spellList.h"
#include "sprite/sprites.h"
#include "stream/streamData.h"

namespace {

// Armour, swords and spell items never stack, even when two share an id.
bool neverStacks(AssetCategory c)
{
    return c == AssetCategory::Armor || c == AssetCategory::Sword || c == AssetCategory::Spell;
}

// Title and body of records whose description is a plain field.
template <class T> std::pair<std::string, std::string> plainDescription(unsigned i)
{
    if (const T* record = StaticContainer<T>::find(i))
        return {record->displayName, record->description};
    return {};
}

// Title and body of records whose description is composed.
template <class T> std::pair<std::string, std::string> composedDescription(unsigned i)
{
    if (const T* record = StaticContainer<T>::find(i))
        return {record->displayName, record->description()};
    return {};
}

template <class T> int iconOf(unsigned i, bool world)
{
    const T* record = StaticContainer<T>::find(i);
    if (!record)
        return -1;
    // The requires test uses dropIcon only for record types that declare it, and only when world
    // is set. A missing record gives -1.
    if constexpr (requires { record->dropIcon; })
        if (world)
            return record->dropIcon;
    return record->icon;
}

} // namespace

// Only drops and blocks pass lyingInWorld on. Spell items and any other category give -1.
int itemIcon(AssetId id, bool lyingInWorld)
{
    switch (id.category) {
    case AssetCategory::Edible:
        return iconOf<EdibleDefinition>(id.index, false);
    case AssetCategory::Decoration:
        return iconOf<DecorationDefinition>(id.index, false);
    case AssetCategory::Drop:
        return iconOf<DropDefinition>(id.index, lyingInWorld);
    case AssetCategory::Armor:
        return iconOf<ArmorDefinition>(id.index, false);
    case AssetCategory::Block:
        return iconOf<BlockDefinition>(id.index, lyingInWorld);
    case AssetCategory::Sword:
        return iconOf<SwordDefinition>(id.index, false);
    case AssetCategory::Tossing:
        return iconOf<TossingDefinition>(id.index, false);
    default:
        return -1;
    }
}

int ItemSlot::add(int n)
{
    // With L as stackLimit, a count of L - 3 plus 2 stays below L and returns 0, while L - 3 plus
    // 5 fills to L and returns 2. Reaching L exactly takes the second branch with an excess of 0.
    if (m_count + n <= stackLimit - 1) {
        m_count += n;
        return 0;
    }
    const int excess = m_count + n - stackLimit;
    m_count = stackLimit;
    return excess;
}

void ItemSlot::take(int n)
{
    // Taking as many units as are held, or more, clears the slot, id included.
    if (m_count > n)
        m_count -= n;
    else
        clear();
}

void ItemSlot::clear()
{
    m_count = 0;
    m_id = AssetId();
}

bool ItemSlot::stacksWith(const ItemSlot& other) const
{
    // Spell lists are not compared, since spell items never stack anyway.
    return !isEmpty() && !other.isEmpty() && !neverStacks(m_id.category) && m_id == other.m_id;
}

bool canStack(AssetId a, AssetId b)
{
    // The same test on bare ids, with Void standing for an empty slot.
    return a.category != AssetCategory::Void && !neverStacks(a.category) && b.category != AssetCategory::Void && a == b;
}

ResistanceVector ItemSlot::armourResistances() const
{
    // The index is looked up in the armour table alone. With no record, the resistances are
    // default-built.
    if (const ArmorDefinition* armour = StaticContainer<ArmorDefinition>::find(m_id.index))
        return armour->resistances;
    return {};
}

std::pair<std::string, std::string> ItemSlot::description() const
{
    // Edibles, decorations and drops compose their body, while the other record types give a
    // stored field. A missing record gives two empty strings, and a spell item gives its list's
    // name with no body.
    switch (m_id.category) {
    case AssetCategory::Edible:
        return composedDescription<EdibleDefinition>(m_id.index);
    case AssetCategory::Decoration:
        return composedDescription<DecorationDefinition>(m_id.index);
    case AssetCategory::Drop:
        return composedDescription<DropDefinition>(m_id.index);
    case AssetCategory::Armor:
        return plainDescription<ArmorDefinition>(m_id.index);
    case AssetCategory::Block:
        return plainDescription<BlockDefinition>(m_id.index);
    case AssetCategory::Sword:
        return plainDescription<SwordDefinition>(m_id.index);
    case AssetCategory::Tossing:
        return plainDescription<TossingDefinition>(m_id.index);
    case AssetCategory::Spell:
        return {m_spells ? m_spells->name : std::string(), std::string()};
    default:
        return {};
    }
}

void ItemSlot::draw(float x, float y) const
{
    if (isEmpty())
        return;
    // Spell items draw the "magic" sprite frame at their index; other items draw their icon. A
    // missing icon skips the count too, and an edible not yet eaten gets a star on top.
    if (m_id.category == AssetCategory::Spell) {
        amb::drawSprite("magic", m_id.index, x, y);
    } else {
        const int icon = itemIcon(m_id, false);
        if (icon < 0)
            return;
        amb::drawSprite(icon, 0, x, y);
        if (m_id.category == AssetCategory::Edible && !isEdibleEaten(m_id.index))
            amb::drawSprite("star", 0, x, y);
    }
    if (m_count >= 2)
        amb::drawSpriteNumber("digits", m_count, x + 25, y + 17, -1.0f, false, 1, 0);
}

amb::StreamData& operator<<(amb::StreamData& out, const ItemSlot& slot)
{
    // The category goes in the high 16 bits and the index in the low 16, then the count and a u32
    // flag. The spell list follows only when the flag is 1.
    out << (static_cast<std::uint32_t>(slot.category()) << 16 | slot.index()) << slot.count();
    if (slot.spells()) {
        out << std::uint32_t{1} << *slot.spells();
    } else {
        out << std::uint32_t{0};
    }
    return out;
}

bool readItemSlot(StoredReader& in, ItemSlot& slot)
{
    std::uint32_t packed = 0, spellFlag = 0;
    std::int32_t count = 0;
    in.read(packed, "an item slot");
    in.read(count, "an item slot");
    in.read(spellFlag, "an item slot");
    // The three reads are checked once, together; a failure leaves an empty slot.
    if (!in.ok()) {
        slot = ItemSlot();
        return false;
    }
    slot =
        ItemSlot(AssetId(static_cast<std::uint16_t>(packed >> 16), static_cast<std::uint16_t>(packed & 0xFFFF)), count);
    // A nonzero flag means a spell list follows, and a bad list empties the slot.
    if (spellFlag != 0) {
        auto spells = std::make_shared<SpellList>();
        if (!readSpellList(in, *spells)) {
            slot = ItemSlot();
            return false;
        }
        slot.setSpells(std::move(spells));
    }
    // The game never stores such counts: a damaged slot, not an empty one.
    if (count < 0 || count > ItemSlot::stackLimit) {
        // Counts from 0 to stackLimit pass. Any other count empties the slot and is reported
        // through in.fail, after the spell list has already been read.
        slot = ItemSlot();
        return in.fail("an item slot holds the count " + std::to_string(count));
    }
    return true;
}

amb::StreamReader& operator>>(amb::StreamReader& in, ItemSlot& slot)
{
    StoredReader checked(in);
    // The result is dropped here; readItemSlot is the call that reports faults.
    readItemSlot(checked, slot);
    return in;
}
