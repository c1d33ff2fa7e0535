// The four corners of one textured quad, for the sky's and the snow's hand-made quads.
#pragma once

#include <GL/gl.h>

// Between glBegin(GL_QUADS) and glEnd: corners (x1, y1) to (x2, y2) with texture coordinates
// (u1, v1) to (u2, v2), clockwise from the top-left corner.
inline void texturedQuad(float x1, float y1, float x2, float y2, float u1, float v1, float u2, float v2)
{
    glTexCoord2f(u1, v1);
    glVertex2f(x1, y1);
    glTexCoord2f(u2, v1);
    glVertex2f(x2, y1);
    glTexCoord2f(u2, v2);
    glVertex2f(x2, y2);
    glTexCoord2f(u1, v2);
    glVertex2f(x1, y2);
}
