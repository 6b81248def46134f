#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentIndex.h"

// An in-memory content index holding only content enumerations: per folder the
// ContentEnumEntry names in order, so that ContentEnum::GetIndex("Folder.Name")
// is the name's position. Hand it to ContentStore::InitializeWith.
[[nodiscard]] std::shared_ptr<game::ContentIndex> MakeContentEnumIndex(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& enumerations);
