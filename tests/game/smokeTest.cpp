// A new user's first run of the built program under X: no save files, start-up lines, the world
// loaded on the loading thread, the frame loop reached, keys taken, closed with exit code 0.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Polls the program's output until it holds the text; false at the deadline or when it exited.
bool waitForOutput(const fs::path& out, const std::string& text, pid_t pid, int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (readFile(out).find(text) != std::string::npos)
            return true;
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// A shell command's output; each command is bounded so that a lost window cannot hang the test.
std::string run(const std::string& command) {
    std::string result;
    if (FILE* p = popen(("timeout 60 " + command).c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p))
            result += buffer;
        pclose(p);
    }
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
        result.pop_back();
    return result;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

} // namespace

TEST(GameSmoke, FirstRunWithoutSaveFilesReachesTheFrameLoopAndClosesCleanly) {
    // A fresh play directory: the shipped data, and an empty userdata/.
    fs::path root = AMB_SOURCE_DIR;
    char pattern[] = "/tmp/halvane-smoke-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path play = pattern;
    fs::create_directory_symlink(root / "assets", play / "assets");
    fs::create_directory_symlink(root / "bgm", play / "bgm");
    fs::create_directory(play / "userdata");
    fs::path out = play / "stdout.txt";

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (chdir(play.c_str()) != 0)
            _exit(125);
        if (!std::freopen(out.c_str(), "w", stdout))
            _exit(125);
        execl(HALVANE_PROGRAM, HALVANE_PROGRAM, static_cast<char*>(nullptr));
        _exit(126);
    }

    bool loaded = waitForOutput(out, "===> loadingThread End <===\n", pid, 1500);
    EXPECT_TRUE(loaded) << readFile(out);
    std::string window = run("xdotool search --sync --onlyvisible --name '^Ambrel app$'");
    EXPECT_FALSE(window.empty());
    if (loaded && !window.empty()) {
        run("xdotool windowfocus --sync " + window);
        // The welcome picture comes on the tenth frame and waits for Escape.
        pause(3000);
        run("xdotool key Escape");
        pause(1000);
        for (const char* key : {"Right", "Down", "Left", "Up"}) {
            run(std::string("xdotool keydown ") + key);
            pause(400);
            run(std::string("xdotool keyup ") + key);
        }
        // The close box: Alt+F4 reaches the window as the close message.
        run("xdotool windowfocus " + window);
        run("xdotool key alt+F4");
    }

    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 1200 && done == 0; ++i) {
        done = waitpid(pid, &status, WNOHANG);
        if (done == 0)
            pause(100);
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the program did not end after the close";
    } else {
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    std::string text = readFile(out);
    EXPECT_EQ(text.rfind("60\n32\nVUZIRU MODE\n", 0), 0u) << text;
    EXPECT_NE(text.find("===> loadingThread Start <===\n===> loadingThread End <===\n"), std::string::npos) << text;
    // Nothing is saved on close.
    EXPECT_TRUE(fs::is_empty(play / "userdata"));
    fs::remove_all(play);
}
