// The spells a spell item casts: a pattern of magic bullets (SpellBullet) or a timed alteration on
// the caster (SpellSuffixEffect), with their stamina cost and their stream forms.
#pragma once

#include "assets_api/alterationId.h"
#include "assets_api/damageRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace amb {
class StreamData;
}
class StoredReader;
class AliveObject;
class SpellList;

class Spell {
public:
    // Kind tags of the stream form.
    static constexpr std::int32_t suffixEffectTag = 0;
    static constexpr std::int32_t bulletTag = 1;

    virtual ~Spell() = default;
    // Pays the cost from the caster's stamina; false (nothing paid) when it cannot.
    virtual bool cast(const std::shared_ptr<SpellList>& list, AliveObject& caster);
    // Stamina paid before the spell is cast.
    virtual float cost() const { return 0; }
    // The kind tag, then the body.
    virtual void write(amb::StreamData& out) const = 0;
    // The body only (the list reader has read the tag); false on a fault.
    virtual bool read(StoredReader& in) = 0;
};

class SpellBullet : public Spell {
public:
    enum Motion : std::int32_t { Directional = 0, DirectionalExt = 1, Gravity = 2, Bounce = 3 };
    enum Pattern : std::int32_t { Single = 0, Radial = 1, Fan = 2 };

    DamageRecord damage;
    float life = 0; // frame units
    float size = 1.0f;
    bool pierce = false;
    std::int32_t motionType = Directional;
    std::int32_t patternKind = Single;
    // The angle first; every cast puts the caster's aim there.
    std::vector<float> motionParameters;
    // Speed, then the shot count (radial and fan), then the arc in degrees (fan).
    std::vector<float> patternParameters;
    // Carried with the spell and used by nothing else.
    std::array<std::int32_t, 2> reserved{-1, -1};

    // Pays the cost, aims parameter 0 at the caster's aim, then fires the burst of magic bullets; a
    // motion or pattern list too short for its kind is not cast (nothing paid).
    bool cast(const std::shared_ptr<SpellList>& list, AliveObject& caster) override;
    float cost() const override;
    void write(amb::StreamData& out) const override;
    bool read(StoredReader& in) override;
    // Brings every figure the spell editor sets back into the editor's range (fire is the only
    // damage it gives); says what was changed, one line per figure.
    std::vector<std::string> keepInEditorRanges();
};

class SpellSuffixEffect : public Spell {
public:
    SpellSuffixEffect() = default;
    SpellSuffixEffect(AlterationId id, std::int32_t level, float duration)
        : alteration(id), level(level), duration(duration)
    {
    }

    AlterationId alteration = 0;
    std::int32_t level = 0; // 0 to 6
    float duration = 0;     // frame units

    // Pays the cost, then gives the caster the timed alteration; a record outside the alteration
    // table is not cast.
    bool cast(const std::shared_ptr<SpellList>& list, AliveObject& caster) override;
    void write(amb::StreamData& out) const override;
    bool read(StoredReader& in) override;
};
