// Client-memory vertex arrays: interleaved floats, drawn in runs of whole primitives.
#include "graphics/vertexArray.h"

#include "graphics/openBatch.h"

#include <algorithm>

namespace amb {

namespace {

// Mesa's software renderer handles a draw with a vertex outside the view (a star on the edge, a
// drop entering from above) in a path whose cost grows with the square of the draw's vertices:
// short draws keep it linear. Runs hold whole primitives; strips, loops and fans cannot be cut.
int runVertices(GLenum mode, int total)
{
    switch (mode) {
    case GL_POINTS:
    case GL_LINES:
    case GL_QUADS:
        return 256;
    case GL_TRIANGLES:
        return 255;
    default:
        return std::max(total, 1);
    }
}

bool textured(VertexFields fields) { return fields == VertexFields::Texture || fields == VertexFields::TextureColour; }
bool coloured(VertexFields fields) { return fields == VertexFields::Colour || fields == VertexFields::TextureColour; }

} // namespace

VertexArray::VertexArray(VertexFields fields)
    : m_fields(fields), m_stride(2 + (textured(fields) ? 2 : 0) + (coloured(fields) ? 4 : 0))
{
}

void VertexArray::addQuad(float x1, float y1, float x2, float y2, float u1, float v1, float u2, float v2)
{
    add(x1, y1, u1, v1);
    add(x2, y1, u2, v1);
    add(x2, y2, u2, v2);
    add(x1, y2, u1, v2);
}

void VertexArray::addQuad(
    float x1, float y1, float x2, float y2, float u1, float v1, float u2, float v2, float r, float g, float b, float a)
{
    add(x1, y1, u1, v1);
    addColour(r, g, b, a);
    add(x2, y1, u2, v1);
    addColour(r, g, b, a);
    add(x2, y2, u2, v2);
    addColour(r, g, b, a);
    add(x1, y2, u1, v2);
    addColour(r, g, b, a);
}

void VertexArray::draw(GLenum mode) const
{
    closeOpenBatch();
    if (m_data.empty())
        return;
    const auto stride = static_cast<GLsizei>(m_stride * sizeof(float));
    const float* data = m_data.data();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, data);
    const float* next = data + 2;
    if (textured(m_fields)) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, next);
        next += 2;
    }
    if (coloured(m_fields)) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, stride, next);
    }
    const int total = count();
    const int run = runVertices(mode, total);
    for (int first = 0; first < total; first += run)
        glDrawArrays(mode, first, std::min(run, total - first));
    glDisableClientState(GL_VERTEX_ARRAY);
    if (textured(m_fields))
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (coloured(m_fields))
        glDisableClientState(GL_COLOR_ARRAY);
}

} // namespace amb
