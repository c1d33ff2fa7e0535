// The six XML asset lists parse with the engine's XML reader without a word of
// complaint, name distinct atlases, and every sheet they take exists as a PNG
// whose width splits into the frame count its name gives.
#include "image/image.h"
#include "text/xml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Returns the value of the first attribute with that name, or an empty string when none matches,
// so a missing attribute and an empty one look the same to callers.
std::string attribute(const amb::Xml::Node& n, const std::string& name)
{
    for (const amb::Xml::Element& a : n.attributes)
        if (a.name == name)
            return a.value;
    return {};
}

// Frame count from a sheet's file name: "name_N.png" gives N, others 1.
int framesOf(const fs::path& file)
{
    std::string stem = file.stem().string();
    // The last underscore splits off the count, so "big_tree_4.png" has stem "big_tree_4" and
    // gives 4.
    std::size_t u = stem.rfind('_');
    if (u == std::string::npos)
        return 1;
    std::string digits = stem.substr(u + 1);
    // "name_.png" gives 0, which checkSheet rejects; a suffix with any non-digit, such as
    // "dirt_top", means a single frame.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return digits.empty() ? 0 : 1;
    return std::atoi(digits.c_str());
}

// An ASSERT here leaves only this helper, so the loop in the caller goes on to the next sheet.
void checkSheet(const fs::path& file, const std::string& list)
{
    ASSERT_TRUE(fs::exists(file)) << list << " names " << file;
    int frames = framesOf(file);
    ASSERT_GT(frames, 0) << file;
    amb::Image img(file.string());
    ASSERT_GT(img.width(), 0) << file << " does not decode";
    // A 96-pixel-wide sheet named "_3" splits into three 32-pixel frames; each frame and the
    // height may be at most 2048.
    EXPECT_EQ(img.width() % frames, 0) << file << ": width " << img.width() << " for " << frames << " frames";
    EXPECT_LE(img.width() / frames, 2048) << file;
    EXPECT_LE(img.height(), 2048) << file;
}

} // namespace

TEST(AssetLists, ParseAndNameExistingSheets)
{
    const char* lists[] = {"assets/ui/assets.xml", "assets/Effects/assets.xml", "assets/Effects/Sword/assets.xml",
        "assets/Monsters/assets.xml", "assets/Player/assets.xml", "assets/Trees/assets.xml"};
    std::set<std::string> atlases;
    for (const char* list : lists) {
        fs::path path = fs::path(AMB_SOURCE_DIR) / list;
        amb::Xml xml;
        // Both streams are captured around the load, so any message the reader prints fails that
        // list.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        xml.loadFromFile(path.string());
        std::string complaints = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(complaints, "") << list;
        int count = 0;
        for (const amb::Xml::Node* atlas : xml.childs()) {
            // Only top-level "metatexture" nodes are atlases; other top-level nodes are passed
            // over.
            if (atlas->name != "metatexture")
                continue;
            ++count;
            std::string name = attribute(*atlas, "name");
            EXPECT_FALSE(name.empty()) << list;
            // The set lives across all six lists, so one atlas name in two lists fails too.
            EXPECT_TRUE(atlases.insert(name).second) << "atlas " << name << " is named twice";
            int entries = 0;
            for (const amb::Xml::Node* e : atlas->childs()) {
                fs::path dir = path.parent_path();
                // A sprite without a file attribute is neither checked nor counted.
                if (e->name == "sprite" && !attribute(*e, "file").empty()) {
                    checkSheet(dir / attribute(*e, "file"), list);
                    ++entries;
                } else if (e->name == "folder") {
                    fs::path folder = dir / attribute(*e, "path");
                    ASSERT_TRUE(fs::is_directory(folder)) << list << " names " << folder;
                    // Every PNG under the folder, at any depth, is checked and counted as an
                    // entry.
                    for (const fs::directory_entry& f : fs::recursive_directory_iterator(folder))
                        if (f.path().extension() == ".png") {
                            checkSheet(f.path(), list);
                            ++entries;
                        }
                }
            }
            EXPECT_GT(entries, 0) << "atlas " << name << " takes no sheet";
        }
        EXPECT_GT(count, 0) << list;
    }
}
