// The program-wide registry of named sprite atlases with one current atlas,
// and the sprite functions that query, change and draw the current atlas's
// sprites by index or by name. Misuse throws std::runtime_error.
#pragma once

#include <map>
#include <string>

#pragma GCC visibility push(default)
namespace amb {

class MetaTexture;

struct Sprite {
    // Named origin positions for spriteSetOffset.
    enum Offset { Left = 0, Right = 1, Top = 2, Bottom = 3, Center = 4, Middle = 5 };
};

// Registry. The first atlas added becomes current.
void metatextureAdd(const std::string& name, MetaTexture* atlas);
void metatextureUse(const std::string& name);
MetaTexture* metatextureFind(const std::string& name);
// Whether an atlas of that name is registered; never throws.
bool metatextureExists(const std::string& name);
MetaTexture* metatextureGet();
// Makes the atlas current and binds its texture on unit 0.
void metatextureBind(const std::string& name);
bool metatextureBind();
void metatextureUnbind();
// Forgets the atlas without destroying it; no current atlas when it was current.
void metatextureRemove(const std::string& name);
// Destroys every registered atlas.
void metatextureClear();
const std::map<std::string, int>& spritesGet();
void spritesRenderAuto(bool on);

// Queries and setters of the current atlas's sprites.
int spriteIndex(const std::string& name);
bool spriteExists(const std::string& name);
int spriteGetWidth(int sprite);
int spriteGetWidth(const std::string& sprite);
int spriteGetHeight(int sprite);
int spriteGetHeight(const std::string& sprite);
int spriteGetNumber(int sprite);
int spriteGetNumber(const std::string& sprite);
int spriteGetXOffset(int sprite);
int spriteGetXOffset(const std::string& sprite);
int spriteGetYOffset(int sprite);
int spriteGetYOffset(const std::string& sprite);
void spriteGetTexCoords(int sprite, int frame, float* out);
void spritePartGetTexCoords(int sprite, int frame, int left, int top, int width, int height, float* out);
void spriteSetXOffset(int sprite, float x);
void spriteSetXOffset(const std::string& sprite, float x);
void spriteSetYOffset(int sprite, float y);
void spriteSetYOffset(const std::string& sprite, float y);
void spriteSetOffset(int sprite, float x, float y);
void spriteSetOffset(const std::string& sprite, float x, float y);
void spriteSetOffset(int sprite, Sprite::Offset x, Sprite::Offset y);
void spriteSetOffset(const std::string& sprite, Sprite::Offset x, Sprite::Offset y);

// Drawing with the current atlas; frames wrap modulo the frame count.
void drawSprite(int sprite, unsigned frame, double x, double y);
void drawSprite(const std::string& sprite, unsigned frame, double x, double y);
void drawSpriteReversed(int sprite, unsigned frame, double x, double y, bool horizontal, bool vertical);
void drawSpriteReversed(const std::string& sprite, unsigned frame, double x, double y, bool horizontal, bool vertical);
void drawSpriteRotated(int sprite, unsigned frame, double x, double y, double angle);
void drawSpriteRotated(const std::string& sprite, unsigned frame, double x, double y, double angle);
void drawSpriteScaled(int sprite, unsigned frame, double x, double y, double scale);
void drawSpriteScaled(const std::string& sprite, unsigned frame, double x, double y, double scale);
void drawSpriteScaled(int sprite, unsigned frame, double x, double y, double xScale, double yScale);
void drawSpriteScaled(const std::string& sprite, unsigned frame, double x, double y, double xScale, double yScale);
void drawSpriteExt(int sprite, unsigned frame, double x, double y, double xScale, double yScale, double angle);
void drawSpriteExt(
    const std::string& sprite, unsigned frame, double x, double y, double xScale, double yScale, double angle);
void drawSpritePart(
    int sprite, unsigned frame, double left, double top, double width, double height, double x, double y);
void drawSpritePart(const std::string& sprite, unsigned frame, double left, double top, double width, double height,
    double x, double y);
// One frame per decimal digit (frame firstFrame + digit), least significant
// digit rightmost; leading positions up to minDigits show firstFrame.
void drawSpriteNumber(
    int sprite, int value, float x, float y, float spacing, bool leftAligned, int minDigits, int firstFrame);
void drawSpriteNumber(const std::string& sprite, int value, float x, float y, float spacing, bool leftAligned,
    int minDigits, int firstFrame);

} // namespace amb
#pragma GCC visibility pop
