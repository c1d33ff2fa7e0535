// The two animated pictures the main thread draws while the world loads: an atlas of its own
// with the sprites "loading" and "loading_monsters", and a phase that main advances.
#pragma once

#include "sprite/metaTexture.h"

namespace amb {
class View;
}

class LoadingScreen {
public:
    explicit LoadingScreen(const amb::View& view);

    // Frame phase truncated toward zero, both sprites centred on the view (the second 80 px lower).
    void draw() const;

    // Animation position in frames; main adds to it each loading frame.
    float phase = 0.f;

    const amb::MetaTexture& atlas() const { return m_atlas; }

private:
    const amb::View* m_view;
    amb::MetaTexture m_atlas;
    int m_loading = -1;
    int m_monsters = -1;
};
