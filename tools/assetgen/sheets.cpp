// Sheet writer shared by the sprite groups, and the group entry point that
// writes the six XML asset lists with their sheets.
#include "sheets.h"

#include "generator.h"

namespace assetgen {

void writeSheet(const std::string& root, const std::string& dir, const std::string& name, int w, int h, int n,
    const FrameFn& fn, Rgba rim, bool plain)
{
    Sheet s(w, h, n);
    for (int i = 0; i < n; ++i) {
        Canvas f(w, h);
        fn(f, i, n);
        if (alpha(rim) != 0)
            f.outline(rim);
        s.set(i, f);
    }
    std::string file = dir;
    file += '/';
    file += name;
    if (n != 1 || !plain) {
        file += '_';
        file += std::to_string(n);
    }
    file += ".png";
    writePng(root, file, s.canvas);
}

void makeSpriteLists(const std::string& root)
{
    makeUiSheets(root);
    makeMonsterSheets(root);
    makeOtherSheets(root);
}

} // namespace assetgen
