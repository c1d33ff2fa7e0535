// A row of option cells of a window: one icon per option, the selected one marked, chosen with
// a left click. The owner passes its origin to every call.
#pragma once

class CellRow {
public:
    static constexpr float cellSize = 28.f;

    // Every member 0.
    void reset();
    void setup(float x, float y, int cells, int iconSprite, int options);
    int selected() const { return m_selected; }

    // The pointer is over the options (not over the cells past them).
    bool contains(float originX, float originY) const;
    // The option under the pointer, -1 when none.
    int optionAt(float originX, float originY) const;
    void update(float originX, float originY);
    // With the "cell" sprite of the current atlas and the icon sprite's frames.
    void draw(float originX, float originY) const;

private:
    float m_x = 0.f;
    float m_y = 0.f;
    int m_cells = 0;
    int m_iconSprite = 0;
    int m_options = 0; // 0 hides the row
    int m_selected = 0;
    int m_firstOption = 0;
};
