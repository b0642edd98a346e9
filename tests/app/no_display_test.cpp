// `play` where no window can be opened: one clear line and a failing exit, soon, never a hang.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"

namespace {

namespace fs = std::filesystem;

// Runs the command line's `play` in a forked child whose display variables are set or removed, and
// checks that it ends by itself with a non-zero code and a single line. The child's stdout and
// stderr go into one pipe, which the parent drains until end of file or a 30 s deadline. Only then
// is the child reaped, or killed if it still runs, and its exit and text are handed back for the
// checks.
struct Outcome {
    bool finished = false;
    int code = -1;
    std::string output;  // stdout and stderr together, as a terminal shows them
};

// `hallpass play` in a child process with the given display variables (nullptr: unset).
Outcome PlayWith(const char* display, const char* wayland, const fs::path& data) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        // nullptr removes the variable, since an empty value would still count as set for getenv.
        // The fork gave the child its own environment, so the test process keeps its variables.
        display ? ::setenv("DISPLAY", display, 1) : ::unsetenv("DISPLAY");
        wayland ? ::setenv("WAYLAND_DISPLAY", wayland, 1) : ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        std::vector<std::string> args{"hallpass", "play"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        const int code = hallpass::app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
        // _exit flushes no stream buffers, so text still held in them would never reach the pipe.
        std::cout.flush();
        std::cerr.flush();
        ::_exit(code);
    }
    ::close(pipeFds[1]);
    Outcome out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char buffer[4096];
    // The 100 ms poll keeps a silent child from blocking the loop past its deadline.
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n > 0) out.output.append(buffer, static_cast<size_t>(n));
            // End of file comes only when every write end is closed, which is why the parent
            // closed its own copy first.
            if (n == 0) break;  // the child closed its end: it has ended
        }
    }
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == 0) {
        // Give an ended child a moment to be reaped; a hanging one is stopped.
        ::usleep(200'000);
        if (::waitpid(child, &status, WNOHANG) == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ::close(pipeFds[0]);
            // `finished` is still false here, and the text read so far goes into the failure
            // message.
            return out;
        }
    }
    ::close(pipeFds[0]);
    // A child ended by a signal counts as not finished and keeps code -1.
    out.finished = WIFEXITED(status);
    out.code = out.finished ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(NoDisplay, PlaySaysSoInOneLineAndFails) {
    // mkdtemp writes the chosen name over the X's, so it needs this writable string.
    std::string pattern = (fs::path(::testing::TempDir()) / "hallpass-nodisplay-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path data = pattern;
    struct Case {
        const char* what;
        const char* display;
        const char* wayland;
        const char* says;
    } cases[] = {
        {"no display named at all", nullptr, nullptr,
         "play: no display to open a window on (set DISPLAY, or play headless with `hallpass run`)\n"},
        {"an X display that is not there", ":4711", nullptr,
         "play: cannot open a window on the display (DISPLAY=:4711): "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = PlayWith(c.display, c.wayland, data);
        ASSERT_TRUE(o.finished) << "play did not end within 30 s; it printed: " << o.output;
        EXPECT_NE(o.code, 0);
        // rfind from position 0 can match only at the start, so this is a prefix test; the second
        // case leaves the reason after the colon open.
        EXPECT_EQ(o.output.rfind(c.says, 0), 0u) << o.output;
        EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << "one line, nothing else: " << o.output;
    }
    fs::remove_all(data);
}

}  // namespace
