// Reading XML asset lists into atlas descriptions (sheets, folders, origins)
// and building and registering their atlases.
#include "sprite/assetList.h"

#include "files/dir.h"
#include "files/fileSystem.h"
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"
#include "sprite/texturePacker.h"
#include "text/xml.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>

namespace amb {

namespace hidden {

namespace {

using Origin = SpriteAsset::Origin;

// The first attribute of that name, or null.
const std::string* attribute(const Xml::Node& node, const char* name)
{
    // Returns a pointer into the node's own attribute list, so it stays valid only as long as the
    // node does.
    for (const Xml::Element& a : node.attributes)
        if (a.name == name)
            return &a.value;
    return nullptr;
}

// A missing attribute and an empty one both give an empty string; callers that must tell them
// apart, as for offset, call attribute instead.
std::string attributeOr(const Xml::Node& node, const char* name)
{
    const std::string* v = attribute(node, name);
    return v ? *v : std::string();
}

// One parsed offset; a kind of None leaves that axis of the entry untouched, and x or y count only
// when the kind is Number.
struct Offset {
    Origin xKind = Origin::None;
    Origin yKind = Origin::None;
    int x = 0;
    int y = 0;
};

// "center", or an x part and a y part split at the first space (one part
// serves both).
Offset parseOffset(const std::string& value)
{
    Offset o;
    if (value == "center") {
        o.xKind = o.yKind = Origin::Center;
        return o;
    }
    // For example "left 8" gives xs "left" and ys "8", so x is Left and y is Number 8; "12" has no
    // space, so both axes become Number 12.
    const std::size_t space = value.find(' ');
    const std::string xs = space == std::string::npos ? value : value.substr(0, space);
    const std::string ys = space == std::string::npos ? value : value.substr(space + 1);
    if (xs == "left")
        o.xKind = Origin::Left;
    else if (xs == "right")
        o.xKind = Origin::Right;
    else if (xs == "middle")
        o.xKind = Origin::Center;
    else {
        // atoi reads leading digits and gives 0 for text it cannot read, so an unknown word
        // becomes the numeric origin 0.
        o.xKind = Origin::Number;
        o.x = std::atoi(xs.c_str());
    }
    if (ys == "top")
        o.yKind = Origin::Top;
    else if (ys == "bottom")
        o.yKind = Origin::Bottom;
    else if (ys == "middle")
        o.yKind = Origin::Center;
    else {
        o.yKind = Origin::Number;
        o.y = std::atoi(ys.c_str());
    }
    return o;
}

void applyOffset(SpriteAsset& entry, const Offset& o)
{
    // Only Number writes pixels here; Right, Bottom and Center become pixels in resolve, once the
    // frame size is known.
    if (o.xKind != Origin::None) {
        entry.xKind = o.xKind;
        if (o.xKind == Origin::Number)
            entry.xOrigin = o.x;
    }
    if (o.yKind != Origin::None) {
        entry.yKind = o.yKind;
        if (o.yKind == Origin::Number)
            entry.yOrigin = o.y;
    }
}

// The frame count comes from the file's name part through TexturePacker::fnameGetInfos; frame
// sizes and named origins stay unset until resolve runs.
SpriteAsset entryFor(const std::string& file, const std::string& name, const std::string* offset)
{
    SpriteAsset entry;
    entry.file = file;
    entry.name = name;
    entry.frames = TexturePacker::fnameGetInfos(filenameName(file)).first;
    if (offset)
        applyOffset(entry, parseOffset(*offset));
    return entry;
}

// Every PNG below the folder: a directory's files in listing order, then its
// sub-directories, the one found last first. A directory reached again
// through a link is not walked twice (a link to itself would never end), and
// only regular files count: a FIFO or device would block or mislead on open.
void addFolder(MetaTextureAsset& asset, const std::string& folder, const std::string* offset)
{
    namespace fs = std::filesystem;
    // Holds canonical paths, so one directory reached under two spellings or through a link is
    // listed once.
    std::set<fs::path> walked;
    std::vector<std::string> stack{folder};
    while (!stack.empty()) {
        Dir dir(stack.back());
        stack.pop_back();
        std::error_code error;
        // A directory whose canonical path cannot be found is skipped without error.
        const fs::path real = fs::canonical(nativePath(dir.path()), error);
        if (error || !walked.insert(real).second)
            continue;
        for (std::string name = dir.first(); !name.empty(); name = dir.next()) {
            if (name == "." || name == "..")
                continue;
            // Each PNG takes its sprite name from fnameGetInfos on the file name, and every file
            // under the folder shares the folder's one offset.
            if (dir.isdir(name))
                stack.push_back(dir.path() + name);
            else if (filenameExtension(name) == "png" && fs::is_regular_file(nativePath(dir.path() + name), error))
                asset.entries.push_back(entryFor(dir.path() + name, TexturePacker::fnameGetInfos(name).second, offset));
        }
    }
}

void resolve(SpriteAsset& entry)
{
    // A count of zero would divide by zero below, so it stops the whole list with an exception.
    if (entry.frames <= 0)
        throw std::runtime_error("Asset list: no frames in " + entry.file + ".");
    int width = 0, height = 0;
    if (!readPngSize(entry.file, width, height))
        throw std::runtime_error("Asset list: unable to open " + entry.file + ".");
    // Integer division drops any remainder: a sheet 100 pixels wide with 3 frames gives frames 33
    // wide, and Center then puts xOrigin at 16.
    entry.frameWidth = width / entry.frames;
    entry.frameHeight = height;
    if (entry.xKind == Origin::Right)
        entry.xOrigin = entry.frameWidth;
    else if (entry.xKind == Origin::Center)
        entry.xOrigin = entry.frameWidth / 2;
    if (entry.yKind == Origin::Bottom)
        entry.yOrigin = entry.frameHeight;
    else if (entry.yKind == Origin::Center)
        entry.yOrigin = entry.frameHeight / 2;
}

} // namespace

// Sprite and folder paths are relative to the list's own directory. Only atlases this call
// appends, from first on, are resolved, so atlases already in out are left alone; if resolve
// throws, out keeps the atlases appended so far, partly resolved.
void readAssetList(const std::string& path, std::vector<MetaTextureAsset>& out)
{
    Xml xml;
    xml.loadFromFile(path);
    const std::string dir = filenamePath(path);
    const std::size_t first = out.size();
    // Only top-level metatexture elements are read; any other element is ignored.
    for (const Xml::Node* node : xml.childs()) {
        if (node->name != "metatexture")
            continue;
        MetaTextureAsset asset;
        asset.name = attributeOr(*node, "name");
        // Any other crop value, or none, keeps the default true.
        const std::string crop = attributeOr(*node, "crop");
        if (crop == "0" || crop == "false")
            asset.crop = false;
        else if (crop == "1" || crop == "true")
            asset.crop = true;
        // A missing or unreadable margin gives 0, as does anything outside 1 to 31; 0 later means
        // the packer's margin is left as it is.
        const int margin = std::atoi(attributeOr(*node, "margin").c_str());
        if (margin >= 1 && margin <= 31)
            asset.margin = margin;

        for (const Xml::Node* child : node->childs()) {
            if (child->name == "sprite") {
                const std::string name = attributeOr(*child, "name");
                const std::string file = attributeOr(*child, "file");
                const std::string* offset = attribute(*child, "offset");
                // A sprite with a file adds an entry; one with only an offset changes an earlier
                // entry; one with neither does nothing.
                if (!file.empty()) {
                    asset.entries.push_back(entryFor(dir + file, name, offset));
                } else if (offset) {
                    // Changes the origin of an earlier entry (one from a folder, typically).
                    for (SpriteAsset& entry : asset.entries)
                        if (entry.name == name) {
                            // Only the first entry of that name among those already added to this
                            // atlas changes, so such an element must follow the sprite or folder
                            // it targets.
                            applyOffset(entry, parseOffset(*offset));
                            break;
                        }
                }
            } else if (child->name == "folder") {
                addFolder(asset, dir + attributeOr(*child, "path"), attribute(*child, "offset"));
            }
        }
        out.push_back(std::move(asset));
    }
    // Resolving after all reading lets offset-only sprite elements set a named origin before it is
    // turned into pixels.
    for (std::size_t i = first; i < out.size(); ++i)
        for (SpriteAsset& entry : out[i].entries)
            resolve(entry);
}

} // namespace hidden

bool assetsLoadSprites(const std::string& path)
{
    std::vector<hidden::MetaTextureAsset> assets;
    hidden::readAssetList(path, assets);
    for (const hidden::MetaTextureAsset& asset : assets) {
        // Each atlas gets a fresh packer, so crop and margin settings never carry over to the next
        // one.
        TexturePacker packer;
        packer.setCrop(asset.crop);
        packer << asset;
        if (asset.margin != 0)
            packer.setMargin(asset.margin);
        packer.build(2048);
        // If metatextureAdd throws, the unique_ptr deletes the atlas; once it returns, release
        // stops that deletion so the registered pointer stays valid.
        auto atlas = std::make_unique<MetaTexture>(packer);
        metatextureAdd(asset.name, atlas.get());
        atlas.release();
    }
    // Failures only arrive as exceptions, so reaching here means every atlas was built and
    // registered.
    return true;
}

} // namespace amb
