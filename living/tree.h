// A tree of the plains: a root, a trunk of 16-pixel segments and a crown. Chopping shakes it; at
// no hit points left it falls to the right, crashes and leaves one wood per segment.
#pragma once

#include "collision/rect.h"
#include "math/vec2.h"
#include "scene/object.h"

#include <cstdint>
#include <vector>

class TreePlain : public amb::Object {
public:
    // Trunks longer than this are cut to it: a bad length from a world file must not allocate
    // without bound.
    static constexpr int maxTrunkLength = 1024;

    // Length min, or min + rand() % (max - min); then one rand() per variant (length + 2). Reserves
    // its root tile. Safe on the loading thread: it touches tiles and the random stream only.
    TreePlain(float x, float y, int minLength, int maxLength, int rootOffset);
    // Frees the root tile and leaves the wood; at shut-down only the tile is freed.
    ~TreePlain() override;

    int trunkLength() const { return static_cast<int>(m_variants.size()) - 2; }
    // Chopping: a shake, or the fall once the hit points are gone. A felled tree ignores it.
    void hit(int damage);

    void step(float dt) override;
    void draw() const override;

    const std::vector<std::uint8_t>& variants() const { return m_variants; }
    int rootOffset() const { return m_rootOffset; }
    std::int32_t hitPoints() const { return m_hitPoints; }
    float lean() const { return m_lean; }
    float phase() const { return m_phase; }
    // The unit vector along the trunk, from the root toward the crown (sway included).
    amb::Vec2 trunkDirection() const;
    // The tile the tree reserves.
    int rootColumn() const;
    int rootRow() const;

private:
    // The trunk line meets a tile with a solid front (id above 4).
    bool trunkMeetsSolid() const;
    void crash();

    amb::Rect m_rect;
    std::vector<std::uint8_t> m_variants;
    std::uint8_t m_rootOffset;
    float m_lean = 0;
    float m_phase = 0;
    std::int32_t m_hitPoints;
};
