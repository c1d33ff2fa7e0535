// Many small quads or lines handed to GL in one call from client memory. Under a software
// renderer every immediate-mode corner is a call on the drawing thread; an array is one.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

// The fields a vertex carries after its position, in this order.
enum class VertexFields { Position, Texture, Colour, TextureColour };

// Floats of vertices laid out x, y, then u, v when textured, then r, g, b, a when coloured
// (without colours the current colour applies). Kept between frames: clear() keeps the memory.
class VertexArray {
public:
    explicit VertexArray(VertexFields fields);

    void clear() { m_data.clear(); }
    bool empty() const { return m_data.empty(); }
    int count() const { return static_cast<int>(m_data.size() / m_stride); }

    void add(float x, float y)
    {
        m_data.push_back(x);
        m_data.push_back(y);
    }
    void add(float x, float y, float u, float v)
    {
        add(x, y);
        add(u, v);
    }
    void addColour(float r, float g, float b, float a)
    {
        m_data.push_back(r);
        m_data.push_back(g);
        m_data.push_back(b);
        m_data.push_back(a);
    }
    // Corners (x1, y1) to (x2, y2) with texture corners (u1, v1) to (u2, v2), clockwise from the
    // top-left, as immediate-mode quads give them; colours, when the array has them, per corner.
    void addQuad(float x1, float y1, float x2, float y2, float u1, float v1, float u2, float v2);
    void addQuad(float x1, float y1, float x2, float y2, float u1, float v1, float u2, float v2, float r, float g,
        float b, float a);

    // Every vertex in a few glDrawArrays calls, with the client states enabled for the call only;
    // the bound texture and, without colours, the current colour apply.
    void draw(GLenum mode) const;

private:
    VertexFields m_fields;
    std::size_t m_stride;
    std::vector<float> m_data;
};

} // namespace amb
#pragma GCC visibility pop
