// Pointer position relative to a view.
#include "gui/viewPointer.h"

#include "window/view.h"

ViewPointer viewPointer(const amb::View& view)
{
    return {static_cast<int>(amb::View::mouse_x() - view.x()), static_cast<int>(amb::View::mouse_y() - view.y())};
}
