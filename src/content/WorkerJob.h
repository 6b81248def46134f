#pragma once

#include <functional>
#include <utility>

#include "content/WorkTask.h"

namespace game {

// A task whose function returns a value. The value is stored when the task runs;
// get_Result waits for the task to end first. An aborted or failed job keeps the
// default-made value.
template <typename T>
class WorkerJob final : public WorkTask {
public:
    explicit WorkerJob(std::function<T()> function_) : function(std::move(function_)) {}

    // Blocks until the job has ended (a job that never runs blocks for ever).
    [[nodiscard]] const T& get_Result() {
        if (!HasEnded()) Wait();
        return result;
    }

protected:
    void Work() override {
        if (function) result = function();
    }

private:
    std::function<T()> function;
    T result{};
};

}  // namespace game
