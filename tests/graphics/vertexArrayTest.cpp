// Vertex arrays on the real driver: whatever their length, split in runs or not, they leave the
// same pixels as the immediate-mode corners they replace (quads clockwise from the top-left),
// and no client state behind them.
#include "glTestWindow.h"

#include "core/random.h"
#include "graphics/texture.h"
#include "graphics/vertexArray.h"
#include "image/image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using amb::VertexArray;
using amb::VertexFields;

struct Corner {
    float x, y, u, v, r, g, b, a;
};

class VertexArrayTest : public amb::test::WindowTest {
protected:
    VertexArrayTest() : WindowTest(0.1f, 0.2f, 0.3f) {}

    static amb::test::WindowPixels window()
    {
        amb::test::WindowPixels pixels;
        pixels.read();
        return pixels;
    }
};

// Translucent, overlapping shapes placed at random, some across the window's edges, with
// colours and texture corners of their own.
std::vector<Corner> scatter(int shapes, int corners)
{
    auto unit = [] { return static_cast<float>(amb::rand()) / 32767.f; };
    std::vector<Corner> out;
    for (int i = 0; i < shapes; ++i) {
        const float x = unit() * (amb::test::WINDOW_WIDTH + 40) - 20.f;
        const float y = unit() * (amb::test::WINDOW_HEIGHT + 40) - 20.f;
        const float w = 3.f + unit() * 30.f, h = 3.f + unit() * 30.f;
        const float r = unit(), g = unit(), b = unit(), a = 0.2f + unit() * 0.8f;
        const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
        for (int k = 0; k < corners; ++k)
            out.push_back({xs[k], ys[k], k == 1 || k == 2 ? 0.75f : 0.25f, k >= 2 ? 0.75f : 0.25f, r, g, b, a});
    }
    return out;
}

TEST_F(VertexArrayTest, DrawsAsTheSameCornersInImmediateMode)
{
    amb::Image picture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setpixel(x, y, (60u * x) | (255u - 60u * y) << 8 | 128u << 16 | (128u + 40u * x) << 24);
    const amb::Texture texture(picture, false);
    struct Case {
        VertexFields fields;
        GLenum mode;
        int corners, shapes;
    };
    // Short, exactly a run of 256 corners, and several runs with a part run at the end.
    const Case cases[] = {{VertexFields::TextureColour, GL_QUADS, 4, 20},
        {VertexFields::TextureColour, GL_QUADS, 4, 64}, {VertexFields::TextureColour, GL_QUADS, 4, 301},
        {VertexFields::Texture, GL_QUADS, 4, 150}, {VertexFields::Colour, GL_LINES, 2, 700},
        {VertexFields::Position, GL_QUADS, 4, 90},
        // Triangles in runs of whole ones; a strip longer than a run stays one.
        {VertexFields::TextureColour, GL_TRIANGLES, 3, 200}, {VertexFields::Colour, GL_LINE_STRIP, 2, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
            << "fields " << static_cast<int>(c.fields) << ", mode " << c.mode << ", " << c.shapes << " shapes");
        const bool textured = c.fields == VertexFields::Texture || c.fields == VertexFields::TextureColour;
        const bool coloured = c.fields == VertexFields::Colour || c.fields == VertexFields::TextureColour;
        amb::srand(7);
        const std::vector<Corner> corners = scatter(c.shapes, c.corners);
        auto prepare = [&] {
            amb::test::clearWindow(0.1f, 0.2f, 0.3f, 1.0f);
            // Without colours in the array, the current colour applies.
            glColor4f(0.9f, 0.5f, 0.3f, 0.6f);
            if (textured)
                texture.bind(0);
            else
                glBindTexture(GL_TEXTURE_2D, 0);
        };

        prepare();
        glBegin(c.mode);
        for (const Corner& k : corners) {
            if (coloured)
                glColor4f(k.r, k.g, k.b, k.a);
            if (textured)
                glTexCoord2f(k.u, k.v);
            glVertex2f(k.x, k.y);
        }
        glEnd();
        texture.unbind();
        const amb::test::WindowPixels immediate = window();

        VertexArray array(c.fields);
        for (int round = 0; round < 2; ++round) {
            // A second fill after clear() draws the same: nothing of the first is left.
            array.clear();
            for (std::size_t i = 0; i < corners.size(); i += static_cast<std::size_t>(c.corners)) {
                const Corner& k = corners[i];
                const Corner& far = corners[i + static_cast<std::size_t>(c.corners) - 1];
                if (c.mode == GL_QUADS && textured && coloured)
                    array.addQuad(k.x, k.y, corners[i + 2].x, corners[i + 2].y, k.u, k.v, corners[i + 2].u,
                        corners[i + 2].v, k.r, k.g, k.b, k.a);
                else if (c.mode == GL_QUADS && textured)
                    array.addQuad(
                        k.x, k.y, corners[i + 2].x, corners[i + 2].y, k.u, k.v, corners[i + 2].u, corners[i + 2].v);
                else
                    for (const Corner* q = &k; q <= &far; ++q) {
                        if (textured)
                            array.add(q->x, q->y, q->u, q->v);
                        else
                            array.add(q->x, q->y);
                        if (coloured)
                            array.addColour(q->r, q->g, q->b, q->a);
                    }
            }
            ASSERT_EQ(array.count(), static_cast<int>(corners.size()));
            prepare();
            array.draw(c.mode);
            texture.unbind();
            EXPECT_TRUE(window() == immediate) << "round " << round;
        }
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    }
}

} // namespace
