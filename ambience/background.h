// The landscapes drawn behind the world: parallax picture layers chosen by the zone under the
// player (plain, snow plain, mountain, desert), cross-faded by the sky through their opacity.
#pragma once

#include "color/color.h"
#include "graphics/texture.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace amb {
class View;
}

class Background {
public:
    virtual ~Background() = default;

    // The biome kind it belongs to.
    virtual int zone() const = 0;
    virtual void advance(float dt);
    virtual void draw(const amb::View& view, amb::Color tint) const;

    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) { m_alpha = alpha; }

    // The texture laid side by side at top y, scrolled at factor times the view's x, across the
    // view's whole width; each placed copy is also handed to the callback.
    static void renderTiled(const amb::Texture& texture, const amb::View& view, float factor, int y,
        const std::function<void(float, float)>& placed);

private:
    float m_alpha = 1.f;
};

// Picture layers drawn far to near, with an optional fill under the nearest one.
class LayeredBackground : public Background {
public:
    struct Layer {
        const char* file;
        float factor;
        // The top y is an offset from the view's middle (int(height / 2 + y)) or from the horizon
        // 64 pixels above it (int(height / 2 + y - 64)).
        bool fromHorizon;
        int offset;
    };
    // Fill colour as fractions of 255 of the tint.
    struct Fill {
        int red, green, blue;
    };

    LayeredBackground(int zone, std::span<const Layer> layers, std::optional<Fill> fill);

    int zone() const override { return m_zone; }
    void draw(const amb::View& view, amb::Color tint) const override;

    // Top y of a layer for this view.
    static int layerTop(const Layer& layer, const amb::View& view);
    const std::vector<amb::Texture>& textures() const { return m_textures; }

private:
    int m_zone;
    std::vector<Layer> m_layers;
    std::vector<amb::Texture> m_textures;
    std::optional<Fill> m_fill;
};

class BackgroundPlain : public LayeredBackground {
public:
    BackgroundPlain();
};

class BackgroundSnowPlain : public LayeredBackground {
public:
    BackgroundSnowPlain();
};

class BackgroundMountain : public LayeredBackground {
public:
    BackgroundMountain();
};

class BackgroundDesert : public LayeredBackground {
public:
    BackgroundDesert();
};

// The landscape that a biome kind brings: the plain, snow plain, mountain or desert; none for
// caves, dungeons and unknown kinds, which keep the landscape already shown.
std::unique_ptr<Background> landscapeForKind(int kind);
