// Spawn patterns of projectile motions.
#include "living/bulletBurst.h"

#include "core/truncation.h"

// Turns a pattern kind into shot angles: 0 keeps the angle, 1 spaces n shots evenly over 360
// degrees, 2 spreads n shots over an arc. run passes each angle to makeBulletMotion and then to
// make.
std::vector<float> BulletBurst::shotAngles(float angle, int kind, const std::vector<float>& p)
{
    std::vector<float> angles;
    if (kind == 0 && p.size() >= 1) {
        angles.push_back(angle);
        return angles;
    }
    if ((kind != 1 || p.size() < 2) && (kind != 2 || p.size() < 3))
        return angles;
    const int n = amb::truncToInt(p[1]);
    if (n <= 0 || n > maxShots)
        return angles;
    const float fn = static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float fi = static_cast<float>(i);
        // For a fan with n 4, arc 90 and angle 0, the shots are at -45, -22.5, 0 and 22.5 degrees;
        // a ring of 4 is at 0, 90, 180 and 270.
        angles.push_back(kind == 1 ? angle + fi * 360.f / fn : angle + p[2] * (fi - fn * 0.5f) / fn);
    }
    return angles;
}

void BulletBurst::run(int type, const std::vector<float>& m, int kind, const std::vector<float>& p)
{
    if (m.empty())
        return;
    for (float angle : shotAngles(m[0], kind, p)) {
        std::vector<float> parameters = m;
        parameters[0] = angle;
        std::unique_ptr<BulletMotion> motion = makeBulletMotion(type, parameters, p[0]);
        if (!motion)
            return;
        make(motion, 0.f, 0.f);
    }
}

bool BulletBurst::fits(int type, const std::vector<float>& m, int kind, const std::vector<float>& p)
{
    return !m.empty() && !shotAngles(m[0], kind, p).empty() && makeBulletMotion(type, m, p[0]) != nullptr;
}
