// The built program started on a broken definition set: it names the file and the definition and
// stops with a non-zero exit code before the first frame, never going on without its atlases.
#include "fileText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
};

// A play directory holding the shipped data but for the definitions, which are these files.
ProgramRun runOn(const std::vector<std::pair<std::string, std::string>>& definitions)
{
    const fs::path root = AMB_SOURCE_DIR;
    char pattern[] = "/tmp/halvane-baddata-XXXXXX";
    if (!mkdtemp(pattern))
        return {};
    const fs::path play = pattern;
    fs::create_directory(play / "assets");
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "assets"))
        if (entry.path().filename() != "moddable")
            fs::create_symlink(entry.path(), play / "assets" / entry.path().filename());
    for (const auto& [name, text] : definitions) {
        fs::create_directories((play / "assets/moddable" / name).parent_path());
        std::ofstream(play / "assets/moddable" / name) << text;
    }
    fs::create_directory_symlink(root / "bgm", play / "bgm");
    fs::create_directory(play / "userdata");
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
    std::error_code ignored;
    fs::remove_all(play, ignored);
    return run;
}

TEST(GameBadData, BrokenDefinitionsStopTheStartUpWithAnErrorAndAnExitCode)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* error;
    };
    const Case cases[] = {
        {"a name defined twice", {{"a.txt", "{ Craft : { twice : { } } }"}, {"b.txt", "{ Craft : { twice : { } } }"}},
            "Error: /b.txt\n\tSubclass twice already exists."},
        {"a ground without its list", {{"grounds/g.txt", "{ Ground : { bare : { } } }"}},
            "Error: /grounds/g.txt\n\tGround bare: "},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runOn(c.files);
        ASSERT_TRUE(run.ended) << c.what << ": still running\n" << run.out;
        ASSERT_TRUE(WIFEXITED(run.status)) << c.what << ": ended by signal " << WTERMSIG(run.status) << "\n" << run.out;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << c.what << "\n" << run.out;
        EXPECT_NE(run.out.find(c.error), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_EQ(run.out.find("loadingThread"), std::string::npos) << c.what << "\n" << run.out;
    }
}

} // namespace
