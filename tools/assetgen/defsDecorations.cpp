// Decorations and plants: furniture, chests, traps, lights and vegetation, one
// drawer per name; frames are variants or animation steps as the list says.
#include "defs.h"

#include "paint.h"

#include <cmath>
#include <functional>
#include <map>

namespace assetgen {

namespace {

// These shared colours make the wood, stone, iron and leaves of different drawers match.
const Rgba kWood = rgba(150, 100, 55), kWoodDark = rgba(100, 65, 35), kStone = rgba(130, 128, 134),
           kStoneDark = rgba(86, 84, 92), kIron = rgba(120, 122, 132), kLeaf = rgba(70, 150, 60);

void flame(Canvas& f, float x, float y, float s, int i)
{
    // wob sways the tip sideways by up to a quarter of the size, varying with the frame index.
    // With s = 5 the tip sits 7 pixels above the base and sways up to 1.25 pixels.
    float wob = std::sin(i * 1.9f) * s * 0.25f;
    f.fillPoly({{x - s * 0.5f, y}, {x + wob, y - s * 1.4f}, {x + s * 0.5f, y}}, rgba(255, 140, 30));
    f.fillCircle(x, y - s * 0.2f, s * 0.5f, rgba(255, 140, 30));
    // The yellow core is drawn over the orange body at half its width, so it stays inside the
    // flame.
    f.fillPoly({{x - s * 0.25f, y}, {x + wob * 0.5f, y - s * 0.9f}, {x + s * 0.25f, y}}, rgba(255, 230, 120));
}

void chest(Canvas& f, int i, Rgba body, Rgba band, Rgba lock, bool runes)
{
    // The chest is laid out from the canvas size: a 14-pixel body on the bottom edge, with bands
    // at fixed insets from both sides. On a 32-pixel-high frame the body starts at y = 18 and the
    // closed lid at y = 11.
    int w = f.width(), h = f.height();
    int top = h - 14;
    f.fillRect(4, top, w - 8, 14, body);
    f.fillRect(4, top, w - 8, 2, shade(body, 1.2f));
    f.fillRect(4, top + 5, w - 8, 2, band);
    f.fillRect(8, top, 2, 14, band);
    f.fillRect(w - 10, top, 2, 14, band);
    // Frame 0 is the closed chest with its lid and lock, and every later frame shows it open.
    if (i == 0) {
        f.fillRect(4, top - 7, w - 8, 7, shade(body, 1.1f));
        f.fillRect(4, top - 7, w - 8, 1, shade(body, 1.35f));
        f.fillRect(w / 2 - 2, top - 2, 4, 5, lock);
    } else {
        // Lid thrown back, the treasure glinting inside.
        f.fillRect(4, top - 11, w - 8, 4, shade(body, 0.9f));
        f.fillRect(6, top - 1, w - 12, 3, rgba(40, 25, 20));
        f.fillCircle(w / 2.0f - 3, top, 2, rgba(250, 210, 60));
        f.fillCircle(w / 2.0f + 2, top - 1, 2, rgba(250, 210, 60));
    }
    // Runes are three small marks across the lower front.
    if (runes)
        for (int k = 0; k < 3; ++k)
            f.fillRect(11 + k * 4, top + 9, 2, 3, rgba(120, 220, 255));
}

void trap(Canvas& f, int i, int n, Rgba muzzle, bool fire, bool ceiling)
{
    int w = f.width(), h = f.height();
    // A ceiling trap is a row of four spikes hanging from a plate. They are drawn short, 2 pixels
    // instead of 5, only on the middle frame n / 2.
    if (ceiling) {
        f.fillRect(2, 0, w - 4, 5, kStoneDark);
        for (int k = 0; k < 4; ++k) {
            float x = 3 + k * 3.5f;
            float len = i == n / 2 ? 2 : 5;
            f.fillPoly({{x, 5}, {x + 1, 5 + len}, {x + 2, 5}}, rgba(200, 205, 215));
        }
        return;
    }
    f.fillRect(0, 3, 11, h - 6, kStone);
    f.fillRect(0, 3, 11, 2, shade(kStone, 1.2f));
    // A wall trap pulls its muzzle back one pixel on the last frame, and shows its shot, a flame
    // or a pale bar, only on the middle frame. With 4 frames the shot is on frame 2 and the recoil
    // on frame 3; with 1 frame both fall on frame 0.
    float recoil = i == n - 1 ? -1.0f : 0.0f;
    f.fillRect(static_cast<int>(10 + recoil), h / 2 - 2, 5, 4, muzzle);
    if (i == n / 2) {
        if (fire)
            flame(f, 15, h / 2.0f + 2, 5, i);
        else
            f.fillRect(13, h / 2 - 1, 3, 2, rgba(230, 230, 240));
    }
    f.fillCircle(5, h / 2.0f, 2, shade(kStone, 0.7f));
}

void spikes(Canvas& f, float height, Rgba plate)
{
    int w = f.width(), h = f.height();
    f.fillRect(0, h - 3, w, 3, plate);
    // A height of zero or less draws only the plate, for the retracted frames.
    if (height <= 0)
        return;
    for (int k = 0; k < 4; ++k) {
        // The four spikes stand 4 pixels apart, each 3 pixels wide at the base, rising height
        // pixels above the plate.
        float x = 1 + k * 4.0f;
        f.fillPoly({{x, h - 3.0f}, {x + 1.5f, h - 3 - height}, {x + 3, h - 3.0f}}, rgba(210, 214, 224));
    }
}

using Drawer = std::function<void(Canvas&, int i, int n)>;

const std::map<std::string, Drawer>& drawers()
{
    // The table is built on first use and looked up by stem. Each drawer gets the frame index i
    // and the sheet's frame count n. Most entries place shapes at fixed pixel positions, so
    // changing a listed frame size means changing its drawer too.
    static const std::map<std::string, Drawer> table = {
        {"alchemyTable",
            [](Canvas& f, int i, int) {
                f.fillRect(2, 18, 28, 4, kWood), f.fillRect(4, 22, 3, 10, kWoodDark),
                    f.fillRect(25, 22, 3, 10, kWoodDark);
                f.fillCircle(10, 14, 4, rgba(120, 220, 120, 220)), f.fillRect(9, 6, 2, 5, rgba(200, 230, 240, 200));
                f.fillRect(18, 9, 5, 9, rgba(200, 120, 230, 220));
                // Two bubbles rise 1.5 pixels per frame and wrap every four frames. The second
                // bubble starts two steps ahead of the first.
                for (int k = 0; k < 2; ++k)
                    f.fillCircle(10 + k * 2.0f, 9.0f - ((i + k * 2) % 4) * 1.5f, 1, rgba(220, 255, 220));
            }},
        {"anvil",
            [](Canvas& f, int, int) {
                f.fillRect(10, 9, 12, 7, kWoodDark);
                f.fillPoly({{4, 2}, {28, 2}, {24, 6}, {20, 6}, {20, 9}, {12, 9}, {12, 6}, {7, 6}}, kIron);
                f.fillRect(6, 2, 22, 1, shade(kIron, 1.3f));
            }},
        {"banner",
            [](Canvas& f, int i, int) {
                Rgba c = i == 0 ? rgba(160, 40, 50) : rgba(50, 70, 160);
                f.fillRect(1, 0, 14, 2, kWoodDark);
                f.fillPoly({{2, 2}, {14, 2}, {14, 30}, {8, 25}, {2, 30}}, c);
                f.fillCircle(8, 11, 3, rgba(230, 200, 80));
            }},
        {"bones",
            [](Canvas& f, int i, int) {
                // The Rng is seeded from the frame number, so each frame scatters its own bones.
                // The skull moves one pixel right per frame.
                Rng rng("bones" + std::to_string(i));
                for (int k = 0; k < 3; ++k) {
                    float x = rng.range(3, 13), y = rng.range(11, 14);
                    f.line(x - 3, y, x + 3, y - rng.range(-2, 2), 1.5f, rgba(230, 225, 205));
                }
                f.fillCircle(8.0f + i, 11, 3, rgba(230, 225, 205)), f.fillRect(7 + i, 10, 1, 1, rgba(30, 25, 30));
            }},
        {"bush",
            [](Canvas& f, int i, int) {
                f.fillEllipse(16, 10, 14, 6, shade(kLeaf, 0.8f));
                f.fillEllipse(10, 8, 7, 5, kLeaf), f.fillEllipse(22, 9, 7, 5, kLeaf);
                for (int k = 0; k < 5; ++k)
                    f.fillCircle(6 + k * 5.0f, 8.0f + (k + i) % 3 * 2, 1.5f, rgba(200, 40, 70));
            }},
        {"cactus",
            [](Canvas& f, int i, int) {
                Rgba g = rgba(70, 150, 80);
                f.fillRect(5, 6, 6, 26, g), f.fillCircle(8, 6, 3, g);
                // The left arm sits 2 pixels lower each frame, and frame 1 has no right arm.
                f.fillRect(1, 14 + i * 2, 4, 3, g), f.fillRect(1, 8 + i * 2, 3, 7, g);
                if (i != 1)
                    f.fillRect(11, 12, 4, 3, g), f.fillRect(12, 6, 3, 7, g);
                f.line(7, 8, 7, 30, 1, shade(g, 1.3f));
            }},
        {"chestCave", [](Canvas& f, int i, int) { chest(f, i, rgba(110, 80, 50), kIron, rgba(200, 200, 210), false); }},
        {"chestDeep",
            [](Canvas& f, int i, int) {
                chest(f, i, rgba(70, 50, 90), rgba(170, 110, 240), rgba(230, 200, 255), false);
            }},
        {"chestSealed",
            [](Canvas& f, int i, int) { chest(f, i, rgba(60, 60, 70), rgba(90, 90, 110), rgba(120, 220, 255), true); }},
        {"chestFrost",
            [](Canvas& f, int i, int) {
                chest(f, i, rgba(150, 190, 220), rgba(230, 245, 255), rgba(90, 140, 200), false);
            }},
        {"chestSandstone",
            [](Canvas& f, int i, int) {
                chest(f, i, rgba(210, 170, 110), rgba(160, 120, 70), rgba(240, 200, 60), false);
            }},
        {"chestWood", [](Canvas& f, int i, int) { chest(f, i, kWood, kWoodDark, rgba(230, 200, 70), false); }},
        {"cobweb",
            [](Canvas& f, int i, int) {
                Rgba c = rgba(230, 230, 235, 170);
                // Frame 0 hangs from the top-left corner, and any other frame mirrors it from the
                // top right. Spokes fan out from the corner, and cross threads join the top edge
                // to the side.
                float cx = i == 0 ? 0 : 15;
                for (int k = 0; k < 4; ++k)
                    f.line(cx, 0, i == 0 ? 15 - k * 4.0f : k * 4.0f, k * 4.0f + 3, 1, c);
                for (int r = 4; r <= 12; r += 4)
                    f.line(i == 0 ? r : 15 - r, 0, i == 0 ? 0 : 15, static_cast<float>(r), 1, c);
            }},
        {"crystalCluster",
            [](Canvas& f, int i, int) {
                for (int k = 0; k < 3; ++k) {
                    // Each crystal's height cycles through 6, 9 and 12 with k + i, and the whole
                    // cluster moves one pixel right per frame.
                    float x = 4 + k * 4.0f + i, hgt = 6 + ((k + i) % 3) * 3.0f;
                    f.fillPoly({{x - 2, 16}, {x, 16 - hgt}, {x + 2, 16}}, rgba(170, 110, 240));
                    f.line(x, 15, x, 17 - hgt, 1, rgba(230, 200, 255));
                }
            }},
        {"dartTrap", [](Canvas& f, int i, int n) { trap(f, i, n, kIron, false, false); }},
        {"fireTrap", [](Canvas& f, int i, int n) { trap(f, i, n, rgba(160, 70, 40), true, false); }},
        {"ringTrap", [](Canvas& f, int i, int n) { trap(f, i, n, kIron, false, true); }},
        {"deadBush",
            [](Canvas& f, int i, int) {
                Rgba c = rgba(140, 110, 70);
                f.line(8, 16, 8, 8, 1.5f, c), f.line(8, 11, 3 + i, 5, 1, c), f.line(8, 10, 13 - i, 4, 1, c),
                    f.line(8, 13, 12, 9, 1, c);
            }},
        {"doorWood",
            [](Canvas& f, int i, int) {
                // Frame 0 is the closed door, 12 pixels wide. Any later frame shows the open door
                // as a panel reaching out to x = 30.
                if (i == 0) {
                    f.fillRect(2, 0, 12, 48, kWood);
                    for (int y = 0; y < 48; y += 8)
                        f.fillRect(2, y, 12, 1, kWoodDark);
                    f.fillRect(11, 24, 2, 3, rgba(230, 200, 80));
                } else {
                    f.fillRect(0, 0, 3, 48, kWoodDark);
                    f.fillPoly({{3, 0}, {30, 4}, {30, 44}, {3, 48}}, kWood);
                    f.line(3, 24, 30, 24, 1, kWoodDark);
                }
            }},
        {"flowerRed",
            [](Canvas& f, int i, int) {
                // The stem tip and the flower head lean i - 1 pixels, so frame 1 stands straight.
                f.line(8, 16, 8.0f + i - 1, 7, 1, rgba(60, 140, 50));
                f.fillEllipse(5, 12, 2, 1, rgba(60, 140, 50));
                for (int k = 0; k < 5; ++k)
                    f.fillCircle(8.0f + i - 1 + 2.2f * std::cos(k * 1.2566f), 5 + 2.2f * std::sin(k * 1.2566f), 1.6f,
                        rgba(220, 40, 40));
                f.put(7 + i, 5, rgba(40, 20, 20));
            }},
        {"furnace",
            [](Canvas& f, int i, int) {
                f.fillRect(3, 4, 26, 28, kStone);
                for (int y = 4; y < 32; y += 5)
                    f.fillRect(3, y, 26, 1, kStoneDark);
                f.fillRect(9, 16, 14, 12, rgba(40, 20, 20));
                // The fire alternates between size 5 and size 6 on even and odd frames.
                flame(f, 16, 27, 5 + (i % 2), i);
                f.fillRect(12, 0, 6, 4, kStoneDark);
            }},
        {"glowMushroom",
            [](Canvas& f, int i, int) {
                softBlob(f, 8, 9, 7, rgba(90, 180, 255, 110));
                f.fillRect(7, 9, 2, 7, rgba(200, 220, 230));
                // The cap narrows by half a pixel each frame, and frame 2 adds a second small
                // mushroom to the right.
                f.fillEllipse(8, 8, 5.0f - i * 0.5f, 3, rgba(80, 170, 250));
                if (i == 2)
                    f.fillRect(12, 12, 1, 4, rgba(200, 220, 230)),
                        f.fillEllipse(12.5f, 11, 2, 1.5f, rgba(80, 170, 250));
            }},
        {"grassTuft",
            [](Canvas& f, int i, int) {
                Rng rng("tuft" + std::to_string(i));
                for (int k = 0; k < 6; ++k) {
                    float x = 2 + k * 2.3f, top = rng.range(4, 11);
                    f.line(x, 16, x + rng.range(-2, 2), top, 1, k % 2 ? kLeaf : shade(kLeaf, 1.2f));
                }
            }},
        {"healingShrine",
            [](Canvas& f, int i, int) {
                // The glow pulses between radius 10 and 12 on even and odd frames.
                softBlob(f, 16, 12, 10 + (i % 2) * 2.0f, rgba(255, 220, 140, 140));
                f.fillRect(6, 24, 20, 8, kStone), f.fillRect(9, 10, 14, 14, kStone);
                f.fillPoly({{8, 10}, {16, 3}, {24, 10}}, kStoneDark);
                f.fillCircle(16, 16, 3, rgba(255, 120, 140)), f.fillCircle(16, 16, 1.5f, rgba(255, 220, 230));
            }},
        {"heartPlant",
            [](Canvas& f, int i, int) {
                f.line(8, 32, 8, 10, 2, rgba(60, 130, 50));
                f.fillEllipse(4, 22, 4, 2, kLeaf), f.fillEllipse(12, 18, 4, 2, kLeaf);
                // The heart hangs 2 pixels lower each frame.
                float y = 8.0f + i * 2;
                f.fillCircle(6.5f, y, 3, rgba(230, 40, 90)), f.fillCircle(9.5f, y, 3, rgba(230, 40, 90));
                f.fillPoly({{3.5f, y + 1}, {12.5f, y + 1}, {8, y + 6}}, rgba(230, 40, 90));
            }},
        {"icicle",
            [](Canvas& f, int i, int) {
                // Even frames draw two icicles and odd frames three. Each icicle is 3 pixels
                // shorter than the one before, and all lose a pixel per frame.
                for (int k = 0; k < 2 + i % 2; ++k) {
                    float x = 4 + k * 5.0f + i, len = 12.0f - k * 3 - i;
                    f.fillPoly({{x - 2, 0}, {x, len}, {x + 2, 0}}, rgba(200, 235, 255, 220));
                    f.line(x - 0.5f, 1, x - 0.5f, len - 3, 1, rgba(255, 255, 255));
                }
            }},
        {"lantern",
            [](Canvas& f, int i, int) {
                f.line(8, 0, 8, 3, 1, kIron);
                // The glow's alpha alternates between 90 and 110, while the flame size cycles
                // every three frames, so the two rhythms drift against each other.
                softBlob(f, 8, 9, 7, rgba(255, 210, 120, 90 + 20 * (i % 2)));
                f.frameRect(4, 3, 8, 11, kIron);
                f.fillRect(5, 4, 6, 9, rgba(255, 220, 140, 150));
                flame(f, 8, 12, 3.0f + (i % 3) * 0.3f, i);
            }},
        {"mushroom",
            [](Canvas& f, int i, int) {
                f.fillRect(7, 10, 2, 6, rgba(230, 220, 200));
                f.fillEllipse(8, 9, 5.0f + i * 0.5f, 3, rgba(170, 110, 70));
                f.fillCircle(6, 8, 1, rgba(240, 220, 190));
            }},
        {"plantFlower",
            [](Canvas& f, int i, int) {
                // The stem grows 2.5 pixels per frame. A leaf appears from frame 1, a bud at frame
                // 3 and an open bloom from frame 4, with the yellow centre on frame 4 only. Its
                // icon uses the last frame through the plant rule in drawListed.
                float hgt = 3 + i * 2.5f;
                f.line(8, 16, 8, 16 - hgt, 1, rgba(60, 140, 50));
                if (i >= 1)
                    f.fillEllipse(6, 15 - hgt * 0.4f, 2, 1, kLeaf);
                if (i >= 3)
                    f.fillCircle(8, 16 - hgt, i == 3 ? 1.5f : 2.5f, rgba(240, 120, 180));
                if (i == 4)
                    f.put(8, static_cast<int>(16 - hgt), rgba(255, 230, 80));
            }},
        {"plantWheat",
            [](Canvas& f, int i, int) {
                float hgt = 3 + i * 2.2f;
                // Stalks are green before frame 4 and golden from then on. Ears appear from frame
                // 3 and take the ripe gold only on frame 5.
                Rgba stalk = i < 4 ? rgba(90, 170, 60) : rgba(210, 180, 80);
                for (int k = 0; k < 3; ++k)
                    f.line(5 + k * 3.0f, 16, 5 + k * 3.0f, 16 - hgt, 1, stalk);
                if (i >= 3)
                    for (int k = 0; k < 3; ++k)
                        f.fillEllipse(
                            5 + k * 3.0f, 16 - hgt, 1.2f, 2.5f, i == 5 ? rgba(240, 200, 70) : rgba(170, 190, 90));
            }},
        {"platformWood",
            [](Canvas& f, int, int) {
                f.fillRect(0, 0, 16, 5, kWood);
                f.fillRect(0, 0, 16, 1, shade(kWood, 1.25f));
                f.fillRect(0, 4, 16, 1, kWoodDark);
                f.put(3, 2, kWoodDark), f.put(12, 2, kWoodDark);
            }},
        {"pressureSpikes",
            [](Canvas& f, int i, int) { spikes(f, i >= 2 ? 3.0f + (i - 2) * 2.0f : 0, rgba(120, 100, 90)); }},
        {"spikeTrap", [](Canvas& f, int i, int) { spikes(f, i >= 3 ? 9.0f : i * 3.0f, kStoneDark); }},
        {"rockPile",
            [](Canvas& f, int i, int) {
                // Four stones, alternately dark and light, are placed from an Rng seeded with the
                // frame number, so each frame is a different pile.
                Rng rng("rocks" + std::to_string(i));
                for (int k = 0; k < 4; ++k) {
                    const float rx = rng.range(2, 3.5f), y = rng.range(12, 14), x = rng.range(3, 13);
                    f.fillEllipse(x, y, rx, 2.5f, k % 2 ? kStone : kStoneDark);
                }
            }},
        {"snowShrub",
            [](Canvas& f, int i, int) {
                f.fillEllipse(8, 11, 6.0f + i * 0.5f, 5, rgba(60, 110, 70));
                f.fillEllipse(8, 8, 5, 2.5f, rgba(240, 246, 255));
                f.fillCircle(4, 11, 1.5f, rgba(240, 246, 255));
            }},
        {"spellTable",
            [](Canvas& f, int i, int) {
                f.fillPoly({{6, 14}, {26, 14}, {22, 19}, {10, 19}}, kWood);
                f.fillRect(14, 19, 4, 13, kWoodDark), f.fillRect(9, 29, 14, 3, kWoodDark);
                // The book bobs 1.5 pixels up and down on a sine that advances a quarter turn per
                // frame, and the glow follows it.
                float y = 8 + std::sin(i * kPi / 2) * 1.5f;
                softBlob(f, 16, y, 8, rgba(150, 120, 255, 120));
                f.fillRect(11, static_cast<int>(y) - 2, 10, 5, rgba(90, 50, 140));
                f.fillRect(15, static_cast<int>(y) - 2, 1, 5, rgba(230, 210, 255));
            }},
        {"stalactite",
            [](Canvas& f, int i, int) {
                // The tip shifts one pixel right and shortens by 2 each frame.
                f.fillPoly({{2, 0}, {14, 0}, {8.0f + i - 1, 13.0f - i * 2}}, kStone);
                f.line(5, 1, 8.0f + i - 1, 11.0f - i * 2, 1, shade(kStone, 1.2f));
            }},
        {"torch",
            [](Canvas& f, int i, int) {
                // Frames come in groups of six, and k steps the flame within a group. Group 0
                // stands upright, group 1 is the wall torch, and group 2 stands on a stick 3
                // pixels shorter. Frame 8, for example, is the wall torch at flame step 2.
                int group = i / 6, k = i % 6;
                if (group == 1) { // on a wall to the left, leaning right
                    f.line(1, 13, 7, 8, 2, kWoodDark);
                    flame(f, 8, 8, 3.5f, k);
                } else {
                    f.fillRect(7, 7, 2, 9 - (group == 2 ? 3 : 0), kWoodDark);
                    flame(f, 8, 7, 3.5f, k);
                }
                softBlob(f, 8, 5, 6, rgba(255, 200, 100, 70));
            }},
        {"urn",
            [](Canvas& f, int i, int) {
                // Frames 0 and 1 each have their own colour, and every later frame shares the
                // third.
                Rgba c = i == 0 ? rgba(170, 110, 70) : i == 1 ? rgba(140, 120, 100) : rgba(110, 90, 140);
                f.fillEllipse(8, 10, 5, 5, c), f.fillRect(5, 3, 6, 3, c), f.fillRect(4, 2, 8, 2, shade(c, 0.8f));
                f.fillRect(4, 10, 8, 1, shade(c, 1.3f));
            }},
        {"sarcophagus",
            [](Canvas& f, int, int) {
                f.fillRect(1, 5, 30, 11, kStone);
                f.fillRect(0, 3, 32, 3, shade(kStone, 1.2f));
                f.fillEllipse(16, 9, 10, 3, kStoneDark);
                f.fillCircle(7, 9, 2.5f, shade(kStone, 1.1f));
            }},
        {"vine",
            [](Canvas& f, int i, int) {
                // Each frame makes the vine 5 pixels longer and shifts the wave's phase by i.
                float len = 20.0f + i * 5;
                for (float y = 0; y < len; y += 1)
                    f.put(static_cast<int>(8 + 2 * std::sin(y * 0.4f + i)), static_cast<int>(y), rgba(60, 130, 50));
                for (float y = 3; y < len; y += 5)
                    f.fillEllipse(
                        8 + 2 * std::sin(y * 0.4f + i) + (static_cast<int>(y) % 2 ? 2.5f : -2.5f), y, 2, 1.3f, kLeaf);
            }},
        {"workbench",
            [](Canvas& f, int, int) {
                f.fillRect(1, 3, 30, 4, kWood), f.fillRect(1, 3, 30, 1, shade(kWood, 1.25f));
                f.fillRect(3, 7, 3, 9, kWoodDark), f.fillRect(26, 7, 3, 9, kWoodDark);
                f.fillRect(8, 0, 6, 3, kIron);
                f.line(18, 2, 24, 0, 1, rgba(160, 110, 60));
            }},
    };
    return table;
}

} // namespace

void drawDecoration(Canvas& f, const ListedFile& e, int i)
{
    auto it = drawers().find(e.stem);
    if (it != drawers().end()) {
        it->second(f, i, e.frames);
    } else {
        // A decoration without its own drawer: a labelled crate, so it is visible.
        Rng rng(e.stem);
        // The box covers the lower two-thirds of the frame, coloured from an Rng seeded with the
        // stem.
        const auto blue = 80 + rng.below(150), green = 80 + rng.below(150), red = 80 + rng.below(150);
        Rgba c = rgba(red, green, blue);
        f.fillRect(1, f.height() / 3, f.width() - 2, f.height() - f.height() / 3, c);
        f.frameRect(1, f.height() / 3, f.width() - 2, f.height() - f.height() / 3, shade(c, 0.6f));
    }
    // Every decoration, whether from the table or the fallback, is outlined last, so the outline
    // traces all its shapes.
    f.outline(rgba(24, 20, 26, 220));
}

} // namespace assetgen
