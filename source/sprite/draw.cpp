// Draw state and primitives in OpenGL 1.x immediate mode.
#include "sprite/draw.h"

#include "graphics/openBatch.h"

#include <GL/gl.h>

#include <cmath>

namespace amb {

namespace {
// Degrees between circle vertices, shared by every drawCircle call; the default 10 gives 36
// vertices.
float circlePrecision = 10.0f;

// Takes the byte at shift and scales it: for 0x3366FF at shift 8 the byte is 0x66, that is 102,
// and with 1/255 the result is 0.4.
float channel(unsigned int colour, int shift, float scale)
{
    return static_cast<float>((colour >> shift) & 255u) * scale;
}
} // namespace

void drawClear()
{
    // Any open sprite batch is ended first, since GL allows no clear, colour query or state change
    // between glBegin and glEnd.
    closeOpenBatch();
    glClear(GL_COLOR_BUFFER_BIT);
}

void drawClear(unsigned int colour)
{
    closeOpenBatch();
    glClearColor(channel(colour, 0, 1 / 255.0f), channel(colour, 8, 1 / 255.0f), channel(colour, 16, 1 / 255.0f), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void drawClearAlpha(int colour, float alpha)
{
    closeOpenBatch();
    const unsigned int c = static_cast<unsigned int>(colour);
    glClearColor(channel(c, 0, 0.00390625f), channel(c, 8, 0.00390625f), channel(c, 16, 0.00390625f), alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

void drawSetColor(unsigned int colour)
{
    closeOpenBatch();
    // Reading the current colour back is what keeps its alpha unchanged.
    float current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    glColor4f(
        channel(colour, 0, 1 / 255.0f), channel(colour, 8, 1 / 255.0f), channel(colour, 16, 1 / 255.0f), current[3]);
}

int drawGetColor()
{
    closeOpenBatch();
    float current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    // Rounds to the nearest byte, so 0.4 reads back as 102 and a colour set with drawSetColor
    // comes back the same.
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)) & 255; };
    return byte(current[0]) | (byte(current[1]) << 8) | (byte(current[2]) << 16);
}

void drawSetAlpha(float alpha)
{
    closeOpenBatch();
    float current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    glColor4f(current[0], current[1], current[2], alpha);
}

float drawGetAlpha()
{
    closeOpenBatch();
    float current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    return current[3];
}

void drawSetCirclePrecision(float degrees)
{
    // Values outside the range are ignored and the previous precision stays.
    if (degrees >= 1.0f && degrees <= 90.0f)
        circlePrecision = degrees;
}

// These vertex helpers call no glBegin, so they only draw inside a batch of the matching primitive
// opened by the caller.
void drawPointVertex(double x, double y) { glVertex2d(x, y); }

void drawLineVertex(double x1, double y1, double x2, double y2)
{
    glVertex2d(x1, y1);
    glVertex2d(x2, y2);
}

void drawRectangleVertex(double x1, double y1, double x2, double y2)
{
    glVertex2d(x1, y1);
    glVertex2d(x2, y1);
    glVertex2d(x2, y2);
    glVertex2d(x1, y2);
}

void drawPoint(double x, double y)
{
    closeOpenBatch();
    glBegin(GL_POINTS);
    drawPointVertex(x, y);
    glEnd();
}

void drawLine(double x1, double y1, double x2, double y2)
{
    closeOpenBatch();
    glBegin(GL_LINES);
    drawLineVertex(x1, y1, x2, y2);
    glEnd();
}

void drawRectangle(double x1, double y1, double x2, double y2, bool outline)
{
    closeOpenBatch();
    glBegin(outline ? GL_LINE_LOOP : GL_QUADS);
    drawRectangleVertex(x1, y1, x2, y2);
    glEnd();
}

void drawRectangleTex(double x1, double y1, double x2, double y2)
{
    closeOpenBatch();
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2d(x1, y1);
    glTexCoord2f(1, 0);
    glVertex2d(x2, y1);
    glTexCoord2f(1, 1);
    glVertex2d(x2, y2);
    glTexCoord2f(0, 1);
    glVertex2d(x1, y2);
    glEnd();
}

void drawCircle(double x, double y, double radius, bool outline)
{
    closeOpenBatch();
    const float toRadians = 3.1415927f / 180.0f;
    glBegin(outline ? GL_LINE_LOOP : GL_TRIANGLE_FAN);
    // The angle steps up to but not including 360, so a precision of 7 places its last vertex at
    // 357 degrees.
    for (float a = 0.0f; a < 360.0f; a += circlePrecision)
        glVertex2d(x + radius * std::cos(a * toRadians), y + radius * std::sin(a * toRadians));
    glEnd();
}

// Unsigned arithmetic: out-of-range channels wrap instead of overflowing.
int makeColorRgb(int r, int g, int b)
{
    // For example (255, 128, 0) gives 255 + 128 * 256 = 33023, that is 0x0080FF, and colorGetGreen
    // of it gives 128 back.
    return static_cast<int>(
        static_cast<unsigned>(r) + static_cast<unsigned>(g) * 256u + static_cast<unsigned>(b) * 65536u);
}
// Masking keeps one byte, so any bits above the blue byte are ignored.
int colorGetRed(int c) { return c & 255; }
int colorGetGreen(int c) { return (c >> 8) & 255; }
int colorGetBlue(int c) { return (c >> 16) & 255; }

} // namespace amb
