// The built program started on broken or missing data: it names the file (and the definition)
// and stops with a non-zero exit code before the first frame and before any save is read, never
// going on without its atlases or definitions.
#include "fileText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using hvtest::readFile;

struct ProgramRun {
    int status = 0;
    bool ended = false;
    std::string out;
    std::map<std::string, std::string> userdata; // the files left in userdata/, by name
};

// Paths relative to the play directory: the text a file holds instead of the shipped one, or
// none for a file or folder that is not there.
using Changes = std::map<std::string, std::optional<std::string>>;

bool touched(const std::string& path, const Changes& changes)
{
    for (const auto& [changed, text] : changes)
        if (changed == path || changed.starts_with(path + "/"))
            return true;
    return false;
}

// Links what the changes leave alone, and copies the folders they reach into.
void mirror(const fs::path& from, const fs::path& to, const std::string& path, const Changes& changes)
{
    fs::create_directories(to / path);
    for (const fs::directory_entry& entry : fs::directory_iterator(from / path)) {
        const std::string child = path + "/" + entry.path().filename().string();
        if (changes.contains(child))
            continue;
        if (!touched(child, changes))
            fs::create_symlink(entry.path(), to / child);
        else if (entry.is_directory())
            mirror(from, to, child, changes);
    }
}

// The shipped data with these changes, and these files in userdata/, in a play directory.
ProgramRun runOn(const Changes& changes, const std::map<std::string, std::string>& userdata = {})
{
    const fs::path root = AMB_SOURCE_DIR;
    char pattern[] = "/tmp/halvane-baddata-XXXXXX";
    if (!mkdtemp(pattern))
        return {};
    const fs::path play = pattern;
    mirror(root, play, "assets", changes);
    for (const auto& [path, text] : changes)
        if (text) {
            fs::create_directories((play / path).parent_path());
            std::ofstream(play / path) << *text;
        }
    fs::create_directory_symlink(root / "bgm", play / "bgm");
    fs::create_directory(play / "userdata");
    for (const auto& [name, bytes] : userdata)
        std::ofstream(play / "userdata" / name, std::ios::binary) << bytes;
    const fs::path out = play / "stdout.txt";

    ProgramRun run;
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(play.c_str()) != 0 || !std::freopen(out.c_str(), "w", stdout))
            _exit(125);
        execl(HALVANE_PROGRAM, HALVANE_PROGRAM, static_cast<char*>(nullptr));
        _exit(126);
    }
    // Start-up stops before the world: a minute is far more than it needs.
    for (int i = 0; i < 600 && !run.ended; ++i) {
        run.ended = waitpid(pid, &run.status, WNOHANG) == pid;
        if (!run.ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!run.ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &run.status, 0);
    }
    run.out = readFile(out);
    for (const fs::directory_entry& entry : fs::directory_iterator(play / "userdata"))
        run.userdata[entry.path().filename().string()] = readFile(entry.path());
    std::error_code ignored;
    fs::remove_all(play, ignored);
    return run;
}

TEST(GameBadData, BrokenDataStopsTheStartUpWithAnErrorNamingTheFile)
{
    struct Case {
        const char* what;
        Changes changes;
        const char* error;
    };
    const Case cases[] = {
        {"a name defined twice",
            {{"assets/moddable/a.txt", "{ Craft : { twice : { } } }"},
                {"assets/moddable/b.txt", "{ Craft : { twice : { } } }"}},
            "Error: /b.txt\n\tSubclass twice already exists."},
        {"a ground without its list", {{"assets/moddable/grounds/g.txt", "{ Ground : { bare : { } } }"}},
            "Error: /grounds/g.txt\n\tGround bare: "},
        {"the blocks file missing", {{"assets/moddable/blocks/blocks.txt", std::nullopt}},
            "Error: assets/moddable/blocks/blocks.txt\n\tThe definition file is missing."},
        {"every definition missing", {{"assets/moddable", std::nullopt}},
            "Error: assets/moddable/blocks/blocks.txt\n\tThe definition file is missing."},
        {"the weapons file emptied", {{"assets/moddable/weapons/weapons.txt", ""}},
            "Error: assets/moddable/weapons/weapons.txt\n\tThe definition file defines nothing."},
        {"the weapons file without a weapon", {{"assets/moddable/weapons/weapons.txt", "{ Sword : { } }"}},
            "Error: assets/moddable/weapons/weapons.txt\n\tThe definition file defines nothing."},
        {"an added file without a definition", {{"assets/moddable/mine.txt", "{ }"}},
            "Error: assets/moddable/mine.txt\n\tThe definition file defines nothing."},
        {"the interface's sprite list missing", {{"assets/ui/assets.xml", std::nullopt}},
            "Error: assets/ui/assets.xml\n\t"},
        {"the help picture missing", {{"assets/f1.png", std::nullopt}},
            "Error: assets/f1.png\n\tThe picture is missing or cannot be read."},
        {"a sprite sheet of the player missing",
            {{"assets/Player/assets.xml",
                "<metatexture name=\"p\"><sprite "
                "name=\"gone\" file=\"gone.png\"/>"
                "</metatexture>"}},
            "Error: assets/Player/assets.xml\n\tAsset list: unable to open assets/Player/gone.png."},
    };
    // A saved set the start-up must not reach: it stays as it was.
    const std::map<std::string, std::string> saves = {{"world.bin", "a world"}, {"dico.bin", "its names"}};
    for (const Case& c : cases) {
        const ProgramRun run = runOn(c.changes, saves);
        ASSERT_TRUE(run.ended) << c.what << ": still running\n" << run.out;
        ASSERT_TRUE(WIFEXITED(run.status)) << c.what << ": ended by signal " << WTERMSIG(run.status) << "\n" << run.out;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << c.what << "\n" << run.out;
        EXPECT_NE(run.out.find(c.error), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_EQ(run.out.find("loadingThread"), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_EQ(run.userdata, saves) << c.what;
    }
}

} // namespace
