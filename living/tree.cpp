// Trees: growth at construction, the shake, the fall and its crash test along the trunk, the
// drawing of the rotated segments, and the wood left behind.
#include "living/tree.h"

#include "common/gameWide.h"
#include "common/gameSoundBank.h"
#include "assets_api/assetRegistry.h"
#include "core/random.h"
#include "core/truncation.h"
#include "common/objectType.h"
#include "living/droppedItem.h"
#include "math/mathFunctions.h"
#include "scene/instanceCreate.h"
#include "sprite/sprites.h"
#include "terra/world.h"

#include <algorithm>
#include <cmath>

namespace {

// 2π: m_phase is a sine argument in radians and wraps back to 0 here.
constexpr float fullTurn = 6.2831855f;
// The amplitude of the sway, in degrees, added to the lean in both trunkDirection and draw.
constexpr float swayDegrees = 0.7f;
constexpr float segment = 16.f;
// Front ids above this stop a falling trunk.
constexpr std::uint16_t lastPassableId = 4;

} // namespace

TreePlain::TreePlain(float x, float y, int minLength, int maxLength, int rootOffset)
    : amb::Object(x, y, ObjectType::TreePlain, nullptr), m_rootOffset(static_cast<std::uint8_t>(rootOffset))
{
    // min + rand() % (max - min) never reaches max itself: 3 and 6 give 3, 4 or 5. The difference
    // is taken in 64 bits, so two far-apart ints cannot overflow it.
    std::int64_t length = minLength;
    if (minLength != maxLength)
        length += amb::rand() % (static_cast<std::int64_t>(maxLength) - minLength);
    length = std::clamp<std::int64_t>(length, 0, maxTrunkLength);
    // There is one variant for the root, one for each trunk segment and one for the crown. Each
    // random byte picks that part's sprite image.
    m_variants.resize(static_cast<std::size_t>(length) + 2);
    for (std::uint8_t& variant : m_variants)
        variant = static_cast<std::uint8_t>(amb::rand() & 0xFF);
    // The hit points equal the trunk length. A tree of length 0 starts at 0, which step reads as
    // felled, so it falls without being chopped.
    m_hitPoints = static_cast<std::int32_t>(length);
    // The mask reaches from the crown's top down to the root's bottom: x from 0 to 16, and y from
    // -16 × (length + 1) to 16.
    m_rect = amb::Rect(0.f, -segment * static_cast<float>(length + 1), segment, segment);
    mask = &m_rect;
    // Front id 3 marks the root tile. digTile refuses to dig a block while the tile above it holds
    // this id.
    if (terra::World* world = terra::World::instance)
        world->tileAt(rootColumn(), rootRow()).frontId = 3;
}

TreePlain::~TreePlain()
{
    terra::World* world = terra::World::instance;
    // Only the tree's own marker is taken back: a tile rebuilt since keeps its block.
    if (world && world->tileAt(rootColumn(), rootRow()).frontId == 3)
        world->tileAt(rootColumn(), rootRow()).frontId = 0;
    // When destroy effects are suppressed, only the marker is freed and no wood is dropped.
    if (destroyEffectsSuppressed())
        return;
    const amb::Vec2 d = trunkDirection();
    const std::uint16_t wood = assetIdFromName("hv_drop_wood").index;
    // The drops start one segment out along the current trunk direction and step one segment at a
    // time. The loop runs from index 1, so a trunk of length n leaves n + 1 wood.
    float px = static_cast<float>(amb::truncToInt(position.x + 15.f + segment * d.x) - 4);
    float py = static_cast<float>(amb::truncToInt(position.y + 16.f + segment * d.y) - 12);
    for (std::size_t i = 1; i < m_variants.size(); ++i) {
        amb::instanceCreate<DroppedItem>(px, py, static_cast<std::uint16_t>(AssetCategory::Drop), wood);
        px += segment * d.x;
        py += segment * d.y;
    }
}

int TreePlain::rootColumn() const { return amb::truncToInt(position.x / 16.f); }
int TreePlain::rootRow() const { return amb::truncToInt(position.y / 16.f - static_cast<float>(m_rootOffset)); }

amb::Vec2 TreePlain::trunkDirection() const
{
    // The direction is 90 degrees plus the lean and the sway. Felling lowers the lean toward -90,
    // so the direction turns from 90 degrees toward 0.
    const float a = swayDegrees * std::sin(m_phase) + m_lean + 90.f;
    return {amb::lendirx(a), amb::lendiry(a)};
}

void TreePlain::hit(int damage)
{
    // A felled tree's hit points are held at 0, so further hits do nothing.
    if (m_hitPoints <= 0)
        return;
    m_hitPoints -= damage;
    if (m_hitPoints > 0) {
        // step advances the phase only while it is non-zero, so 0.1 starts a shake. A hit during a
        // shake restarts it.
        m_phase = 0.1f;
        return;
    }
    // Clamping keeps later hits out. Zeroing the phase starts the fall at zero angular speed,
    // because the lean changes by phase squared.
    m_hitPoints = 0;
    m_phase = 0;
    GameSoundBank::instance().playAt(GameSoundBank::TreeFall, position.x, position.y);
}

bool TreePlain::trunkMeetsSolid() const
{
    const terra::World* world = terra::World::instance;
    if (!world)
        return false;
    const amb::Vec2 d = trunkDirection();
    // The walk starts one segment out from the base and takes two 8-pixel steps per remaining
    // segment. A trunk of length n is tested at 2(n + 1) points.
    int px = amb::truncToInt(position.x + 15.f + segment * d.x);
    int py = amb::truncToInt(position.y + 16.f + segment * d.y);
    // Two half-segment steps per segment, each tested.
    for (std::size_t i = 1; i < m_variants.size(); ++i)
        for (int half = 0; half < 2; ++half) {
            px = amb::truncToInt(static_cast<float>(px) + 8.f * d.x);
            py = amb::truncToInt(static_cast<float>(py) + 8.f * d.y);
            if (world->tileAt(px / 16, py / 16).frontId > lastPassableId)
                return true;
        }
    return false;
}

void TreePlain::crash()
{
    GameSoundBank::instance().playAt(GameSoundBank::TreeCrash, position.x, position.y);
    instanceDestroy();
}

void TreePlain::step(float dt)
{
    if (m_hitPoints > 0) {
        if (m_phase != 0) {
            m_phase += 0.3f * dt;
            if (m_phase >= fullTurn)
                m_phase = 0;
        }
        return;
    }
    // The phase is still 0 on the first step after felling, so the crash test starts one step into
    // the fall.
    if (m_phase != 0 && trunkMeetsSolid()) {
        crash();
        return;
    }
    if (m_lean > -90.f) {
        // While falling, the phase acts as an angular speed that grows 0.015 per unit of dt. After
        // 10 units it is 0.15, so the lean drops about 0.0225 degrees per unit, and faster after
        // that.
        m_lean -= m_phase * m_phase * dt;
        m_phase += 0.015f * dt;
        return;
    }
    // Lying flat: one more sway turn, then it breaks up anyway.
    m_phase += 0.3f * dt;
    // At 0.3 per unit of dt the last sway turn takes about 21 units.
    if (m_phase >= fullTurn) {
        m_phase = 0;
        crash();
    }
}

void TreePlain::draw() const
{
    amb::metatextureUse("tree_plain");
    // This is the same angle trunkDirection uses, without its 90 degrees, so the sprites turn with
    // the trunk line.
    const float angle = swayDegrees * std::sin(m_phase) + m_lean;
    const amb::Vec2 d = trunkDirection();
    const float gx = position.x + 8.f;
    const float gy = position.y + 16.f;
    // A tree with a root offset shows trunk frame 0 as its base instead of a root sprite.
    if (m_rootOffset != 0)
        amb::drawSpriteRotated("trunk", 0, gx, gy, angle);
    else
        amb::drawSpriteRotated("root", m_variants.front(), gx, gy, angle);
    // The last variant is the crown. The inner ones are trunk segments placed 16 pixels apart
    // along the trunk direction.
    const std::size_t last = m_variants.size() - 1;
    for (std::size_t i = 1; i < last; ++i) {
        const float along = segment * static_cast<float>(i);
        amb::drawSpriteRotated("trunk", m_variants[i], gx + along * d.x, gy + along * d.y, angle);
    }
    const float along = segment * static_cast<float>(last);
    amb::drawSpriteRotated("crown", m_variants.back(), gx + along * d.x, gy + along * d.y, angle);
}
