#include "services/links/DesktopLinkOpener.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace fern {

namespace {

// Only async-signal-safe calls between fork and exec: the game may have other threads.
[[noreturn]] void ExecOpener(const char* program, char* const argv[], int errorPipe) {
    execvp(program, argv);
    const int error = errno;
    (void)!write(errorPipe, &error, sizeof error);
    _exit(127);
}

} // namespace

bool DesktopLinkOpener::Open(const std::string& url) {
    if (!CheckWebLink(url)) return false;

    // Built before forking: the child must not allocate.
    std::string programArg = program;
    std::string urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};

    // The opener runs in a grandchild, so it is adopted by init and never becomes our zombie.
    // A close-on-exec pipe tells whether the exec succeeded: it reads empty after a good exec
    // and carries errno after a failed one.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        engine::Log::Error("Could not open '" + url + "': " + std::strerror(errno));
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        engine::Log::Error("Could not open '" + url + "': " + std::strerror(error));
        return false;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) ExecOpener(argv[0], argv, pipeEnds[1]);
        if (grandchild < 0) {
            const int error = errno;
            (void)!write(pipeEnds[1], &error, sizeof error);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got = 0;
    do {
        got = read(pipeEnds[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    close(pipeEnds[0]);
    if (got > 0) {
        engine::Log::Error("Could not open '" + url + "': " + program + ": " + std::strerror(execError));
        return false;
    }
    engine::Log::Info("Opened link " + url);
    return true;
}

} // namespace fern
