// Pictures named by the definition files: the work list written beside the
// definitions (README-data.md) gives every file with its frame size and count;
// each folder of definitions has its drawer.
#pragma once

#include "canvas.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct ListedFile {
    std::string path; // relative to the repository root
    int frameW = 0, frameH = 0, frames = 1;
    std::string content; // what the picture shows, from the list
    std::string folder;  // e.g. "blocks", "armours/tinBody"
    std::string stem;    // file name without extension and _N / _ico / _drop
    std::string kind;    // "sheet", "ico" or "drop"
};

std::vector<ListedFile> readWorkList(const std::string& markdown);

// Drawers: one frame i of a listed sheet, or the whole small picture.
void drawBlockFrame(Canvas& f, const ListedFile& e, int i);
void drawBlockIcon(Canvas& f, const std::string& stem, int size);
void drawGround(Canvas& f, const ListedFile& e);
void drawOre(Canvas& f, const ListedFile& e, int i);
void drawItem(Canvas& f, const std::string& stem, int size);
void drawDecoration(Canvas& f, const ListedFile& e, int i);
void drawWeapon(Canvas& f, const std::string& stem);
void drawBullet(Canvas& f, const ListedFile& e, int i);
void drawArmourPart(Canvas& f, const ListedFile& e, int i);
void drawArmourIcon(Canvas& f, const std::string& stem);
void drawHelmet(Canvas& f, const std::string& stem);

// Dungeon room pictures: prefix_{spawns,objects,tiles,layout}.png for each entry.
void makeDungeonRooms(const std::string& root, const std::string& dir);

// Scales src down (or up, by whole steps) to fit size x size, centred.
Canvas fitInto(const Canvas& src, int size);

} // namespace assetgen
