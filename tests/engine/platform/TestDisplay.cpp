/*
 * Finds or creates the X display that window tests draw on. A non-empty DISPLAY is taken as it
 * stands; otherwise a child Xvfb is forked and its Unix socket polled until it appears, and
 * DISPLAY is then pointed at it. The outcome is cached in a static, so later calls neither probe
 * nor fork again. The child's pid is kept for the exit handler, which ends and reaps it.
 */
#include "TestDisplay.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace engine::testing {
namespace {

pid_t server = 0;

void StopServer() {
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        server = 0;
    }
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

bool EnsureDisplay() {
    static int state = 0;  // 0 unknown, 1 ready, -1 unavailable
    if (state != 0) {
        return state > 0;
    }
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        state = 1;
        return true;
    }
    const char* xvfb = "/usr/bin/Xvfb";
    if (!Exists(xvfb)) {
        state = -1;
        return false;
    }
    // Try display numbers until a server of ours comes up (parallel tests take other ones).
    for (int attempt = 0; attempt < 40; ++attempt) {
        // Numbers stay within 100 to 499 and start where the pid puts them: pid 1234 tries 134
        // first (1234 % 400 = 34), then 141.
        const int number = 100 + (static_cast<int>(getpid()) + attempt * 7) % 400;
        const std::string name = std::string(":").append(std::to_string(number));
        if (Exists("/tmp/.X" + std::to_string(number) + "-lock")) {
            continue;
        }
        pid_t pid = fork();
        if (pid == 0) {
            execl(xvfb, "Xvfb", name.c_str(), "-screen", "0", "1280x2048x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            // Reached only when execl fails; _exit skips the atexit handlers and stdio buffers
            // inherited from the test process.
            _exit(127);
        }
        if (pid < 0) {
            break;
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int wait = 0; wait < 100; ++wait) {
            // WNOHANG returns the pid only once the child has ended, and that call reaps it, so
            // the pid must not be signalled or waited for afterwards.
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;  // it gave up (display taken): try another number
                break;
            }
            if (Exists(socket)) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (pid > 0 && Exists(socket)) {
            server = pid;
            std::atexit(StopServer);
            setenv("DISPLAY", name.c_str(), 1);
            state = 1;
            return true;
        }
        // Still running but without a socket after about 5 seconds (100 waits of 50 ms): end it
        // before the next number is tried.
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    state = -1;
    return false;
}

}  // namespace engine::testing
