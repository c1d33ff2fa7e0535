// Stamina cost and stream forms of the two spell kinds.
#include "magic/spell.h"

#include "assets_api/storedReader.h"
#include "living/aliveObject.h"
#include "magic/spellRanges.h"
#include "stream/streamData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// This is the highest level read accepts for a suffix effect. Any level above it is rejected as a
// fault.
constexpr std::int32_t maxAlterationLevel = 6;
// Bytes of the smallest float list: its count.
constexpr std::uint64_t floatBytes = 4;

// With %g, a figure prints in its shortest form, so 3.5 prints as "3.5" and 400 as "400". Only the
// range messages of keepInEditorRanges use it.
std::string shortNumber(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// A list shorter than the index reads as 0. For example, a single pattern with an empty list costs
// as if its speed were 0, which g then raises to its floor of 1.
float parameter(const std::vector<float>& values, std::size_t i) { return i < values.size() ? values[i] : 0.0f; }

void writeFloats(amb::StreamData& out, const std::vector<float>& values)
{
    // The u32 count comes first, then each float. readFloats reads back this same form.
    out << static_cast<std::uint32_t>(values.size());
    for (float v : values)
        out << v;
}

bool readFloats(StoredReader& in, std::vector<float>& values, const char* what)
{
    std::uint32_t n = 0;
    if (!in.readCount(n, floatBytes, what))
        return false;
    values.assign(n, 0.0f);
    // The loop does not check each read. The result comes from in.ok() once all of them are done.
    for (float& v : values)
        in.read(v, what);
    return in.ok();
}

} // namespace

float SpellBullet::cost() const
{
    const float speed = parameter(patternParameters, 0);
    const float shots = parameter(patternParameters, 1);
    const float arc = parameter(patternParameters, 2);

    // m grows with the shot count. A fan of 8 shots over 180 degrees gives 1 + 8/8 = 2, and
    // narrowing the arc shrinks the divisor: an arc of 1 gives 8 - 179*5/180, about 3.03.
    float m = 1.0f;
    if (patternKind == Fan)
        m = 1.0f + shots / (8.0f - (180.0f - arc) * 5.0f / 180.0f);
    else if (patternKind == Radial)
        m = 1.0f + shots / 10.0f;

    float elemental = 0;
    for (float v : damage.elemental)
        elemental += v;
    // A negative sum has no real power: the factor then stays at its floor.
    const float e = std::max(1.0f, static_cast<float>(std::pow(elemental, 1.95)) * 0.0375f);
    // l runs from 1 at life 40 to 4 at life 400, and h runs from 1 at size 1 to 3.2 at size 3.5.
    const float l = (life - 40.0f) / 360.0f * 3.0f + 1.0f;
    const float g = std::max(1.0f, speed * 0.25f);
    const float h = (size - 1.0f) / 2.5f * 2.2f + 1.0f;
    float q = 1.0f;
    // Piercing costs a flat 1.5 below size 1.4, then grows with size: at size 3.5 it is (1 +
    // 2.1*0.25)*1.5, about 2.29.
    if (pierce)
        q = size < 1.4f ? 1.5f : (1.0f + (size - 1.4f) * 0.25f) * 1.5f;
    const float k = motionType == Bounce ? 1.3f : 1.0f;
    // Whatever the figures, the cost is never below 1.
    return std::max(1.0f, k * (m * (l * g * q * h * e)));
}

void SpellBullet::write(amb::StreamData& out) const
{
    // The field order here must match read. pierce is stored as an int32, 0 or 1, and any non-zero
    // value reads back as true.
    out << bulletTag << damage << life << size << static_cast<std::int32_t>(pierce ? 1 : 0) << motionType
        << patternKind;
    writeFloats(out, motionParameters);
    writeFloats(out, patternParameters);
    out << reserved[0] << reserved[1];
}

bool SpellBullet::read(StoredReader& in)
{
    // The damage record is 13 floats; its reader takes them all or none.
    if (!in.need(13 * 4, "a spell bullet's damage"))
        return false;
    in.stream() >> damage;
    std::int32_t piercing = 0;
    in.read(life, "a spell bullet");
    in.read(size, "a spell bullet");
    in.read(piercing, "a spell bullet");
    in.read(motionType, "a spell bullet");
    in.read(patternKind, "a spell bullet");
    if (!in.ok())
        return false;
    pierce = piercing != 0;
    // Both kinds are checked only once the reads have succeeded, so a short stream fails on the
    // read and not with a kind message.
    if (motionType < Directional || motionType > Bounce)
        return in.fail("a spell bullet has the unknown motion " + std::to_string(motionType));
    if (patternKind < Single || patternKind > Fan)
        return in.fail("a spell bullet has the unknown pattern " + std::to_string(patternKind));
    if (!readFloats(in, motionParameters, "a spell bullet's motion") ||
        !readFloats(in, patternParameters, "a spell bullet's pattern"))
        return false;
    in.read(reserved[0], "a spell bullet");
    in.read(reserved[1], "a spell bullet");
    return in.ok();
}

std::vector<std::string> SpellBullet::keepInEditorRanges()
{
    namespace r = spellRanges;
    std::vector<std::string> changed;
    // NaN is below every range.
    const auto keep = [&changed](float& v, SpellFigureRange range, const std::string& what) {
        // A figure outside its range is moved to the nearest end. For example, life 500 in the
        // range 40 to 400 becomes 400, with the line "the life 500 is outside 40 to 400; 400 is
        // used".
        const float kept = !(v >= range.min) ? range.min : !(v <= range.max) ? range.max : v;
        // A figure already in its range adds no line to the result.
        if (kept == v)
            return;
        changed.push_back(what + " " + shortNumber(v) + " is outside " + shortNumber(range.min) + " to " +
            shortNumber(range.max) + "; " + shortNumber(kept) + " is used");
        v = kept;
    };
    static const char* const components[] = {
        "stabbing", "blunt", "cutting", "explosive", "fire", "ice", "rock", "thunder", "light", "shadow"};
    // Physical entry i is named by components[i]; elemental entry i further down takes
    // components[4 + i].
    for (std::size_t i = 0; i < damage.physical.size(); ++i)
        keep(damage.physical[i], {0, 0}, std::string("the ") + components[i] + " damage");
    // Fire is held to the power range of 1 to 50, and every other damage entry to exactly 0.
    keep(damage.elemental[0], r::power, "the fire damage");
    for (std::size_t i = 1; i < damage.elemental.size(); ++i)
        keep(damage.elemental[i], {0, 0}, std::string("the ") + components[4 + i] + " damage");
    static const char* const further[] = {"the knock-back x", "the knock-back y", "the third damage value"};
    for (std::size_t i = 0; i < damage.further.size(); ++i)
        keep(damage.further[i], {0, 0}, further[i]);
    keep(life, r::life, "the life");
    keep(size, r::size, "the size");

    std::vector<std::pair<SpellFigureRange, const char*>> pattern{{r::speed, "the speed"}};
    if (patternKind == Fan)
        pattern.insert(pattern.end(), {{r::fanShots, "the fan's shot count"}, {r::fanArc, "the fan's arc"}});
    else if (patternKind == Radial)
        pattern.push_back({r::radialShots, "the radial shot count"});
    // The bound is the shorter of the two lists, so a short list is never lengthened and entries
    // past the known ones are left as they are.
    for (std::size_t i = 0; i < pattern.size() && i < patternParameters.size(); ++i)
        keep(patternParameters[i], pattern[i].first, pattern[i].second);

    // Motion parameter 0 is the angle, which every cast replaces.
    std::vector<std::pair<SpellFigureRange, const char*>> motion;
    if (motionType == DirectionalExt)
        motion = {{r::directionIncrement, "the direction increment"}, {r::directionWiggle, "the direction wiggle"},
            {r::speedIncrement, "the speed increment"}, {r::speedWiggle, "the speed wiggle"}};
    else if (motionType == Gravity)
        motion = {{r::gravity, "the gravity"}};
    else if (motionType == Bounce)
        motion = {{r::minimumVx, "the minimum vx"}, {r::minimumVy, "the minimum vy"}};
    // Range i applies to motion parameter i + 1, because index 0 holds the angle.
    for (std::size_t i = 0; i < motion.size() && i + 1 < motionParameters.size(); ++i)
        keep(motionParameters[i + 1], motion[i].first, motion[i].second);
    return changed;
}

void SpellSuffixEffect::write(amb::StreamData& out) const
{
    // The tag comes first, then the alteration id as an int32, the level and the duration, in the
    // order read takes them.
    out << suffixEffectTag << static_cast<std::int32_t>(alteration) << level << duration;
}

bool SpellSuffixEffect::read(StoredReader& in)
{
    std::int32_t id = 0;
    if (!in.read(id, "a suffix effect") || !in.read(level, "a suffix effect") || !in.read(duration, "a suffix effect"))
        return false;
    // The id is not checked here. cast checks it against the alteration table before it does
    // anything.
    alteration = static_cast<AlterationId>(id);
    // The level indexes the alteration's tables.
    if (level < 0 || level > maxAlterationLevel)
        return in.fail("a suffix effect has the level " + std::to_string(level));
    // The duration is not checked.
    return true;
}

// SpellSuffixEffect does not override cost, so its casts pass 0 here.
bool Spell::cast(const std::shared_ptr<SpellList>&, AliveObject& caster) { return caster.useStamina(cost()); }

bool SpellSuffixEffect::cast(const std::shared_ptr<SpellList>& list, AliveObject& caster)
{
    // A level past a byte would wrap into the table: it names no alteration.
    if (level < 0 || level > 255 || !alterationInTable(alteration, level))
        return false;
    // The table check comes first, so a record that names no alteration costs the caster nothing.
    if (!Spell::cast(list, caster))
        return false;
    // The narrowing cast keeps the level's value, because levels above 255 were already turned
    // away.
    caster.add(Alteration(alteration, static_cast<std::uint8_t>(level), duration));
    return true;
}
