// Atlas registry and sprite functions: thin layers over the current atlas.
// Every check comes before any state change or GL call.
#include "sprite/sprites.h"

#include "graphics/texture.h"
#include "sprite/metaTexture.h"

#include <GL/gl.h>

#include <stdexcept>

namespace amb {

namespace {

// Holds every registered atlas by name and the one the sprite functions act on. current is null or
// points to an atlas that was registered: metatextureRemove nulls it when its own entry goes, and
// metatextureClear always nulls it.
struct Registry {
    // Entries are left to the process at exit, atlases undestroyed: their GL
    // context is gone by then.
    std::map<std::string, MetaTexture*> atlases;
    MetaTexture* current = nullptr;
};

// The function-local static is built on first call, so registry use from other static initializers
// does not depend on the order in which files are initialized.
Registry& registry()
{
    static Registry r;
    return r;
}

// Every sprite query, setter and draw below starts here, so with no current atlas they all throw
// before any state change or GL call.
MetaTexture& current()
{
    MetaTexture* atlas = registry().current;
    if (!atlas)
        throw std::runtime_error("Try to use a non existing metatexture.");
    return *atlas;
}

// Throws for an unknown name, so a caller that assigns its result leaves the registry unchanged
// when the name is missing.
MetaTexture* find(const std::string& name)
{
    const auto it = registry().atlases.find(name);
    if (it == registry().atlases.end())
        throw std::runtime_error("Metatexture " + name + " doesn't exists.");
    return it->second;
}

// The name form: the index in the current atlas (-1 when absent).
int indexOf(const std::string& name) { return current().spriteIndex(name); }

} // namespace

// A duplicate name throws and keeps the first atlas. Adding never replaces a current atlas that is
// already set.
void metatextureAdd(const std::string& name, MetaTexture* atlas)
{
    Registry& r = registry();
    if (r.atlases.count(name))
        throw std::runtime_error("Metatexture " + name + " already exists.");
    r.atlases[name] = atlas;
    if (!r.current)
        r.current = atlas;
}

void metatextureUse(const std::string& name) { registry().current = find(name); }

MetaTexture* metatextureFind(const std::string& name) { return find(name); }

bool metatextureExists(const std::string& name) { return registry().atlases.count(name) != 0; }

MetaTexture* metatextureGet()
{
    if (!registry().current)
        throw std::runtime_error("Current Metatexture is empty.");
    return registry().current;
}

void metatextureBind(const std::string& name)
{
    MetaTexture* atlas = find(name);
    registry().current = atlas;
    atlas->texture().bind(0);
}

// Returns false instead of throwing when no atlas is current, so it can be called before any atlas
// is registered.
bool metatextureBind()
{
    if (!registry().current)
        return false;
    registry().current->texture().bind(0);
    return true;
}

void metatextureUnbind()
{
    // The atlas textures forget that they are bound, or the next draw in
    // render-auto mode would take its texture for bound and draw with none.
    for (const auto& [name, atlas] : registry().atlases)
        if (atlas)
            atlas->texture().unbind();
    // Binding 0 also clears whatever the GL itself had bound to GL_TEXTURE_2D, after the atlases'
    // own bound flags are reset.
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Unknown names are ignored. The atlas is not deleted, so whoever added it still owns it.
void metatextureRemove(const std::string& name)
{
    Registry& r = registry();
    const auto it = r.atlases.find(name);
    if (it == r.atlases.end())
        return;
    if (it->second == r.current)
        r.current = nullptr;
    r.atlases.erase(it);
}

// Here the registry owns the atlases: each is deleted, so pointers from metatextureFind or
// metatextureGet dangle afterwards, and the next metatextureAdd becomes current.
void metatextureClear()
{
    Registry& r = registry();
    for (auto& [name, atlas] : r.atlases)
        delete atlas;
    r.atlases.clear();
    r.current = nullptr;
}

const std::map<std::string, int>& spritesGet() { return current().getNames(); }

void spritesRenderAuto(bool on) { current().setRenderAuto(on); }

// Every name form below resolves through indexOf. An unknown name reaches the index form as -1,
// and the atlas decides what that does.
int spriteIndex(const std::string& name) { return indexOf(name); }

bool spriteExists(const std::string& name) { return current().spriteExists(name); }

int spriteGetWidth(int sprite) { return static_cast<int>(current().getWidth(sprite)); }
int spriteGetWidth(const std::string& sprite) { return spriteGetWidth(indexOf(sprite)); }
int spriteGetHeight(int sprite) { return static_cast<int>(current().getHeight(sprite)); }
int spriteGetHeight(const std::string& sprite) { return spriteGetHeight(indexOf(sprite)); }
int spriteGetNumber(int sprite) { return current().frames(sprite); }
int spriteGetNumber(const std::string& sprite) { return spriteGetNumber(indexOf(sprite)); }
int spriteGetXOffset(int sprite) { return static_cast<int>(current().getXOffset(sprite)); }
int spriteGetXOffset(const std::string& sprite) { return spriteGetXOffset(indexOf(sprite)); }
int spriteGetYOffset(int sprite) { return static_cast<int>(current().getYOffset(sprite)); }
int spriteGetYOffset(const std::string& sprite) { return spriteGetYOffset(indexOf(sprite)); }

void spriteGetTexCoords(int sprite, int frame, float* out) { current().getTexCoords(sprite, frame, out); }

void spritePartGetTexCoords(int sprite, int frame, int left, int top, int width, int height, float* out)
{
    current().getPartialTexCoords(sprite, frame, left, top, width, height, out);
}

void spriteSetXOffset(int sprite, float x) { current().setXOffset(sprite, x); }
void spriteSetXOffset(const std::string& sprite, float x) { spriteSetXOffset(indexOf(sprite), x); }
void spriteSetYOffset(int sprite, float y) { current().setYOffset(sprite, y); }
void spriteSetYOffset(const std::string& sprite, float y) { spriteSetYOffset(indexOf(sprite), y); }
void spriteSetOffset(int sprite, float x, float y) { current().setOffset(sprite, x, y); }
void spriteSetOffset(const std::string& sprite, float x, float y) { spriteSetOffset(indexOf(sprite), x, y); }

// Maps named positions to a pixel offset. For a 32 x 16 sprite, (Center, Bottom) gives (16, 16).
// Left, Top, and any value a ternary does not test for its axis (such as Top passed as x) give 0.
void spriteSetOffset(int sprite, Sprite::Offset x, Sprite::Offset y)
{
    MetaTexture& atlas = current();
    // The index is checked before width and height are read, and before the offset is written.
    atlas.checkSpriteBasic(sprite);
    const float w = atlas.getWidth(sprite);
    const float h = atlas.getHeight(sprite);
    const float ox = x == Sprite::Right ? w : (x == Sprite::Center || x == Sprite::Middle) ? w / 2 : 0.0f;
    const float oy = y == Sprite::Bottom ? h : (y == Sprite::Center || y == Sprite::Middle) ? h / 2 : 0.0f;
    atlas.setOffset(sprite, ox, oy);
}

void spriteSetOffset(const std::string& sprite, Sprite::Offset x, Sprite::Offset y)
{
    spriteSetOffset(indexOf(sprite), x, y);
}

// Coordinates are narrowed from double to float for the atlas.
void drawSprite(int sprite, unsigned frame, double x, double y)
{
    current().draw(sprite, frame, static_cast<float>(x), static_cast<float>(y));
}
void drawSprite(const std::string& sprite, unsigned frame, double x, double y)
{
    drawSprite(indexOf(sprite), frame, x, y);
}

void drawSpriteReversed(int sprite, unsigned frame, double x, double y, bool horizontal, bool vertical)
{
    current().drawReversed(sprite, frame, static_cast<float>(x), static_cast<float>(y), horizontal, vertical);
}
void drawSpriteReversed(const std::string& sprite, unsigned frame, double x, double y, bool horizontal, bool vertical)
{
    drawSpriteReversed(indexOf(sprite), frame, x, y, horizontal, vertical);
}

void drawSpriteRotated(int sprite, unsigned frame, double x, double y, double angle)
{
    current().drawRotated(
        sprite, frame, static_cast<float>(x), static_cast<float>(y), static_cast<float>(angle), false, false);
}
void drawSpriteRotated(const std::string& sprite, unsigned frame, double x, double y, double angle)
{
    drawSpriteRotated(indexOf(sprite), frame, x, y, angle);
}

void drawSpriteScaled(int sprite, unsigned frame, double x, double y, double scale)
{
    drawSpriteScaled(sprite, frame, x, y, scale, scale);
}
void drawSpriteScaled(const std::string& sprite, unsigned frame, double x, double y, double scale)
{
    drawSpriteScaled(indexOf(sprite), frame, x, y, scale, scale);
}
void drawSpriteScaled(int sprite, unsigned frame, double x, double y, double xScale, double yScale)
{
    current().drawScaled(sprite, frame, static_cast<float>(x), static_cast<float>(y), static_cast<float>(xScale),
        static_cast<float>(yScale));
}
void drawSpriteScaled(const std::string& sprite, unsigned frame, double x, double y, double xScale, double yScale)
{
    drawSpriteScaled(indexOf(sprite), frame, x, y, xScale, yScale);
}

void drawSpriteExt(int sprite, unsigned frame, double x, double y, double xScale, double yScale, double angle)
{
    current().drawExt(sprite, frame, static_cast<float>(x), static_cast<float>(y), static_cast<float>(xScale),
        static_cast<float>(yScale), static_cast<float>(angle));
}
void drawSpriteExt(
    const std::string& sprite, unsigned frame, double x, double y, double xScale, double yScale, double angle)
{
    drawSpriteExt(indexOf(sprite), frame, x, y, xScale, yScale, angle);
}

// The source rectangle is truncated toward zero to whole pixels, so left 3.7 becomes 3.
void drawSpritePart(
    int sprite, unsigned frame, double left, double top, double width, double height, double x, double y)
{
    current().drawPart(sprite, frame, static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
        static_cast<int>(height), static_cast<float>(x), static_cast<float>(y));
}
void drawSpritePart(
    const std::string& sprite, unsigned frame, double left, double top, double width, double height, double x, double y)
{
    drawSpritePart(indexOf(sprite), frame, left, top, width, height, x, y);
}

void drawSpriteNumber(
    int sprite, int value, float x, float y, float spacing, bool leftAligned, int minDigits, int firstFrame)
{
    // Counts decimal digits by repeated division. Value 0 counts none, so it only shows when
    // minDigits is at least 1.
    int digits = 0;
    for (int v = value; v > 0; v /= 10)
        ++digits;
    // Horizontal distance between digits: sprite width plus spacing, truncated to int. Width 8 and
    // spacing 2 give 10.
    const int step = static_cast<int>(static_cast<float>(spriteGetWidth(sprite)) + spacing);
    const int count = digits > minDigits ? digits : minDigits;
    // Digits are drawn least significant first, moving left by step. Left aligned, 42 with
    // minDigits 3 and step 10 puts 2 at x+20, 4 at x+10 and the leading position at x. Otherwise
    // the first digit goes at x - (step - spacing + 1), which is x-9 for that step and spacing 2.
    float cx = leftAligned ? x + static_cast<float>(step * (count - 1)) : x - (static_cast<float>(step) - spacing + 1);
    for (int i = 0; i < count; ++i) {
        drawSprite(sprite, static_cast<unsigned>(firstFrame + value % 10), cx, y);
        value /= 10;
        cx -= static_cast<float>(step);
    }
}

void drawSpriteNumber(const std::string& sprite, int value, float x, float y, float spacing, bool leftAligned,
    int minDigits, int firstFrame)
{
    drawSpriteNumber(indexOf(sprite), value, x, y, spacing, leftAligned, minDigits, firstFrame);
}

} // namespace amb
