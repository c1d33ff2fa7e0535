// Uniform grid of cells created on first insert; an entity is listed in
// every cell its bounding box covered when inserted. Entities are not owned;
// the grid remembers where each was filed so that removal finds it anywhere.
#pragma once

#include "collision/spacePartitioning.h"

#include <memory>
#include <unordered_map>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class Rect;

class CollisionGrid : public SpacePartitioning {
public:
    // Covers (0, 0) to (columns x cellWidth, rows x cellHeight); anything
    // outside is folded onto the border cells.
    CollisionGrid(int cellWidth, int cellHeight, int columns, int rows);
    ~CollisionGrid() override;

    // Releases every cell; the count stays.
    void clear() override;
    void insert(const Entity2d* e) override;
    // Takes the entity out of the cells it was filed in by its latest insert,
    // even if its box changed since; false (count kept) when it was not filed.
    bool remove(const Entity2d* e) override;
    const Entity2d* instanceCollision(const Entity2d* e, float x, float y) override;
    // An entity found in several scanned cells is listed once per cell.
    std::vector<const Entity2d*> instancesCollision(const Entity2d* e, float x, float y) override;
    bool collision(const Entity2d* e, float x, float y) override;
    int count() const override;
    std::vector<const Entity2d*> retrieve(float x1, float y1, float x2, float y2, int mode) const override;
    // Outlines every cell with the current OpenGL colour.
    void draw() const override;

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }

private:
    struct Range {
        int c1, r1, c2, r2;
    };
    using Cell = std::vector<const Entity2d*>;

    Range cellRange(float x1, float y1, float x2, float y2) const;
    Cell* cell(int c, int r) const
    {
        return m_cells[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * m_columns].get();
    }
    // Calls f(entity) in scan order until it returns true.
    template <class F> void scan(const Range& range, F&& f) const;
    static bool hits(const Entity2d* o, const Entity2d* e, float x, float y);

    std::vector<std::unique_ptr<Cell>> m_cells;
    int m_columns;
    int m_rows;
    int m_cellWidth;
    int m_cellHeight;
    int m_count = 0;
    // Cell ranges of each entity's insertions, latest last.
    std::unordered_map<const Entity2d*, std::vector<Range>> m_filed;
};

} // namespace amb
#pragma GCC visibility pop
