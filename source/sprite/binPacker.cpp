// Rectangle packing: sort by longer side, then insert into a split tree; the
// free-size bounds kept per node only skip subtrees, they never change where
// a rectangle lands.
#include "sprite/binPacker.h"

#include "math/mathFunctions.h"

#include <algorithm>

namespace amb {

namespace {
// Past this the area would overflow an int; no atlas gets near it.
constexpr int maxSide = 1 << 30;
} // namespace

void BinPacker::setMaxSize(int width, int height)
{
    m_limited = true;
    m_maxWidth = width;
    m_maxHeight = height;
}

void BinPacker::clearMaxSize() { m_limited = false; }

bool BinPacker::pack(std::vector<PackRect>& rects)
{
    int maxW = 0;
    int maxH = 0;
    for (const PackRect& r : rects) {
        if (r.w < 0 || r.h < 0)
            return false;
        maxW = std::max(maxW, r.w);
        maxH = std::max(maxH, r.h);
    }
    if (m_limited && (m_maxWidth < maxW || m_maxHeight < maxH))
        return false;
    if (maxW > maxSide || maxH > maxSide)
        return false;

    std::sort(rects.begin(), rects.end(), [](const PackRect& a, const PackRect& b) {
        // Ties keep id order, so a layout is the same on every machine.
        const int la = std::max(a.w, a.h);
        const int lb = std::max(b.w, b.h);
        return la != lb ? la > lb : a.id < b.id;
    });

    int width = pow2ceil(maxW);
    int height = pow2ceil(maxH);
    bool growWidth = true;
    while (!attempt(rects, width, height)) {
        // An empty side cannot grow by doubling: give it one pixel to start.
        int& side = growWidth ? width : height;
        if (side >= maxSide)
            return false;
        side = side == 0 ? 1 : side * 2;
        growWidth = !growWidth;
    }
    m_nodes.clear();
    m_nodes.shrink_to_fit();
    m_resultWidth = width;
    m_resultHeight = height;
    return true;
}

bool BinPacker::attempt(std::vector<PackRect>& rects, int width, int height)
{
    m_nodes.clear();
    m_nodes.reserve(rects.size() * 2 + 1);
    Node root;
    root.w = width;
    root.h = height;
    root.freeW = width;
    root.freeH = height;
    m_nodes.push_back(root);
    for (PackRect& r : rects)
        if (!insert(0, r))
            return false;
    return true;
}

bool BinPacker::insert(int index, PackRect& r)
{
    Node& node = m_nodes[index];
    if (node.freeW < r.w || node.freeH < r.h)
        return false;
    bool placed;
    if (node.child >= 0) {
        const int first = node.child;
        placed = insert(first, r) || insert(first + 1, r);
    } else if (node.used || node.w < r.w || node.h < r.h) {
        return false;
    } else if (node.w == r.w && node.h == r.h) {
        node.used = true;
        node.freeW = 0;
        node.freeH = 0;
        r.x = node.x;
        r.y = node.y;
        return true;
    } else {
        const int dw = node.w - r.w;
        const int dh = node.h - r.h;
        Node a, b;
        if (dh < dw) {
            a = {-1, node.x, node.y, r.w, node.h, r.w, node.h, false};
            b = {-1, node.x + r.w, node.y, node.w - r.w, node.h, node.w - r.w, node.h, false};
        } else {
            a = {-1, node.x, node.y, node.w, r.h, node.w, r.h, false};
            b = {-1, node.x, node.y + r.h, node.w, node.h - r.h, node.w, node.h - r.h, false};
        }
        const int first = static_cast<int>(m_nodes.size());
        m_nodes[index].child = first; // node may move when the vector grows
        m_nodes.push_back(a);
        m_nodes.push_back(b);
        placed = insert(first, r);
    }
    // Refresh the bounds from the children (the vector may have moved).
    Node& n = m_nodes[index];
    const Node& c0 = m_nodes[n.child];
    const Node& c1 = m_nodes[n.child + 1];
    n.freeW = std::max(c0.freeW, c1.freeW);
    n.freeH = std::max(c0.freeH, c1.freeH);
    return placed;
}

} // namespace amb
