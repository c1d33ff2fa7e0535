// Reads the work list of definition pictures and writes each file with the
// drawer of its folder; checks that every listed file was made.
#include "defs.h"

#include "generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <cstring>

namespace assetgen {

namespace {

std::string trim(const std::string& s)
{
    // Only spaces and tabs count as blank. A cell of nothing but blanks gives an empty string
    // instead of a substr taken from npos.
    std::size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Every backquoted "assets/moddable/....png" in the text.
std::vector<std::string> quotedPictures(const std::string& text)
{
    std::vector<std::string> out;
    // Each match starts at its opening backquote, and the search resumes just past the closing
    // one. So a closing mark is never taken as the next opening one.
    for (std::size_t p = text.find("`assets/moddable/"); p != std::string::npos;
         p = text.find("`assets/moddable/", p + 1)) {
        std::size_t e = text.find('`', p + 1);
        // A backquote that is never closed ends the scan, and anything after it is dropped.
        if (e == std::string::npos)
            break;
        std::string path = text.substr(p + 1, e - p - 1);
        // Only names ending in ".png" are kept, and the size test keeps compare inside the string.
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0)
            out.push_back(path);
        p = e;
    }
    return out;
}

} // namespace

std::vector<ListedFile> readWorkList(const std::string& markdown)
{
    std::vector<ListedFile> out;
    // Table rows: | `path` | WxH | N | sheet | content |
    std::istringstream in(markdown);
    std::string line;
    while (std::getline(in, line)) {
        // Only table rows whose first cell is a backquoted path under assets/moddable/ are read.
        // Headers, separator rows and prose are skipped.
        if (line.rfind("| `assets/moddable/", 0) != 0)
            continue;
        std::vector<std::string> cells;
        std::size_t from = 1;
        // The cells are the text between consecutive bars, starting after the leading bar, and
        // text after the last bar is dropped. For "| `assets/moddable/ores/tin.png` | 16x16 | 3 |
        // yes | tin ore |" the cells are the quoted path, "16x16", "3", "yes" and "tin ore".
        for (std::size_t bar = line.find('|', from); bar != std::string::npos; bar = line.find('|', from)) {
            cells.push_back(trim(line.substr(from, bar - from)));
            from = bar + 1;
        }
        // Requiring at least three characters in the first cell keeps the backquote stripping
        // below inside the string.
        if (cells.size() < 5 || cells[0].size() < 3)
            continue;
        ListedFile e;
        e.path = cells[0].substr(1, cells[0].size() - 2);
        // A row whose size or count does not parse, or is below 1, is skipped without a message.
        // The check at the end still reports its path as missing.
        if (std::sscanf(cells[1].c_str(), "%dx%d", &e.frameW, &e.frameH) != 2 ||
            std::sscanf(cells[2].c_str(), "%d", &e.frames) != 1 || e.frames < 1 || e.frameW < 1 || e.frameH < 1)
            continue;
        e.content = cells[4];
        std::string rel = e.path.substr(std::string("assets/moddable/").size());
        std::size_t slash = rel.rfind('/');
        e.folder = rel.substr(0, slash);
        // The name loses its folder and the four characters of ".png".
        std::string name = rel.substr(slash + 1, rel.size() - slash - 1 - 4);
        e.kind = "sheet";
        // A suffix is taken only when something comes before it, and kind becomes the suffix
        // without its underscore. "sword_ico" gives kind "ico" and name "sword".
        for (const char* k : {"_ico", "_drop"})
            if (name.size() > std::strlen(k) && name.compare(name.size() - std::strlen(k), std::strlen(k), k) == 0) {
                e.kind = k + 1;
                name = name.substr(0, name.size() - std::strlen(k));
            }
        // A trailing underscore followed only by digits is cut after the suffix is removed. So
        // "chest_2_ico" ends as stem "chest" with kind "ico", while "a_b2" keeps its name because
        // "b2" is not all digits.
        std::size_t u = name.rfind('_');
        if (u != std::string::npos && u + 1 < name.size() &&
            std::all_of(
                name.begin() + static_cast<long>(u) + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            name = name.substr(0, u);
        e.stem = name;
        out.push_back(e);
    }
    return out;
}

Canvas fitInto(const Canvas& src, int size)
{
    // Bounding box of the visible pixels.
    int x0 = src.width(), y0 = src.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (alpha(src.get(x, y)) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    Canvas out(size, size);
    // A fully transparent source gives a blank size-by-size canvas.
    if (x1 < 0)
        return out;
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // The scale keeps the aspect ratio by taking the tighter of the two axes, and leaves a
    // one-pixel margin on every side.
    float k = std::min(static_cast<float>(size - 2) / w, static_cast<float>(size - 2) / h);
    // Enlarging uses whole factors only, so each source pixel becomes an equal square block, while
    // shrinking keeps the fraction. A 10 x 5 box fitted into 16 gets k = min(1.4, 2.8) = 1.4,
    // floored to 1, and is drawn 10 x 5 at (3, 5). A 40 x 20 box gets k = 0.35 and is drawn 14 x 7
    // at (1, 4).
    if (k > 1)
        k = std::floor(k);
    int ow = std::max(1, static_cast<int>(w * k)), oh = std::max(1, static_cast<int>(h * k));
    int ox = (size - ow) / 2, oy = (size - oh) / 2;
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x)
            out.put(ox + x, oy + y, src.get(x0 + static_cast<int>(x / k), y0 + static_cast<int>(y / k)));
    return out;
}

namespace {

void drawListed(Canvas& f, const ListedFile& e, int i, const std::map<std::string, const ListedFile*>& sheets)
{
    const std::string& d = e.folder;
    // Any folder starting with "armours" counts as armour. "armours" itself holds the helmets, and
    // each subfolder holds one set's doll part sheets.
    bool armour = d.rfind("armours", 0) == 0;
    if (e.kind == "sheet") {
        if (d == "blocks")
            drawBlockFrame(f, e, i);
        else if (d == "grounds")
            drawGround(f, e);
        else if (d == "ores")
            drawOre(f, e, i);
        else if (d == "decorations")
            drawDecoration(f, e, i);
        else if (d == "weapons")
            drawWeapon(f, e.stem);
        else if (d == "bullets")
            drawBullet(f, e, i);
        else if (armour && d == "armours")
            drawHelmet(f, e.stem);
        else if (armour)
            drawArmourPart(f, e, i);
        else
            drawItem(f, e.stem, std::min(e.frameW, e.frameH));
        return;
    }
    // Icons and drops are drawn square, at the frame's smaller side.
    int size = std::min(e.frameW, e.frameH);
    if (d == "blocks") {
        drawBlockIcon(f, e.stem, size);
    } else if (d == "decorations" || d == "weapons" || (armour && sheets.count(d + "/" + e.stem))) {
        auto it = sheets.find(d + "/" + e.stem);
        if (it == sheets.end()) {
            drawItem(f, e.stem, size);
            return;
        }
        const ListedFile& s = *it->second;
        // Plants show their grown stage, traps their armed one.
        bool last = e.stem.rfind("plant", 0) == 0 || e.stem.find("pike") != std::string::npos ||
            e.stem.find("Pike") != std::string::npos;
        Canvas frame(s.frameW, s.frameH);
        // The sheet entry has kind "sheet", so this call recurses only one level and lands in that
        // folder's sheet drawer.
        drawListed(frame, s, last ? s.frames - 1 : 0, sheets);
        if (d == "weapons") {
            // Icons show the weapon diagonally.
            Canvas big(48, 48);
            // The frame is centred on a 48 x 48 canvas and turned -45 degrees about its centre
            // (24, 24). fitInto then trims the turned picture to its visible pixels.
            big.draw(frame, 24 - s.frameW / 2, 24 - s.frameH / 2);
            frame = transformed(big, -45, 24, 24);
        }
        f.draw(fitInto(frame, size), 0, 0);
    } else if (armour) {
        drawArmourIcon(f, e.stem);
    } else {
        drawItem(f, e.stem, size);
    }
}

} // namespace

void makeDefinitionPictures(const std::string& root, const std::string& listPath)
{
    std::ifstream in(listPath);
    // A missing list ends the run with status 1 before any file is written.
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read the work list %s\n", listPath.c_str());
        std::exit(1);
    }
    std::string md((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<ListedFile> list = readWorkList(md);
    // These pointers stay valid only because list is not changed afterwards. A later sheet with
    // the same folder and stem replaces an earlier one.
    std::map<std::string, const ListedFile*> sheets;
    for (const ListedFile& e : list)
        if (e.kind == "sheet")
            sheets[e.folder + "/" + e.stem] = &e;
    for (const ListedFile& e : list) {
        // Every entry, icons and drops included, is drawn frame by frame into a strip and written
        // at its listed path under root.
        Sheet s(e.frameW, e.frameH, e.frames);
        for (int i = 0; i < e.frames; ++i) {
            Canvas f(e.frameW, e.frameH);
            drawListed(f, e, i, sheets);
            s.set(i, f);
        }
        writePng(root, e.path, s.canvas);
    }
    // The rooms are made before the check below, so any room picture the list quotes is also
    // checked.
    makeDungeonRooms(root, "assets/moddable/donjon/rooms");

    // Every picture the list names must now exist.
    int missing = 0;
    // The check covers every quoted picture anywhere in the list, not only in table rows. Every
    // missing file is reported before the run exits with status 1.
    for (const std::string& p : quotedPictures(md))
        if (!std::filesystem::exists(std::filesystem::path(root) / p)) {
            std::fprintf(stderr, "assetgen: listed but not made: %s\n", p.c_str());
            ++missing;
        }
    if (missing != 0)
        std::exit(1);
}

} // namespace assetgen
