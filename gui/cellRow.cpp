// Option cells: hit test, selection and drawing.
#include "gui/cellRow.h"

#include "sprite/sprites.h"
#include "window/input.h"
#include "window/view.h"

void CellRow::reset() { *this = CellRow(); }

void CellRow::setup(float x, float y, int cells, int iconSprite, int options)
{
    m_x = x;
    m_y = y;
    m_cells = cells;
    m_iconSprite = iconSprite;
    m_options = options;
    m_selected = 0;
    m_firstOption = 0;
}

bool CellRow::contains(float originX, float originY) const
{
    const float left = originX + m_x, top = originY + m_y;
    const float mx = amb::View::mouse_x(), my = amb::View::mouse_y();
    return left <= mx && mx <= left + cellSize * static_cast<float>(m_options) && top <= my && my <= top + cellSize;
}

int CellRow::optionAt(float originX, float originY) const
{
    if (!contains(originX, originY))
        return -1;
    // contains() has already checked that the mouse is at or right of the left edge, so the offset
    // is never negative and truncating it gives the option's index.
    const int option = static_cast<int>((amb::View::mouse_x() - m_x - originX) / cellSize);
    // The right edge of the last cell still belongs to it, not to an option that does not exist.
    return option < m_options ? option : m_options - 1;
}

void CellRow::update(float originX, float originY)
{
    // Selection changes only on the frame the left button is pressed, not while it is held.
    if (!amb::mousePressed(amb::mb_left))
        return;
    const int option = optionAt(originX, originY);
    if (option >= 0)
        m_selected = option;
}

void CellRow::draw(float originX, float originY) const
{
    if (m_options == 0)
        return;
    const float left = originX + m_x, top = originY + m_y;
    // The first cell takes frame 0, the last frame 2 and any between frame 1. The last test comes
    // first, so a row of one cell uses frame 2.
    for (int i = 0; i < m_cells; ++i) {
        const unsigned frame = i == m_cells - 1 ? 2 : i == 0 ? 0 : 1;
        amb::drawSprite("cell", frame, left + cellSize * static_cast<float>(i), top);
    }
    // Frame 3 marks the selected option. It is placed by the option's offset from m_firstOption.
    amb::drawSprite("cell", 3, left + cellSize * static_cast<float>(m_selected - m_firstOption), top);
    // Each icon's frame is its option's index, inset 2 pixels inside its cell.
    for (int i = m_firstOption; i < m_options; ++i)
        amb::drawSprite(m_iconSprite, static_cast<unsigned>(i),
            left + cellSize * static_cast<float>(i - m_firstOption) + 2.f, top + 2.f);
}
