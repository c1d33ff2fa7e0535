// Collision grid: cell ranges with truncation toward zero, clamped to the
// grid; searches scan columns, then rows, then each cell's list.
#include "collision/collisionGrid.h"

#include "collision/entity2d.h"
#include "core/truncation.h"

#include <GL/gl.h>

#include <algorithm>

namespace amb {

// Negative counts become 0. If either count is 0 both become 0, so the grid has no cells at all;
// inserts then file and count the entity but list it in no cell.
CollisionGrid::CollisionGrid(int cellWidth, int cellHeight, int columns, int rows)
    : m_columns(std::max(columns, 0)), m_rows(std::max(rows, 0)), m_cellWidth(cellWidth), m_cellHeight(cellHeight)
{
    if (m_columns == 0 || m_rows == 0)
        m_columns = m_rows = 0;
    m_cells.resize(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows));
}

CollisionGrid::~CollisionGrid() = default;

// m_filed is emptied too, so after a clear every remove answers false and m_count keeps its old
// value.
void CollisionGrid::clear()
{
    for (auto& c : m_cells)
        c.reset();
    m_filed.clear();
}

// Truncation goes toward zero, then the low end is clamped to 0 and the high end to the last cell.
// For example, with 32-wide cells, x1 = -40 gives -1, clamped to 0, and x2 = 70 gives 2. A box
// wholly off one side can leave c1 > c2 (or r1 > r2), and then no cell is visited.
CollisionGrid::Range CollisionGrid::cellRange(float x1, float y1, float x2, float y2) const
{
    const float w = static_cast<float>(m_cellWidth), h = static_cast<float>(m_cellHeight);
    Range r{truncToInt(x1 / w), truncToInt(y1 / h), truncToInt(x2 / w), truncToInt(y2 / h)};
    r.c1 = std::max(r.c1, 0);
    r.r1 = std::max(r.r1, 0);
    if (r.c2 >= m_columns)
        r.c2 = m_columns - 1;
    if (r.r2 >= m_rows)
        r.r2 = m_rows - 1;
    return r;
}

template <class F> void CollisionGrid::scan(const Range& range, F&& f) const
{
    // Columns form the outer loop. A true return from f ends the whole scan, not just the current
    // cell.
    for (int c = range.c1; c <= range.c2; ++c)
        for (int r = range.r1; r <= range.r2; ++r)
            if (const Cell* list = cell(c, r))
                for (const Entity2d* o : *list)
                    if (f(o))
                        return;
}

void CollisionGrid::insert(const Entity2d* e)
{
    const Rect b = e->boundingBox();
    const Range range = cellRange(b.x1, b.y1, b.x2, b.y2);
    for (int c = range.c1; c <= range.c2; ++c)
        for (int r = range.r1; r <= range.r2; ++r) {
            // Cells are stored column-fastest (index c + r * columns) and are allocated the first
            // time anything lands in them.
            auto& slot = m_cells[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * m_columns];
            if (!slot)
                slot = std::make_unique<Cell>();
            slot->push_back(e);
        }
    // Inserting the same entity twice keeps two ranges and adds it to the cells twice; each remove
    // undoes the latest one.
    m_filed[e].push_back(range);
    ++m_count;
}

bool CollisionGrid::remove(const Entity2d* e)
{
    // The cells come from the insert, not from the current box: an entity
    // that moved unfiled must not stay behind to be found after it is gone.
    const auto filed = m_filed.find(e);
    if (filed == m_filed.end())
        return false;
    // Ranges are undone last-in first-out.
    const Range range = filed->second.back();
    filed->second.pop_back();
    if (filed->second.empty())
        m_filed.erase(filed);
    for (int c = range.c1; c <= range.c2; ++c)
        for (int r = range.r1; r <= range.r2; ++r)
            if (Cell* list = cell(c, r)) {
                // Only one occurrence per cell is erased, which matches the single push made by
                // the insert being undone.
                auto it = std::find(list->begin(), list->end(), e);
                if (it != list->end())
                    list->erase(it);
            }
    --m_count;
    return true;
}

bool CollisionGrid::hits(const Entity2d* o, const Entity2d* e, float x, float y)
{
    // Entities without a mask never hit. The offset puts e's mask at (x, y) relative to o's
    // position. e itself is not skipped.
    return o->mask && o->mask->collide(*e->mask, x - o->position.x, y - o->position.y);
}

const Entity2d* CollisionGrid::instanceCollision(const Entity2d* e, float x, float y)
{
    if (!e || !e->mask)
        return nullptr;
    const Rect b = e->boundingBox();
    const Entity2d* found = nullptr;
    // The searched area is e's box size placed with its corner at (x, y).
    scan(cellRange(x, y, x + b.width(), y + b.height()), [&](const Entity2d* o) {
        if (hits(o, e, x, y))
            found = o;
        // Stops at the first hit in column-then-row order.
        return found != nullptr;
    });
    return found;
}

std::vector<const Entity2d*> CollisionGrid::instancesCollision(const Entity2d* e, float x, float y)
{
    std::vector<const Entity2d*> found;
    if (!e || !e->mask)
        return found;
    const Rect b = e->boundingBox();
    scan(cellRange(x, y, x + b.width(), y + b.height()), [&](const Entity2d* o) {
        if (hits(o, e, x, y))
            found.push_back(o);
        // Never stops early, so every listed entity in range is tested.
        return false;
    });
    return found;
}

bool CollisionGrid::collision(const Entity2d* e, float x, float y) { return instanceCollision(e, x, y) != nullptr; }

int CollisionGrid::count() const { return m_count; }

std::vector<const Entity2d*> CollisionGrid::retrieve(float x1, float y1, float x2, float y2, int mode) const
{
    std::vector<const Entity2d*> found;
    scan(cellRange(x1, y1, x2, y2), [&](const Entity2d* o) {
        const Rect b = o->boundingBox();
        // Inside is inclusive. Overlap is strict, so a box that only touches the query edge does
        // not count.
        const bool inside = x1 <= b.x1 && x2 >= b.x2 && y1 <= b.y1 && y2 >= b.y2;
        const bool overlapping = x2 > b.x1 && x1 < b.x2 && y2 > b.y1 && y1 < b.y2;
        // Mode 0 keeps boxes wholly inside, mode 1 keeps overlapping ones, and any other mode
        // keeps boxes that cross the query border.
        if (mode == 0 ? inside : mode == 1 ? overlapping : (overlapping && !inside))
            found.push_back(o);
        return false;
    });
    return found;
}

void CollisionGrid::draw() const
{
    const int w = m_cellWidth, h = m_cellHeight;
    for (int c = 0; c < m_columns; ++c)
        for (int r = 0; r < m_rows; ++r) {
            // One immediate-mode loop is drawn per cell, for all columns x rows cells.
            glBegin(GL_LINE_LOOP);
            glVertex2i(c * w, r * h);
            glVertex2i(c * w + w, r * h);
            glVertex2i(c * w + w, r * h + h);
            glVertex2i(c * w, r * h + h);
            glEnd();
        }
}

} // namespace amb
