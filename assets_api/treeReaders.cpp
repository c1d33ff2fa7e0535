// Colour values of the definition files.
#include "assets_api/treeReaders.h"

namespace amb {

StringTreeLayerIterator& operator>>(StringTreeLayerIterator& it, Color& color)
{
    int r = 0, g = 0, b = 0;
    it >> r >> g >> b;
    color = Color(static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b), 255);
    return it;
}

} // namespace amb
