#pragma once

namespace platform {

// The process itself, as the platform ends it.
class ProcessControl {
public:
    // Abnormal termination at once (SIGABRT); no destructors or exit handlers run.
    [[noreturn]] static void Abort();

    ProcessControl() = delete;
};

}  // namespace platform
