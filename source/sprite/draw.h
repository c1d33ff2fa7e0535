// Immediate-mode draw state (clear colour, current colour and alpha) and
// primitives (points, lines, rectangles, circles), with the helpers of the
// integer colour form 0xBBGGRR.
#pragma once

#pragma GCC visibility push(default)
namespace amb {

void drawClear();
void drawClear(unsigned int colour);
// Channels scaled by 1/256, so white clears to 255/256 grey.
void drawClearAlpha(int colour, float alpha);
// Red, green and blue from the integer form; the alpha stays.
void drawSetColor(unsigned int colour);
int drawGetColor();
void drawSetAlpha(float alpha);
float drawGetAlpha();
// Degrees between two circle vertices; only 1 to 90 is taken.
void drawSetCirclePrecision(float degrees);

void drawPoint(double x, double y);
void drawLine(double x1, double y1, double x2, double y2);
void drawRectangle(double x1, double y1, double x2, double y2, bool outline);
void drawRectangleTex(double x1, double y1, double x2, double y2);
// The vertices start on the rim (no centre vertex).
void drawCircle(double x, double y, double radius, bool outline);
// Vertices only, for a batch the caller opens.
void drawPointVertex(double x, double y);
void drawLineVertex(double x1, double y1, double x2, double y2);
void drawRectangleVertex(double x1, double y1, double x2, double y2);

int makeColorRgb(int r, int g, int b);
int colorGetRed(int c);
int colorGetGreen(int c);
int colorGetBlue(int c);

} // namespace amb
#pragma GCC visibility pop
