#pragma once

#include <memory>
#include <vector>

#include "engine/Object.h"

namespace game {

// The records read from one data asset, in document order. Records are data
// assets (engine objects); the list shares their ownership with every table
// that keeps them.
using RecordList = std::vector<std::shared_ptr<engine::Object>>;

}  // namespace game
