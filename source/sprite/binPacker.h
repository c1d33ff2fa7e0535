// Binary-tree rectangle packing into a power-of-two area that doubles its
// width, then its height, alternately until every rectangle fits. The texture
// packer lays out atlas frames with it.
#pragma once

#include <vector>

#pragma GCC visibility push(default)
namespace amb {

// One rectangle to pack; x and y are written by the packer.
struct PackRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int id = 0;
};

class BinPacker {
public:
    // Limits the size of the largest rectangle (not of the area itself).
    void setMaxSize(int width, int height);
    void clearMaxSize();

    // Places every rectangle (the list is left sorted by longer side, longest
    // first). False when a rectangle is over the limit or has a negative size.
    bool pack(std::vector<PackRect>& rects);

    int width() const { return m_resultWidth; }
    int height() const { return m_resultHeight; }

private:
    struct Node {
        int child = -1; // first of two consecutive children; -1 for a leaf
        int x = 0, y = 0, w = 0, h = 0;
        // Largest free leaf width and height within the subtree (bounds that
        // let a search skip subtrees where the rectangle cannot fit).
        int freeW = 0, freeH = 0;
        bool used = false;
    };

    bool attempt(std::vector<PackRect>& rects, int width, int height);
    bool insert(int node, PackRect& r);

    bool m_limited = false;
    int m_maxWidth = 0;
    int m_maxHeight = 0;
    int m_resultWidth = 0;
    int m_resultHeight = 0;
    std::vector<Node> m_nodes;
};

} // namespace amb
#pragma GCC visibility pop
