// The pointer in screen pixels and the primary screen's size.
#pragma once

namespace amb {

int displayMouseGetX();
int displayMouseGetY();
int displayGetWidth();
int displayGetHeight();

} // namespace amb
