// The message log at the bottom left of the screen and its chat line: messages show for a while
// after they arrive; Enter opens a one-line entry that takes the keyboard while it is open.
#pragma once

#include <string>
#include <vector>

namespace amb {
struct Event;
}

class MessageLog {
public:
    // Frame units the lines stay visible after the last message or the last open frame; they
    // fade over the last fadeTime.
    static constexpr float showTime = 300.f;
    static constexpr float fadeTime = 30.f;
    static constexpr int shownLines = 5;

    // The program's log, built on first use.
    static MessageLog& instance();

    void addMessage(const std::string& text);
    // The lines show again for the full time.
    void refresh() { m_timer = showTime; }

    // Early in the game step: the chat line's keys; while it is open every key, button and event
    // of the frame is used up here.
    void update(float dt);
    // With the small interface font, relative to the current view's bottom left.
    void draw() const;

    const std::vector<std::string>& lines() const { return m_lines; }
    const std::vector<std::string>& history() const { return m_history; }
    const std::string& editLine() const { return m_editLine; }
    int historyPosition() const { return m_historyPosition; }
    bool isOpen() const { return m_open; }
    float timer() const { return m_timer; }
    // Opacity of displayed line i (0 the newest) while the chat line is closed; 0 when it is not
    // drawn.
    float lineAlpha(int i) const;

private:
    void handleEvent(const amb::Event& event);
    void commit();

    std::vector<std::string> m_lines;   // oldest first, never trimmed
    std::vector<std::string> m_history; // every committed line, oldest first
    std::string m_editLine;
    int m_historyPosition = 0; // how far Up walked back; 0 not walking
    bool m_open = false;
    float m_timer = 0.f;
    bool m_ctrlHeld = false; // for Ctrl+C and Ctrl+V
};
