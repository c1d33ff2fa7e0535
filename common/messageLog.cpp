// Message log: the chat line's editing, history and clipboard keys, the fading lines and their
// rows.
#include "common/messageLog.h"

#include "common/guiFonts.h"
#include "window/display.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr int ctrlC = 3;
constexpr int ctrlV = 22;

using Measure = std::function<int(const std::string&)>;

// The end of the word at or after from, the spaces before it included.
std::size_t wordEnd(const std::string& text, std::size_t from)
{
    while (from < text.size() && text[from] == ' ')
        ++from;
    while (from < text.size() && text[from] != ' ')
        ++from;
    return from;
}

// One line without newlines.
void wrapLine(const std::string& text, int width, const Measure& measure, std::vector<std::string>& rows)
{
    std::size_t start = 0;
    do {
        // Whole words while they fit.
        std::size_t end = start;
        while (end < text.size()) {
            const std::size_t next = wordEnd(text, end);
            if (measure(text.substr(start, next - start)) > width)
                break;
            end = next;
        }
        // A word wider than the log (a long path): as much of it as fits, a character at least.
        if (end == start) {
            end = start + 1;
            while (end < text.size() && measure(text.substr(start, end + 1 - start)) <= width)
                ++end;
        }
        rows.push_back(text.substr(start, end - start));
        while (end < text.size() && text[end] == ' ')
            ++end;
        start = end;
    } while (start < text.size());
}

} // namespace

std::vector<std::string> wrapLogText(const std::string& text, int width, const Measure& measure)
{
    std::vector<std::string> rows;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end == start)
            rows.emplace_back();
        else
            wrapLine(text.substr(start, end - start), width, measure, rows);
        start = end + 1;
    }
    return rows;
}

MessageLog& MessageLog::instance()
{
    static MessageLog log;
    return log;
}

void MessageLog::addMessage(const std::string& text)
{
    m_lines.push_back(text);
    m_timer = showTime;
}

void MessageLog::addWarning(const std::string& text)
{
    addMessage(text);
    m_warningTimer = warningTime;
}

void MessageLog::restartWarnings()
{
    if (m_warningTimer > 0.f)
        m_warningTimer = warningTime;
}

void MessageLog::update(float dt)
{
    if (m_timer > 0.f)
        m_timer -= dt;
    if (m_warningTimer > 0.f)
        m_warningTimer -= dt;
    if (!m_open) {
        if (amb::keyPressed(amb::vk_enter)) {
            m_open = true;
            // The open line shows the warnings: seen, they age as other lines do.
            m_warningTimer = 0.f;
            m_ctrlHeld = amb::keyCheck(amb::vk_control);
        }
        // The Enter that opened the line types nothing: its text event is dropped with the frame.
        return;
    }

    m_timer = showTime;
    const int size = static_cast<int>(m_history.size());
    amb::Window* window = amb::Window::mainWindow();
    if (amb::keyPressed(amb::vk_escape)) {
        m_open = false;
    } else if (amb::keyPressed(amb::vk_up) && size > 0) {
        m_historyPosition = std::min(m_historyPosition + 1, size);
        m_editLine = m_history[static_cast<std::size_t>(size - m_historyPosition)];
    } else if (amb::keyPressed(amb::vk_down) && m_historyPosition > 1) {
        --m_historyPosition;
        m_editLine = m_history[static_cast<std::size_t>(size - m_historyPosition)];
    } else if (window) {
        amb::Event event;
        while (window->pollEvent(event))
            handleEvent(event);
    }

    // Nothing later in the frame sees its keys, buttons or events, also when this frame closed it.
    if (window)
        window->clearEventsAndInput();
    else
        amb::ioClear();
}

void MessageLog::handleEvent(const amb::Event& event)
{
    if (event.type == amb::Event::KeyPressed || event.type == amb::Event::KeyReleased) {
        if (event.code == amb::vk_control)
            m_ctrlHeld = event.type == amb::Event::KeyPressed;
        return;
    }
    if (event.type != amb::Event::TextEntered)
        return;
    const int c = event.code;
    if (m_ctrlHeld) {
        if (c == ctrlC)
            amb::clipboardSetText(m_editLine);
        else if (c == ctrlV)
            m_editLine += amb::clipboardGetText();
        return;
    }
    if (c == amb::vk_backspace) {
        if (!m_editLine.empty())
            m_editLine.pop_back();
    } else if (c == amb::vk_tab) {
        m_editLine += '_';
    } else if (c == amb::vk_enter) {
        commit();
    } else {
        m_editLine += static_cast<char>(c);
    }
}

void MessageLog::commit()
{
    m_history.push_back(m_editLine);
    m_historyPosition = 0;
    // A command line closes the chat line unshown and stays in the field.
    if (!m_editLine.empty() && m_editLine[0] == '/') {
        m_open = false;
        return;
    }
    m_lines.push_back(m_editLine);
    m_editLine.clear();
}

float MessageLog::lineAlpha(int i) const
{
    const float timer = std::max(m_timer, m_warningTimer);
    if (m_open || timer <= 0.f || i < 0 || i >= std::min(shownLines, static_cast<int>(m_lines.size())))
        return 0.f;
    const float fade = timer < fadeTime ? timer / fadeTime : 1.f;
    return (1.f - static_cast<float>(i) / shownLines) * fade;
}

void MessageLog::draw() const
{
    if (!m_open && m_timer <= 0.f && m_warningTimer <= 0.f)
        return;
    const amb::View& view = *amb::View::currentView();
    const float x = view.left() + margin, bottom = view.bottom();
    const amb::Font& font = GuiFonts::instance().small();
    const int width = static_cast<int>(view.width() - 2.f * margin);
    const Measure measure = [&font](const std::string& row) { return font.getLineWidth(row, 0); };
    const int count = std::min(shownLines, static_cast<int>(m_lines.size()));

    // Rows taken, counted up from the bottom one.
    int taken = 0;
    if (m_open) {
        // In the colour the interface left set.
        font.draw(x, bottom - 16.f, m_editLine + "|");
        taken = 1;
    }
    for (int i = 0; i < count; ++i) {
        const std::vector<std::string> rows =
            wrapLogText(m_lines[m_lines.size() - 1 - static_cast<std::size_t>(i)], width, measure);
        taken += static_cast<int>(rows.size());
        if (!m_open)
            glColor4f(1.f, 1.f, 1.f, lineAlpha(i));
        // Its first row highest, its last right above the newer messages.
        for (std::size_t r = 0; r < rows.size(); ++r)
            font.draw(x, bottom - 16.f * static_cast<float>(taken - static_cast<int>(r)), rows[r]);
    }
    if (!m_open)
        glColor4f(1.f, 1.f, 1.f, 1.f);
}
