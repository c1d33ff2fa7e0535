// Terrain drawing: the mask pass, edge pieces and slope shadows over the visible chunks, and
// the building preview.
#include "terra/render/terrainRenderer.h"

#include "assets_api/blockDefinition.h"
#include "assets_api/staticContainer.h"
#include "graphics/glExtensions.h"
#include "graphics/shader.h"
#include "graphics/texture.h"
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"
#include "terra/chunkRange.h"
#include "terra/world.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace terra {

namespace {

// Made on first use and kept until releaseTerrainResources; not destroyed at exit,
// since the GL context may be gone by the time statics are.
struct MaskState {
    amb::Texture mask{"assets/slopesMask2.png", false};
    amb::Shader shader{"assets/shaders/mask.vert", "assets/shaders/mask.frag"};
};

MaskState* maskStateObject = nullptr;
amb::Texture* shadowTextureObject = nullptr;

MaskState& maskState()
{
    if (!maskStateObject)
        maskStateObject = new MaskState;
    return *maskStateObject;
}

const amb::Texture& shadowTexture()
{
    if (!shadowTextureObject)
        shadowTextureObject = new amb::Texture("assets/slopesShadows_46.png", false);
    return *shadowTextureObject;
}

std::uint32_t hashOne(std::uint32_t v)
{
    std::uint32_t w = (v ^ 61u ^ (v >> 16)) << 3;
    w ^= w >> 4;
    return (w * 668265261u) >> 15;
}

const BlockDefinition& block(int id) { return StaticContainer<BlockDefinition>::at(static_cast<unsigned>(id)); }

// The id and shape a tile shows in a layer, or id 0 when the layer rules skip it.
struct LayerTile {
    int id;
    int shape;
};

LayerTile layerTile(const Tile& t, bool frontLayer)
{
    if (frontLayer)
        return t.frontId > 5 ? LayerTile{t.frontId, t.frontShape} : LayerTile{0, 0};
    if (t.backId <= 5)
        return {0, 0};
    // A full block whose definition hides the wall behind it.
    if (t.frontId > 5 && t.frontShape == fullSquareShape && block(t.frontId).wallHidden)
        return {0, 0};
    return {t.backId, t.backShape};
}

int layerId(const Tile& t, bool frontLayer) { return frontLayer ? t.frontId : t.backId; }
int layerShape(const Tile& t, bool frontLayer) { return frontLayer ? t.frontShape : t.backShape; }

// A tile's quad for the mask pass: position, atlas and mask coordinates of each corner.
struct MaskedVertex {
    float x, y, s, t, maskS, maskT;
};

// The quad of a block's tile at (x, y), top-left corner first and clockwise; false when the
// block has no picture.
bool maskedQuad(float x, float y, int blockId, std::uint32_t frame, int shape, MaskedVertex (&quad)[4])
{
    const int sprite = block(blockId).sprite;
    if (sprite < 0)
        return false;
    const int frames = amb::spriteGetNumber(sprite);
    // A sprite without frames fails in the atlas with its own message.
    const int f = frames > 0 ? static_cast<int>(frame % static_cast<std::uint32_t>(frames)) : 0;
    float uv[4];
    amb::spritePartGetTexCoords(sprite, f, 0, 0, 16, 16, uv);
    const float m1 = (16.0f * static_cast<float>(shape % 8)) / 128.0f,
                m2 = (16.0f * static_cast<float>(shape % 8) + 16) / 128.0f;
    const float n1 = (16.0f * static_cast<float>(shape / 8)) / 128.0f,
                n2 = (16.0f * static_cast<float>(shape / 8) + 16) / 128.0f;
    quad[0] = {x, y, uv[0], uv[1], m1, n1};
    quad[1] = {x + 16, y, uv[2], uv[1], m2, n1};
    quad[2] = {x + 16, y + 16, uv[2], uv[3], m2, n2};
    quad[3] = {x, y + 16, uv[0], uv[3], m1, n2};
    return true;
}

// Kept between frames so that a layer's vertices need no allocation.
std::vector<MaskedVertex> layerVertices;

void appendVisibleTiles(const World& world, const amb::View& view, bool frontLayer, std::vector<MaskedVertex>& out)
{
    for (const ChunkTileRange range : ChunkRange(world, view)) {
        const int baseColumn = Chunk::size * range.chunk->cx, baseRow = Chunk::size * range.chunk->cy;
        for (int y = range.y1; y < range.y2; ++y)
            for (int x = range.x1; x < range.x2; ++x) {
                const LayerTile lt = layerTile(range.chunk->tileAt(x, y), frontLayer);
                if (lt.id == 0)
                    continue;
                const int column = baseColumn + x, row = baseRow + y;
                MaskedVertex quad[4];
                if (maskedQuad(16.0f * column, 16.0f * row, lt.id,
                        tileVariantHash(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row)), lt.shape,
                        quad))
                    out.insert(out.end(), std::begin(quad), std::end(quad));
            }
    }
}

// The buffer the layers' vertices go through, made on first use (0 without buffer objects).
GLuint layerBuffer = 0;
bool layerBufferTried = false;

// Pieces small enough for Mesa's GL thread to queue with a copy rather than wait for its queue.
constexpr std::size_t uploadPieceBytes = 4096;

// One draw of the quads: llvmpipe does its vertex work once for the whole array instead of
// taking the vertices call by call, and through a buffer object Mesa's GL thread does it.
void drawMaskedQuads(const std::vector<MaskedVertex>& vertices)
{
    if (vertices.empty())
        return;
    if (!layerBufferTried) {
        layerBufferTried = true;
        if (amb::Extension::get().load(amb::Extension::VertexBufferObject))
            amb::glGenBuffersARB(1, &layerBuffer);
    }
    // Offsets into the buffer, or addresses in the vector without one.
    std::uintptr_t base = reinterpret_cast<std::uintptr_t>(vertices.data());
    if (layerBuffer != 0) {
        const std::size_t bytes = vertices.size() * sizeof(MaskedVertex);
        amb::glBindBufferARB(GL_ARRAY_BUFFER_ARB, layerBuffer);
        amb::glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(bytes), nullptr, GL_STREAM_DRAW_ARB);
        for (std::size_t at = 0; at < bytes; at += uploadPieceBytes)
            amb::glBufferSubDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLintptrARB>(at),
                static_cast<GLsizeiptrARB>(std::min(uploadPieceBytes, bytes - at)),
                reinterpret_cast<const char*>(vertices.data()) + at);
        base = 0;
    }
    constexpr GLsizei stride = sizeof(MaskedVertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(base + offsetof(MaskedVertex, x)));
    amb::glClientActiveTextureARB(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(base + offsetof(MaskedVertex, s)));
    amb::glClientActiveTextureARB(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(base + offsetof(MaskedVertex, maskS)));
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertices.size()));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    amb::glClientActiveTextureARB(GL_TEXTURE0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (layerBuffer != 0)
        amb::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    // The current coordinates as the last vertex given one by one would have left them.
    const MaskedVertex& last = vertices.back();
    amb::glMultiTexCoord2fARB(GL_TEXTURE0, last.s, last.t);
    amb::glMultiTexCoord2fARB(GL_TEXTURE1, last.maskS, last.maskT);
}

// The pieces of one tile that overlap its lower neighbours.
void drawEdgePieces(const World& world, int column, int row, bool frontLayer)
{
    const Tile& here = world.tileAt(column, row);
    const int m = layerId(here, frontLayer);
    if (m <= 5)
        return;
    const int u = layerShape(here, frontLayer);
    auto idAt = [&](int dx, int dy) { return layerId(world.tileAt(column + dx, row + dy), frontLayer); };
    const int l = idAt(-1, 0), r = idAt(1, 0), t = idAt(0, -1), b = idAt(0, 1);
    const int tl = idAt(-1, -1), tr = idAt(1, -1), bl = idAt(-1, 1), br = idAt(1, 1);
    const int tlShape = layerShape(world.tileAt(column - 1, row - 1), frontLayer);
    const int trShape = layerShape(world.tileAt(column + 1, row - 1), frontLayer);
    const int priority = block(m).drawPriority;
    auto lower = [&](int n) {
        const int p = block(n).drawPriority;
        return p < priority || (p == priority && n < m);
    };
    const bool uTop = shapeFullTop(u), uBottom = shapeFullBottom(u), uLeft = shapeFullLeft(u),
               uRight = shapeFullRight(u);
    const bool lowL = lower(l), lowR = lower(r), lowT = lower(t), lowB = lower(b);
    const bool lowTL = lower(tl), lowTR = lower(tr), lowBL = lower(bl), lowBR = lower(br);

    const int sprite = block(m).sprite;
    // A block whose picture was not found at load has nothing to show.
    if (sprite < 0)
        return;
    const unsigned frame = tileVariantHash(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row));
    const float px = 16.0f * column, py = 16.0f * row;
    auto piece = [&](int sx, int sy, int w, int h, float dx, float dy) {
        amb::drawSpritePart(sprite, frame, sx, sy, w, h, px + dx, py + dy);
    };

    if (tl == m && lowT && uRight && uTop && shapeFullRight(tlShape))
        piece(0, 8, 8, 8, 0, -8);
    if (tl == m && lowL && uLeft && uBottom && shapeFullBottom(tlShape))
        piece(8, 0, 8, 8, -8, 0);
    if (tr == m && lowT && uLeft && uTop && shapeFullLeft(trShape))
        piece(8, 8, 8, 8, 8, -8);
    if (tr == m && lowR && uRight && uBottom && shapeFullBottom(trShape))
        piece(0, 0, 8, 8, 16, 0);
    if (lowT && uTop && lowL && lowTL && uLeft)
        piece(0, 16, 16, 16, -8, -8);
    if (lowT && uTop && lowTR && lowR && uRight)
        piece(16, 16, 16, 16, 8, -8);
    if (lowB && uBottom && lowBR && lowR && uRight)
        piece(16, 32, 16, 16, 8, 8);
    if (lowB && uBottom && lowBL && lowL && uLeft)
        piece(0, 32, 16, 16, -8, 8);
    if (lowL && uLeft && t == m && lowTL)
        piece(0, 24, 8, 8, -8, 0);
    if (lowL && uLeft && b == m && lowBL)
        piece(0, 32, 8, 8, -8, 8);
    if (lowR && uRight && t == m && lowTR)
        piece(24, 24, 8, 8, 16, 0);
    if (lowR && uRight && b == m && lowBR)
        piece(24, 32, 8, 8, 16, 8);
    if (lowT && uTop && l == m && lowTL)
        piece(8, 16, 8, 8, 0, -8);
    if (lowT && uTop && r == m && lowTR)
        piece(16, 16, 8, 8, 8, -8);
    if (lowB && uBottom && l == m && lowBL)
        piece(8, 40, 8, 8, 0, 16);
    if (lowB && uBottom && r == m && lowBR)
        piece(16, 40, 8, 8, 8, 16);
}

} // namespace

std::uint32_t tileVariantHash(std::uint32_t column, std::uint32_t row)
{
    return hashOne(column * row) + hashOne(column);
}

void beginSlopeMaskPass()
{
    // Also drawn from an object's draw (the building preview), maybe inside an open sprite batch.
    amb::spriteBatchBreak();
    MaskState& state = maskState();
    if (amb::Texture::useMultitexturing())
        amb::glActiveTextureARB(GL_TEXTURE0);
    amb::metatextureBind("blocks");
    state.mask.bind(1);
    glEnable(GL_TEXTURE_2D);
    state.shader.use();
    state.shader.sendUniform1i("tex", 0);
    state.shader.sendUniform1i("mask", 1);
}

void drawSlopeMaskedTile(float x, float y, int blockId, std::uint32_t frame, int shape)
{
    MaskedVertex quad[4];
    if (!maskedQuad(x, y, blockId, frame, shape, quad))
        return;
    for (const MaskedVertex& v : quad) {
        amb::glMultiTexCoord2fARB(GL_TEXTURE0, v.s, v.t);
        amb::glMultiTexCoord2fARB(GL_TEXTURE1, v.maskS, v.maskT);
        glVertex2f(v.x, v.y);
    }
}

void endSlopeMaskPass()
{
    MaskState& state = maskState();
    state.shader.unuse();
    state.mask.unbind();
    if (amb::Texture::useMultitexturing()) {
        amb::glActiveTextureARB(GL_TEXTURE1);
        glDisable(GL_TEXTURE_2D);
        amb::glActiveTextureARB(GL_TEXTURE0);
    }
}

void drawTerrain(const World& world, const amb::View& view, bool frontLayer, bool edgePieces)
{
    beginSlopeMaskPass();
    const amb::Shader& shader = maskState().shader;
    shader.sendUniform1i("isBack", frontLayer ? 0 : 1);
    shader.sendUniform1i("posable", 1);
    glColor4f(1, 1, 1, 1);
    layerVertices.clear();
    appendVisibleTiles(world, view, frontLayer, layerVertices);
    drawMaskedQuads(layerVertices);
    endSlopeMaskPass();

    if (edgePieces) {
        amb::spritesRenderAuto(false);
        if (!frontLayer)
            glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
        glBegin(GL_QUADS);
        for (const ChunkTileRange range : ChunkRange(world, view)) {
            const int baseColumn = Chunk::size * range.chunk->cx, baseRow = Chunk::size * range.chunk->cy;
            for (int y = range.y1; y < range.y2; ++y)
                for (int x = range.x1; x < range.x2; ++x)
                    drawEdgePieces(world, baseColumn + x, baseRow + y, frontLayer);
        }
        glEnd();
        amb::spritesRenderAuto(true);
    }
    // Unbound in both cases, so that no later draw takes the atlas for bound.
    amb::metatextureUnbind();
    glColor4f(1, 1, 1, 1);
}

void drawTiles(float x, float y, const std::vector<Tile>& tiles, int width, int height, bool frontLayer)
{
    beginSlopeMaskPass();
    const amb::Shader& shader = maskState().shader;
    shader.sendUniform1i("isBack", frontLayer ? 0 : 1);
    shader.sendUniform1i("posable", 0);
    glBegin(GL_QUADS);
    glColor4f(1, 1, 1, 1);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) {
            const std::size_t n =
                static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * static_cast<std::size_t>(width);
            // A list shorter than its size says has nothing more to show.
            if (n >= tiles.size())
                continue;
            const LayerTile lt = layerTile(tiles[n], frontLayer);
            if (lt.id == 0)
                continue;
            drawSlopeMaskedTile(x + 16.0f * i, y + 16.0f * j, lt.id,
                tileVariantHash(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)), lt.shape);
        }
    glEnd();
    amb::metatextureUnbind();
    endSlopeMaskPass();
    glColor4f(1, 1, 1, 1);
}

void drawSlopeShadows(const World& world, int firstColumn, int firstRow, int endColumn, int endRow)
{
    const amb::Texture& texture = shadowTexture();
    texture.bind(0);
    glBegin(GL_QUADS);
    auto covered = [&](int column, int row) {
        const Tile& t = world.tileAt(column, row);
        return t.frontId != 0 && t.frontShape == fullSquareShape;
    };
    for (int row = firstRow; row < endRow; ++row)
        for (int column = firstColumn; column < endColumn; ++column) {
            const Tile& t = world.tileAt(column, row);
            if (t.frontId < 6)
                continue;
            if (covered(column - 1, row) && covered(column + 1, row) && covered(column, row - 1) &&
                covered(column, row + 1))
                continue;
            const float x = 16.0f * column - 8, y = 16.0f * row - 8;
            const float u1 = 32.0f * t.frontShape / 1472.0f, u2 = u1 + 1.0f / 46.0f;
            glTexCoord2f(u1, 0);
            glVertex2f(x, y);
            glTexCoord2f(u2, 0);
            glVertex2f(x + 32, y);
            glTexCoord2f(u2, 1);
            glVertex2f(x + 32, y + 32);
            glTexCoord2f(u1, 1);
            glVertex2f(x, y + 32);
        }
    glEnd();
    texture.unbind();
}

void releaseTerrainResources()
{
    delete maskStateObject;
    maskStateObject = nullptr;
    delete shadowTextureObject;
    shadowTextureObject = nullptr;
    if (layerBuffer != 0)
        amb::glDeleteBuffersARB(1, &layerBuffer);
    layerBuffer = 0;
    layerBufferTried = false;
}

} // namespace terra
