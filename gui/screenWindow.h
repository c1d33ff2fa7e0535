// A window of the player's screen. The screen keeps its windows in one list, bottom to top as they
// are drawn, and drives them all the same way each frame: the keys that open and close them, then
// the pointer, then the drawing.
#pragma once

namespace amb {
class View;
} // namespace amb

// Where a window stands on the screen. Windows on one side cover each other: opening one by its
// key closes the others there, and one that reads held buttons has the pointer to itself there.
enum class ScreenSide { Left, Middle, Right };

class ScreenWindow {
public:
    virtual ~ScreenWindow() = default;

    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    // The key that opens and closes the window; 0 for one that only the world opens (a station).
    virtual int key() const { return 0; }
    // Opened by its key; false when it could not open now.
    virtual bool open() { return false; }
    virtual bool closesOnEscape() const { return true; }
    virtual ScreenSide side() const = 0;

    // A window with a text field is updated before the screen reads its keys, so that a focused
    // field keeps them; its update then is its only one in the frame.
    virtual bool takesText() const { return false; }
    // One of its fields has the keyboard: Delete is typed, not a command.
    virtual bool typing() const { return false; }

    // The frame's pointer, for an open window; false when the window has to close (out of reach).
    virtual bool update(const amb::View& view, float frameFactor) = 0;
    virtual void draw(const amb::View& view) const = 0;
    // While it updates, the interface holds the pointer (guiHasMouse): the world sees no press.
    virtual bool takesPointer() const { return true; }
    // It reads held buttons (sliders, repeated crafting): the frame's presses stay while it is open.
    virtual bool keepsPresses() const { return false; }
};
