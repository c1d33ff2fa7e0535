// Fire: one program-wide particle system with a "fire" and a "firebig" type, drawn from an atlas
// packed out of the fire particle pictures. Flying magic bullets shed fire into it.
#pragma once

#include "image/image.h"
#include "sprite/partSystem.h"

#include <memory>
#include <string>

namespace amb {
class PartType;
}

class FireEffects {
public:
    // Packs every picture under folder. The atlas texture is made on the first draw, so emitting
    // and stepping need no GL context.
    explicit FireEffects(const std::string& folder = "assets/Effects/Particles");
    FireEffects(const FireEffects&) = delete;
    FireEffects& operator=(const FireEffects&) = delete;

    // Built on first use (main thread); release drops it with its texture while the GL context exists.
    static FireEffects& instance();
    static void release();

    // Two particles at (x, y): "fire" up to size 1.5, "firebig" above, with a size offset.
    void emit(float x, float y, float size);
    void update(float dt);
    void draw();

    const amb::PartSystem& system() const { return m_system; }
    const std::shared_ptr<amb::PartType>& fire() const { return m_fire; }
    const std::shared_ptr<amb::PartType>& fireBig() const { return m_fireBig; }

private:
    amb::PartSystem m_system;
    // The packed atlas picture until the first draw uploads it.
    amb::Image m_picture;
    bool m_uploaded = false;
    std::shared_ptr<amb::PartType> m_fire;
    std::shared_ptr<amb::PartType> m_fireBig;
};
