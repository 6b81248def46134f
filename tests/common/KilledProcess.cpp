/*
 * Forks a child that runs the work under ptrace, and kills it on entry to the chosen system call.
 * The child asks to be traced and stops itself; the parent then sets the trace options and resumes
 * it from one system-call stop to the next, counting entries.
 */
#include "common/KilledProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// The child's next stop or end; a child that neither stops nor ends within
// ten seconds is killed (std::runtime_error).
int Wait(pid_t child) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        int status = 0;
        // Polling with WNOHANG gives 0 while nothing has changed, which lets the loop check its
        // deadline; a blocking wait could not.
        const pid_t got = ::waitpid(child, &status, WNOHANG);
        if (got == child) return status;
        if (got < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            throw std::runtime_error("the child process hung");
        }
        if (got == 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

void KillAndReap(pid_t child) {
    ::kill(child, SIGKILL);
    // A stop may still be reported ahead of the death, so the child is continued until its end has
    // been collected.
    for (;;) {
        const int status = Wait(child);
        if (WIFEXITED(status) || WIFSIGNALED(status)) return;
        ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
    }
}

}  // namespace

bool RunKilledBeforeSystemCall(const std::function<void()>& work, int call) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        if (nowhere >= 0) {
            ::dup2(nowhere, STDOUT_FILENO);
            ::dup2(nowhere, STDERR_FILENO);
        }
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(3);
        ::raise(SIGSTOP);
        // No exception may leave this branch, or it would unwind through the child's copy of the
        // caller's stack; it becomes exit status 2 instead. _exit also skips the exit handlers and
        // unflushed stdio buffers copied from the parent.
        try {
            work();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = Wait(child);
    // TRACESYSGOOD adds 0x80 to the signal of a system-call stop, which tells it from a plain
    // SIGTRAP; EXITKILL ends the child if this process dies first.
    if (!WIFSTOPPED(status) ||
        ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        KillAndReap(child);
        throw std::runtime_error("the child process cannot be traced");
    }
    int entered = 0;
    bool inCall = false;
    int signal = 0;  // the initial stop is not passed on
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0) {
            KillAndReap(child);
            throw std::runtime_error("the child process cannot be resumed");
        }
        signal = 0;
        status = Wait(child);
        if (WIFEXITED(status)) {
            if (WEXITSTATUS(status) != 0)
                throw std::runtime_error("the work failed in the child process (status " +
                                         std::to_string(WEXITSTATUS(status)) + ")");
            return true;
        }
        if (WIFSIGNALED(status)) throw std::runtime_error("the child process died of signal " + std::to_string(WTERMSIG(status)));
        if (!WIFSTOPPED(status)) continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // a signal of the work's own: delivered
            continue;
        }
        // Stops alternate between entry and exit, and only entries count. With `call` 2, the first
        // stop enters call one, the second leaves it, and the third enters call two, where the
        // child is killed before the kernel carries it out.
        inCall = !inCall;
        if (inCall && ++entered == call) {
            KillAndReap(child);
            return false;
        }
    }
}
