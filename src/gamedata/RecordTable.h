#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/OrderedMap.h"

namespace game {

// A game-data table: records by string key, enumerated in load order.
template <class T>
using RecordTable = OrderedMap<std::string, std::shared_ptr<T>>;

// Records grouped under a string id, each group in load order.
template <class T>
using RecordGroups = OrderedMap<std::string, std::vector<std::shared_ptr<T>>>;

}  // namespace game
