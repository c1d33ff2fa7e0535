// Text field: focus by click, typing from the window's text events, width kept within the field.
#include "gui/textField.h"

#include "common/guiFonts.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"

#include <GL/gl.h>

void TextField::setup(float x, float y, const std::string& text)
{
    m_x = x;
    m_y = y;
    m_text = text;
    m_focused = false;
}

void TextField::type(int code)
{
    // Codes are character values: 8 removes the last character (nothing when empty), tab, space
    // and underscore add '_', 13 drops the focus, letters and digits are added, and anything else
    // is ignored.
    if (code == 8) {
        if (!m_text.empty())
            m_text.pop_back();
    } else if (code == 9 || code == ' ' || code == '_') {
        m_text += '_';
    } else if (code == 13) {
        m_focused = false;
    } else if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) {
        m_text += static_cast<char>(code);
    }
}

void TextField::update(float originX, float originY)
{
    if (amb::mousePressed(amb::mb_left)) {
        const float left = originX + m_x, top = originY + m_y;
        const float mx = amb::View::mouse_x(), my = amb::View::mouse_y();
        // A press inside the box, from 3 above to 9 below its top and 180 wide, takes the focus; a
        // press anywhere else drops it and the field does nothing more this frame.
        m_focused = top - 3.f <= my && my <= top + 9.f && left <= mx && mx <= left + width;
        if (!m_focused)
            return;
    } else if (!m_focused) {
        return;
    }

    amb::Window* window = amb::Window::mainWindow();
    amb::Event event;
    // Every pending window event is drained here; only text events reach the field.
    while (window && window->pollEvent(event))
        if (event.type == amb::Event::TextEntered)
            type(event.code);

    const amb::Font& font = GuiFonts::instance().small();
    // Characters are cut from the end until the text fits the field's width in the small font.
    while (!m_text.empty() && static_cast<float>(font.getLineWidth(m_text, 0)) > width)
        m_text.pop_back();

    // Nothing later in the frame sees the keys typed here.
    if (window)
        window->clearEventsAndInput();
    else
        amb::ioClear();
}

void TextField::draw(float originX, float originY) const
{
    if (m_focused)
        glColor4ub(52, 26, 6, 255);
    else
        glColor4ub(92, 66, 46, 255);
    GuiFonts::instance().small().draw(originX + m_x, originY + m_y, m_text);
}
