// The night layer of the sky: a stretched noise picture and a thousand twinkling stars placed
// once over the first view's size, drawn with the night's opacity.
#pragma once

#include "graphics/texture.h"
#include "graphics/vertexArray.h"

#include <vector>

namespace amb {
class View;
}

struct NightStar {
    float x, y;  // from the view's top-left corner
    float phase; // radians
    float twinkleSpeed;
    int kind; // 0 to 4 small, 5 and 6 large
};

class NightSky {
public:
    static constexpr int starCount = 1000;

    NightSky();
    virtual ~NightSky() = default;

    // The first call places the stars over that view's size; every call turns their phases.
    void update(const amb::View& view, float dt);
    void draw(const amb::View& view, float opacity) const;

    // Draws from amb::rand in a fixed order, as the saved random stream expects.
    void generateStars(int width, int height);
    // The kind of a star from its first draw d and second draw e (both 0 to 100).
    static int starKind(float d, float e);

    const std::vector<NightStar>& stars() const { return m_stars; }

private:
    amb::Texture m_noise;
    amb::Texture m_starsTexture;
    bool m_generated = false;
    std::vector<NightStar> m_stars;
    // Refilled each draw, memory kept: the stars' corners go to GL in a few calls.
    mutable amb::VertexArray m_starVertices{amb::VertexFields::TextureColour};
};
