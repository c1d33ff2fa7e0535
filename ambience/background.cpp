// Parallax layers, their fill, and the four landscapes' tables.
#include "ambience/background.h"

#include "assets_api/biomeKind.h"
#include "sprite/draw.h"
#include "window/view.h"

#include <GL/gl.h>

namespace {

// Each row gives the picture file, the scroll factor, whether the top is measured from the
// horizon, and the pixel offset. Rows are drawn in order, and the fill sits under the last row.
// The plain's single layer is measured from the view's middle.
constexpr LayeredBackground::Layer plainLayers[] = {
    {"assets/backgrounds/plain/layer1.png", 0.4f, false, -200},
};
constexpr LayeredBackground::Layer snowPlainLayers[] = {
    {"assets/backgrounds/mountain/layer2.png", 0.3f, true, -30},
    {"assets/backgrounds/mountain/layer1.png", 0.35f, true, -50},
    {"assets/backgrounds/snowplain/layer0.png", 0.4f, true, -136},
};
constexpr LayeredBackground::Layer mountainLayers[] = {
    {"assets/backgrounds/mountain/layer2.png", 0.3f, true, -30},
    {"assets/backgrounds/mountain/layer1.png", 0.4f, true, -50},
    {"assets/backgrounds/mountain/layer0.png", 0.5f, true, -62},
};
constexpr LayeredBackground::Layer desertLayers[] = {
    {"assets/backgrounds/desert/layer2.png", 0.3f, true, 7},
    {"assets/backgrounds/desert/layer1.png", 0.4f, true, -40},
    {"assets/backgrounds/desert/layer0.png", 0.5f, true, 0},
};

} // namespace

void Background::advance(float) {}

void Background::draw(const amb::View&, amb::Color) const {}

void Background::renderTiled(const amb::Texture& texture, const amb::View& view, float factor, int y,
    const std::function<void(float, float)>& placed)
{
    const int w = texture.width();
    // A picture that did not load has no width to tile by.
    if (w <= 0)
        return;
    // The remainder keeps the scroll shift under one picture width. For example, view x 1000,
    // factor 0.4 and width 256 give 400 % 256 = 144, so copies start at 856, 1112 and so on.
    const int offset = static_cast<int>(view.x() * factor) % w;
    // For example, an 800-wide view and a 256-wide picture give int(4.125) = 4, so i runs 0 to 4.
    // Those five copies span 1280 pixels, enough for 800 plus a shift of up to 255.
    const int n = static_cast<int>(view.width() / static_cast<float>(w) + 1.f);
    for (int i = 0; i <= n; ++i) {
        const float x = view.x() + static_cast<float>(i * w - offset);
        texture.draw(x, static_cast<float>(y));
        // LayeredBackground passes an empty callback, so here only the drawing matters.
        placed(x, static_cast<float>(y));
    }
}

LayeredBackground::LayeredBackground(int zone, std::span<const Layer> layers, std::optional<Fill> fill)
    : m_zone(zone), m_layers(layers.begin(), layers.end()), m_fill(fill)
{
    // Textures are built in layer order so that draw can index m_layers and m_textures with the
    // same i.
    m_textures.reserve(m_layers.size());
    for (const Layer& layer : m_layers)
        m_textures.emplace_back(layer.file, false);
}

int LayeredBackground::layerTop(const Layer& layer, const amb::View& view)
{
    // For example, view y 100 and height 600 give a middle of 400. A horizon layer with offset -30
    // then tops at 400 - 64 - 30 = 306.
    const float middle = view.height() * 0.5f + view.y();
    return (layer.fromHorizon ? static_cast<int>(middle - 64.f) : static_cast<int>(middle)) + layer.offset;
}

void LayeredBackground::draw(const amb::View& view, amb::Color tint) const
{
    // Sky's cross-fade sets alpha from 0 to 1, and this truncates it to a byte: 0.5 gives 127.
    const auto alphaByte = static_cast<GLubyte>(static_cast<int>(alpha() * 255.f));
    glColor4ub(tint.r, tint.g, tint.b, alphaByte);
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        renderTiled(m_textures[i], view, m_layers[i].factor, layerTop(m_layers[i], view), [](float, float) {});
    // The fill is the tint scaled by the fill colour: tint red 200 with fill red 81 gives 200 * 81
    // / 255 = 63.
    if (m_fill && !m_layers.empty()) {
        // The ground below the nearest hills is never left empty.
        glColor4ub(static_cast<GLubyte>(tint.r * m_fill->red / 255), static_cast<GLubyte>(tint.g * m_fill->green / 255),
            static_cast<GLubyte>(tint.b * m_fill->blue / 255), alphaByte);
        // The rectangle runs from the nearest layer's bottom edge to one pixel past the view's
        // bottom and sides.
        const int top = layerTop(m_layers.back(), view) + m_textures.back().height();
        amb::drawRectangle(view.x() - 1.f, static_cast<float>(top), view.right() + 1.f, view.bottom() + 1.f, false);
    }
    // The colour is reset so later drawing is not tinted or faded.
    glColor4ub(255, 255, 255, 255);
}

BackgroundPlain::BackgroundPlain() : LayeredBackground(BiomeKinds::Plain, plainLayers, Fill{81, 77, 77}) {}

BackgroundSnowPlain::BackgroundSnowPlain() : LayeredBackground(BiomeKinds::SnowPlain, snowPlainLayers, Fill{55, 63, 79})
{
}

// Mountain and desert have no fill, so below their nearest layer whatever was drawn before, such
// as the sky gradient, shows through.
BackgroundMountain::BackgroundMountain() : LayeredBackground(BiomeKinds::Mountain, mountainLayers, std::nullopt) {}

BackgroundDesert::BackgroundDesert() : LayeredBackground(BiomeKinds::Desert, desertLayers, std::nullopt) {}

std::unique_ptr<Background> landscapeForKind(int kind)
{
    switch (kind) {
    case BiomeKinds::Plain:
        return std::make_unique<BackgroundPlain>();
    case BiomeKinds::SnowPlain:
        return std::make_unique<BackgroundSnowPlain>();
    case BiomeKinds::Mountain:
        return std::make_unique<BackgroundMountain>();
    case BiomeKinds::Desert:
        return std::make_unique<BackgroundDesert>();
    default:
        return nullptr;
    }
}
