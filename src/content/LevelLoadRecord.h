#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/AsyncOperation.h"

namespace game {

// The outcome of a level load.
enum class LevelLoadStatus : int {
    Loaded = 1,
    Failed = 2,
};

// One level load in progress: what a caller of ContentLoader::LoadLevel polls.
class LevelLoadRecord {
public:
    // The operation's progress while there is one, else the stored progress
    // (1 once a synchronous load has run).
    [[nodiscard]] float get_Progress() const { return operation ? operation->get_progress() : progress; }
    void set_Progress(float value) { progress = value; }
    [[nodiscard]] const std::string& get_Name() const { return name; }
    void set_Name(std::string value) { name = std::move(value); }
    [[nodiscard]] const std::shared_ptr<engine::AsyncOperation>& get_Operation() const { return operation; }
    void set_Operation(std::shared_ptr<engine::AsyncOperation> value) { operation = std::move(value); }

private:
    float progress = 0.0f;
    std::string name;
    std::shared_ptr<engine::AsyncOperation> operation;
};

// What the completion callback of a level load receives.
class LevelLoadResult {
public:
    LevelLoadResult(std::string name_, LevelLoadStatus status_, std::any data_ = {})
        : name(std::move(name_)), status(status_), data(std::move(data_)) {}

    [[nodiscard]] const std::string& get_Name() const { return name; }
    void set_Name(std::string value) { name = std::move(value); }
    [[nodiscard]] LevelLoadStatus get_Status() const { return status; }
    void set_Status(LevelLoadStatus value) { status = value; }
    [[nodiscard]] const std::any& get_Data() const { return data; }
    void set_Data(std::any value) { data = std::move(value); }

private:
    std::string name;
    LevelLoadStatus status;
    std::any data;
};

using LevelLoadCallback = std::function<void(const LevelLoadResult&)>;

}  // namespace game
