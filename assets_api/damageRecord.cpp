// Damage arithmetic and the stream and definition forms of damages.
#include "assets_api/damageRecord.h"

#include "assets_api/treeReaders.h"
#include "core/truncation.h"
#include "stream/streamData.h"

#include <string>

DamageRecord::DamageRecord(float stabbing, float blunt, float cutting, float explosive)
{
    // The elemental and further values stay zero from their member initialisers.
    setPhysical(stabbing, blunt, cutting, explosive);
}

DamageRecord::DamageRecord(float fire, float ice, float rock, float thunder, float light, float shadow)
{
    // The physical values stay zero here.
    setElemental(fire, ice, rock, thunder, light, shadow);
}

DamageRecord::DamageRecord(float stabbing, float blunt, float cutting, float explosive, float fire, float ice,
    float rock, float thunder, float light, float shadow)
{
    setPhysical(stabbing, blunt, cutting, explosive);
    setElemental(fire, ice, rock, thunder, light, shadow);
}

DamageRecord DamageRecord::scaled(float factor) const
{
    // Only the ten components are multiplied: stabbing 10 with factor 0.5 gives 5, while the
    // knock-back in further is copied unchanged.
    DamageRecord out(*this);
    for (float& v : out.physical)
        v *= factor;
    for (float& v : out.elemental)
        v *= factor;
    return out;
}

void DamageRecord::setPhysical(float stabbing, float blunt, float cutting, float explosive)
{
    physical = {stabbing, blunt, cutting, explosive};
}

void DamageRecord::setElemental(float fire, float ice, float rock, float thunder, float light, float shadow)
{
    elemental = {fire, ice, rock, thunder, light, shadow};
}

std::int32_t DamageRecord::total() const
{
    std::int32_t sum = 0;
    // The sum is formed in float, as int + float is.
    for (float v : elemental)
        sum = amb::truncToInt(static_cast<float>(sum) + v);
    for (float v : physical)
        sum = amb::truncToInt(static_cast<float>(sum) + v);
    return sum;
}

bool DamageRecord::hasNoElemental() const
{
    // The comparison is exact, so any nonzero value, however small, counts.
    for (float v : elemental)
        if (v != 0)
            return false;
    return true;
}

bool DamageRecord::hasNoPhysical() const
{
    for (float v : physical)
        if (v != 0)
            return false;
    return true;
}

amb::StreamData& operator<<(amb::StreamData& out, const DamageRecord& damage)
{
    // The order is physical, elemental, then further: 13 floats in a fixed order that the stream
    // reader repeats.
    for (float v : damage.physical)
        out << v;
    for (float v : damage.elemental)
        out << v;
    for (float v : damage.further)
        out << v;
    return out;
}

amb::StreamReader& operator>>(amb::StreamReader& in, DamageRecord& damage)
{
    // Values are stored into the record as they are read, unlike in the definition reader below.
    for (float& v : damage.physical)
        in >> v;
    for (float& v : damage.elemental)
        in >> v;
    for (float& v : damage.further)
        in >> v;
    return in;
}

amb::StringTreeLayerIterator& operator>>(amb::StringTreeLayerIterator& it, DamageRecord& damage)
{
    // Read whole before storing: a definition cut short leaves the record as it was.
    DamageRecord read;
    for (float& v : read.physical)
        it >> v;
    for (float& v : read.elemental)
        it >> v;
    for (float& v : read.further)
        it >> v;
    it >> read.effects;
    damage.physical = read.physical;
    damage.elemental = read.elemental;
    damage.further = read.further;
    // Existing effects are kept and the new ones are added after them, while the number arrays are
    // replaced.
    damage.effects.insert(damage.effects.end(), read.effects.begin(), read.effects.end());
    return it;
}

amb::StringTreeLayerIterator& operator>>(amb::StringTreeLayerIterator& it, DamageEffect& effect)
{
    DamageEffect read;
    std::string alteration;
    int level = 0;
    // The effect is read into a local so that it is assigned whole at the end.
    it >> read.chance >> alteration >> level >> read.duration;
    read.alteration = alterationIdByName(alteration);
    // Formed in 64 bits: a written level of INT_MIN must not overflow.
    read.level = static_cast<std::int16_t>(static_cast<std::int64_t>(level) - 1);
    effect = read;
    return it;
}
