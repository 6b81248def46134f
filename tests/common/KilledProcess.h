#pragma once

#include <functional>

// Runs `work` in a child process that is killed (SIGKILL) just before its
// `call`-th system call (1 the first) would run, so that the files it leaves
// are those of a process killed at that instant: between two system calls
// nothing reaches the files. The child's standard output and error go nowhere.
// True when the work finished before making that many calls (there is no later
// instant to kill it at), false when the child was killed. std::runtime_error
// when the child cannot be traced or the work fails in it.
bool RunKilledBeforeSystemCall(const std::function<void()>& work, int call);
