/*
 * Passes the work straight to the thread helper, moving the callable instead of copying it.
 */
#include "services/MainThreadDispatcher.h"

#include "content/ThreadHelper.h"

namespace game {

void MainThreadDispatcher::Run(std::function<void()> action) { ThreadHelper::RunOnMainThread(std::move(action)); }

}  // namespace game
