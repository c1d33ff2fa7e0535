// The damage of one hit: ten components (four physical, six elemental),
// three further values carried along, and the alterations the hit may
// inflict. Weapons, bullets, monster attacks and spell bullets hold one.
#pragma once

#include "assets_api/alterationId.h"

#include <array>
#include <cstdint>
#include <vector>

namespace amb {
class StreamData;
class StreamReader;
class StringTreeLayerIterator;
} // namespace amb

// One alteration a hit may inflict.
struct DamageEffect {
    // Probability 0 to 1 that the effect is inflicted.
    float chance = 0;
    AlterationId alteration = 0;
    // As written minus 1: -1 (written 0) takes the attacking monster's level.
    std::int16_t level = 0;
    // Seconds.
    float duration = 0;
};

// Component order 0 to 9: stabbing, blunt, cutting, explosive (physical),
// fire, ice, rock, thunder, light, shadow (elemental).
class DamageRecord {
public:
    std::array<float, 4> physical{};
    std::array<float, 6> elemental{};
    // Read after the ten components; the first two are an attack's knock-back.
    std::array<float, 3> further{};
    std::vector<DamageEffect> effects;

    DamageRecord() = default;
    DamageRecord(float stabbing, float blunt, float cutting, float explosive);
    DamageRecord(float fire, float ice, float rock, float thunder, float light, float shadow);
    DamageRecord(float stabbing, float blunt, float cutting, float explosive, float fire, float ice, float rock,
        float thunder, float light, float shadow);

    // The ten components times factor; further values and effects copied.
    DamageRecord scaled(float factor) const;
    void setPhysical(float stabbing, float blunt, float cutting, float explosive);
    void setElemental(float fire, float ice, float rock, float thunder, float light, float shadow);

    // Elemental components first, then physical, added to a running integer
    // truncated toward zero after every addition (0.6 + 0.6 gives 0).
    std::int32_t total() const;
    bool hasNoElemental() const;
    bool hasNoPhysical() const;
};

// Stream form: the ten components then the three further values, 13 f32;
// the effects are neither written nor read.
amb::StreamData& operator<<(amb::StreamData& out, const DamageRecord& damage);
amb::StreamReader& operator>>(amb::StreamReader& in, DamageRecord& damage);

// Definition form: 13 numbers, then a list of effects (required) whose
// entries are appended to the record's.
amb::StringTreeLayerIterator& operator>>(amb::StringTreeLayerIterator& it, DamageRecord& damage);
// Chance, alteration name, level (as written), duration in seconds.
amb::StringTreeLayerIterator& operator>>(amb::StringTreeLayerIterator& it, DamageEffect& effect);
