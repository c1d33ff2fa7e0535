// The child and its alarm.
#include "endsInTime.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace amb::test {

bool endsInTime(const std::function<void()>& body)
{
    constexpr unsigned seconds = 10;
    // Flushes stdio first so that the child does not write buffered output a second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
        body();
        std::fflush(nullptr);
        // _exit skips the child's exit handlers; the exit code carries the child's gtest failure
        // state back.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    // An unhandled SIGALRM ends the child, which marks a body that was still waiting.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
        ADD_FAILURE() << "blocked: still waiting after " << seconds << " s";
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace amb::test
