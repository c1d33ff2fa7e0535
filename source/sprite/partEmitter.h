// Where the particles of a burst appear: at a point, or spread uniformly or
// with a bell-shaped spread over a rectangle, an ellipse, a diamond or a line.
#pragma once

#include <memory>

#pragma GCC visibility push(default)
namespace amb {

class PartSystem;
class PartType;

class PartEmitter {
public:
    virtual ~PartEmitter() = default;
    // count particles of the type around (x, y), one burst of 1 each.
    virtual void burst(
        PartSystem& system, float x, float y, const std::shared_ptr<PartType>& type, unsigned int count) const = 0;
};

class PartEmitterPoint : public PartEmitter {
public:
    void burst(
        PartSystem& system, float x, float y, const std::shared_ptr<PartType>& type, unsigned int count) const override;
};

class PartEmitterRegion : public PartEmitter {
public:
    PartEmitterRegion(float x1, float y1, float x2, float y2, bool gaussian)
        : x1(x1), y1(y1), x2(x2), y2(y2), gaussian(gaussian)
    {
    }

    // A value in [lo, hi]: uniform, or bell-shaped around the middle (draws
    // beyond the spread land at 0.35 or 0.65 of the way).
    float sample(float lo, float hi) const;

    float x1, y1, x2, y2;
    bool gaussian;
};

class PartEmitterRectangle : public PartEmitterRegion {
public:
    using PartEmitterRegion::PartEmitterRegion;
    void burst(
        PartSystem& system, float x, float y, const std::shared_ptr<PartType>& type, unsigned int count) const override;
};

class PartEmitterEllipse : public PartEmitterRegion {
public:
    PartEmitterEllipse(float x1, float y1, float x2, float y2, bool gaussian);
    void burst(
        PartSystem& system, float x, float y, const std::shared_ptr<PartType>& type, unsigned int count) const override;
    // Centre and radii from the corners, after they were changed.
    void updateBounds();

    float centerX = 0, centerY = 0, radiusX = 0, radiusY = 0;
};

class PartEmitterDiamond : public PartEmitterEllipse {
public:
    using PartEmitterEllipse::PartEmitterEllipse;
    void burst(
        PartSystem& system, float x, float y, const std::shared_ptr<PartType>& type, unsigned int count) const override;
};

class PartEmitterLine : public PartEmitterRegion {
public:
    using PartEmitterRegion::PartEmitterRegion;
    void burst(
        PartSystem& system, float x, float y, const std::shared_ptr<PartType>& type, unsigned int count) const override;
};

} // namespace amb
#pragma GCC visibility pop
