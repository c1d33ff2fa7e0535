// The ground wave's walk over the tiles.
#include "magic/spikeSpell.h"

#include "core/truncation.h"
#include "common/objectType.h"
#include "magic/groundMagma.h"
#include "terra/world.h"

#include <algorithm>
#include <climits>

namespace {

// A front block the wave stands on or is stopped by (air, one-way platforms and the reserved ids
// below 5 are not).
bool solid(int column, int row)
{
    const terra::World* world = terra::World::instance;
    return world != nullptr && world->tileAt(column, row).frontId > 4;
}

} // namespace

SpikeSpellDirectionnal::SpikeSpellDirectionnal(
    std::unique_ptr<SpikeGenerator> generator, float x, float y, float period, int count, int every, int direction)
    : amb::Object(x, y, ObjectType::SpikeSpellDirectionnal, nullptr), m_generator(std::move(generator)),
      m_column(amb::truncToInt(x / 16)), m_row(amb::truncToInt(y / 16)),
      // A spacing below 1 would divide by zero; it raises on every tile instead.
      m_remaining(static_cast<int>(
          std::clamp(static_cast<long long>(count) * std::max(every, 1), 0LL, static_cast<long long>(INT_MAX)))),
      m_period(period), m_every(std::max(every, 1)), m_direction(direction)
{
}

SpikeSpellDirectionnal::~SpikeSpellDirectionnal() = default;

bool SpikeSpellDirectionnal::walk()
{
    if (solid(m_column, m_row)) {
        if (solid(m_column, m_row - 1)) {
            if (solid(m_column, m_row - 2))
                return false;
            --m_row;
        }
    } else {
        if (!solid(m_column, m_row + 1))
            return false;
        ++m_row;
    }
    return true;
}

void SpikeSpellDirectionnal::step(float dt)
{
    m_timer += dt;
    if (m_timer < m_period) {
        if (m_remaining <= 0)
            instanceDestroy();
        return;
    }
    m_timer = 0;
    // A wave of no raises takes no step, even with no period to wait.
    if (m_remaining <= 0) {
        instanceDestroy();
        return;
    }
    if (walk()) {
        if (m_remaining % m_every == 0 && m_generator)
            m_generator->spawnAtTile(m_column, m_row, terra::World::instance->tileAt(m_column, m_row).frontShape);
        --m_remaining;
    } else {
        m_remaining = 0;
    }
    m_column += m_direction != 0 ? 1 : -1;
    if (m_remaining <= 0) {
        instanceDestroy();
        return;
    }
}
