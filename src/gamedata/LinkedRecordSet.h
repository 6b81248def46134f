#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "gamedata/ContentDefinition.h"

namespace game {

// Names up to ten records of a second table by content id and resolves them,
// once, into an array.
class LinkedRecordSet : public ContentDefinition {
public:
    static constexpr std::size_t kRecordIdCount = 10;
    // Finds a record of the second table by id; null when it has none.
    using RecordLookup = std::function<ContentDefinition*(std::string_view id)>;

    // RecordId<number>, number 1 to 10; ArgumentOutOfRangeException otherwise.
    [[nodiscard]] const std::string& GetRecordId(int number) const;
    void SetRecordId(int number, std::string id);

    // The records the ids name, in id order, without gaps for empty ids or ids
    // the table lacks. Built on the first call and cached: later calls return
    // the same array whatever the table holds by then (a record destroyed since
    // reads as null). A lookup that throws leaves nothing cached; before the
    // array is built the lookup must not be empty (ArgumentNullException).
    [[nodiscard]] const std::vector<engine::Ref<ContentDefinition>>& GetRecords(const RecordLookup& find);

private:
    static const bool registered;
    // The ids in field order.
    static const std::array<std::string LinkedRecordSet::*, kRecordIdCount> kRecordIds;

    std::optional<std::vector<engine::Ref<ContentDefinition>>> records;  // run time
    std::string recordId1;
    std::string recordId2;
    std::string recordId3;
    std::string recordId4;
    std::string recordId5;
    std::string recordId6;
    std::string recordId7;
    std::string recordId8;
    std::string recordId9;
    std::string recordId10;
};

}  // namespace game
