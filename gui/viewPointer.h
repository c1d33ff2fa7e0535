// The pointer as the interface windows see it: relative to the view's top-left corner, in the
// units the windows are placed in, truncated toward zero.
#pragma once

namespace amb {
class View;
}

struct ViewPointer {
    int x = 0;
    int y = 0;
};

ViewPointer viewPointer(const amb::View& view);
