// The message log at the bottom left of the screen and its chat line: messages show for a while
// after they arrive; Enter opens a one-line entry that takes the keyboard while it is open.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace amb {
struct Event;
}

// The rows a text takes in a log width wide, measure giving the width of a row. Rows break at
// newlines and at spaces (those at a break go); a word wider than the log is broken inside, a
// character a row at the least, so that nothing of the text is lost. An empty text takes one row.
std::vector<std::string> wrapLogText(
    const std::string& text, int width, const std::function<int(const std::string&)>& measure);

class MessageLog {
public:
    // Frame units the lines stay visible after the last message or the last open frame; they
    // fade over the last fadeTime.
    static constexpr float showTime = 300.f;
    static constexpr float fadeTime = 30.f;
    static constexpr int shownLines = 5;
    // View units between the view's edges and the log, left and right.
    static constexpr float margin = 16.f;
    // Frame units of play a warning keeps the lines visible: 20 seconds.
    static constexpr float warningTime = 1200.f;

    // The program's log, built on first use.
    static MessageLog& instance();

    void addMessage(const std::string& text);
    // A message the player must not miss (a saved game that did not load as it was): the lines
    // stay visible for warningTime of play, or until the player opens the chat line, which shows
    // them with the rest; then they fade as after a message.
    void addWarning(const std::string& text);
    // The warnings' time starts again, when the welcome picture, which hides the log, closes.
    void restartWarnings();
    // The lines show again for the full time.
    void refresh() { m_timer = showTime; }

    // Early in the game step: the chat line's keys; while it is open every key, button and event
    // of the frame is used up here.
    void update(float dt);
    // With the small interface font, relative to the current view's bottom left; a message wider
    // than the view less its margins goes on over as many rows as it needs.
    void draw() const;

    const std::vector<std::string>& lines() const { return m_lines; }
    const std::vector<std::string>& history() const { return m_history; }
    const std::string& editLine() const { return m_editLine; }
    int historyPosition() const { return m_historyPosition; }
    bool isOpen() const { return m_open; }
    float timer() const { return m_timer; }
    float warningTimer() const { return m_warningTimer; }
    // Opacity of displayed line i (0 the newest; all its rows) while the chat line is closed; 0
    // when it is not drawn.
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
    float m_warningTimer = 0.f; // while above 0 the lines show as after a message
    bool m_ctrlHeld = false;    // for Ctrl+C and Ctrl+V
};
