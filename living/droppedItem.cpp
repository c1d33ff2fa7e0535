// Dropped items: their mask by item kind, the way out of a solid place, physics and world icon.
#include "living/droppedItem.h"

#include "assets_api/dropDefinition.h"
#include "assets_api/edibleDefinition.h"
#include "assets_api/staticContainer.h"
#include "collision/rect.h"
#include "core/random.h"
#include "common/objectType.h"
#include "sprite/sprites.h"

#include <cmath>

namespace {

// The constructor keeps a pointer to one of these masks, so they must outlive every dropped item.
const amb::Rect defaultMask(0, 0, 24, 24);
const amb::Rect smallMask(0, 0, 12, 12);
const amb::Rect smallEdibleMask(6, 6, 18, 18);

constexpr float gravity = 0.15f;
constexpr float friction = 0.05f;
constexpr float groundFrictionFactor = 4.0f;
// attract reports a pick-up once the item is this many pixels or fewer from the point.
constexpr float pickUpDistance = 32.0f;

// Right, up, left, down, then the diagonals.
constexpr int directions[8][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};

// Linear from 2 down to -2: a draw of 0 gives 2 and a draw of 32767 gives -2.
float randomUnitSpeed() { return 2.0f - 4.0f * static_cast<float>(amb::rand()) / 32767.0f; }

} // namespace

DropVelocity randomDropVelocity()
{
    DropVelocity v;
    // Drawn before vx; swapping these lines would change which draw each axis gets.
    v.vy = randomUnitSpeed();
    v.vx = randomUnitSpeed();
    return v;
}

float attractToward(float& x, float& y, float& vx, float& vy, float px, float py, float strength, float radius)
{
    const float dx = px - x, dy = py - y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Distance 0 returns early, since k would divide by zero.
    if (d > radius || d == 0.0f)
        return -1.0f;
    // k * d is strength / 4 at any distance, so the pull's speed does not depend on distance:
    // strength 8 gives 2, and 90% of it (1.8) joins 10% of the old velocity.
    const float k = strength / (4.0f * d);
    vx = 0.1f * vx + 0.9f * k * dx;
    vy = 0.1f * vy + 0.9f * k * dy;
    return d;
}

const amb::Rect& DroppedItem::maskFor(AssetId id)
{
    // Blocks always use the small mask; drop and edible ids not found in their containers fall
    // back to the default.
    if (id.category == AssetCategory::Block)
        return smallMask;
    if (id.category == AssetCategory::Drop) {
        const DropDefinition* drop = StaticContainer<DropDefinition>::find(id.index);
        return drop && drop->smallMask ? smallMask : defaultMask;
    }
    if (id.category == AssetCategory::Edible) {
        const EdibleDefinition* edible = StaticContainer<EdibleDefinition>::find(id.index);
        return edible && edible->smallMask ? smallEdibleMask : defaultMask;
    }
    return defaultMask;
}

DroppedItem::DroppedItem(float x, float y, const ItemSlot& item, float vx, float vy)
    : terra::DynamicObject(x, y, ObjectType::DroppedItem, &maskFor(item.id())), ItemSlot(item)
{
    this->vx = vx;
    this->vy = vy;
    // Runs after the velocity is set, since a successful move replaces it.
    leaveSolidPlace();
}

DroppedItem::DroppedItem(float x, float y, std::uint16_t category, std::uint16_t index, float vx, float vy)
    : DroppedItem(x, y, ItemSlot(AssetId(category, index), 1), vx, vy)
{
}

DroppedItem::DroppedItem(float x, float y, std::uint16_t category, std::uint16_t index)
    : DroppedItem(x, y, ItemSlot(AssetId(category, index), 1), randomDropVelocity())
{
}

void DroppedItem::leaveSolidPlace()
{
    if (tileFree(position.x, position.y))
        return;
    // Rings from 4 to 48 pixels out in steps of 4, eight directions each in the listed order,
    // first free spot wins: free only 8 pixels above gives y - 8 and velocity (0, -2). With no
    // free spot, position and velocity stay as given.
    for (int d = 4; d <= 48; d += 4) {
        for (const auto& dir : directions) {
            const float nx = position.x + static_cast<float>(d * dir[0]);
            const float ny = position.y + static_cast<float>(d * dir[1]);
            if (tileFree(nx, ny)) {
                position.x = nx;
                position.y = ny;
                vx = 2.0f * static_cast<float>(dir[0]);
                vy = 2.0f * static_cast<float>(dir[1]);
                return;
            }
        }
    }
}

bool DroppedItem::attract(float px, float py, float strength, float radius)
{
    const float d = attractToward(position.x, position.y, vx, vy, px, py, strength, radius);
    // A point beyond radius returns -1 and never counts as a pick-up.
    return d >= 0.0f && d <= pickUpDistance;
}

void DroppedItem::step(float dt)
{
    stepPhysics(dt, gravity, 0, 0, friction, 0, groundFrictionFactor, false);
    if (contactUp)
        vy = 0;
}

void DroppedItem::draw() const
{
    amb::metatextureUse("icons");
    const int icon = itemIcon(item().id(), true);
    // A negative icon means there is none, and nothing is drawn.
    if (icon >= 0)
        amb::drawSprite(icon, 0, position.x, position.y);
}

// Free places are judged by the tile test alone.
bool DroppedItem::placeFree(float x, float y) const { return tileFree(x, y); }
