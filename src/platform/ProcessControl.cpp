/*
 * Flushes stderr, then aborts, since abort itself need not flush streams.
 */
#include "platform/ProcessControl.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void ProcessControl::Abort() {
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform
