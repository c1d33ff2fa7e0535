// Drawing strategies for projectiles: a sprite of the "bullets" atlas drawn rotated. Kept beside
// the motions; no projectile uses them.
#pragma once

#include <string>

class BulletRender {
public:
    BulletRender() = default;
    BulletRender(const BulletRender&) = delete;
    BulletRender& operator=(const BulletRender&) = delete;
    virtual ~BulletRender() = default;
    virtual void render(float x, float y, float angle) const = 0;
};

class BulletRenderSprite : public BulletRender {
public:
    // Looks the sprite up in "bullets" (which becomes the current atlas).
    explicit BulletRenderSprite(const std::string& sprite);
    // Nothing for a sprite the atlas does not have.
    void render(float x, float y, float angle) const override;

private:
    int m_sprite;
};
