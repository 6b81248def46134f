#include "gamedata/LinkedRecordSet.h"

#include <utility>

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Exceptions.h"

namespace game {

using C = LinkedRecordSet;

namespace {

std::size_t SlotOf(int number) {
    if (number < 1 || number > static_cast<int>(C::kRecordIdCount))
        throw engine::ArgumentOutOfRangeException("linked record id " + std::to_string(number) +
                                                  " does not exist (1 to 10)");
    return static_cast<std::size_t>(number - 1);
}

}  // namespace

const std::array<std::string C::*, C::kRecordIdCount> C::kRecordIds = {
    &C::recordId1, &C::recordId2, &C::recordId3, &C::recordId4, &C::recordId5,
    &C::recordId6, &C::recordId7, &C::recordId8, &C::recordId9, &C::recordId10};

const bool C::registered = [] {
    engine::TypeInfo& type = engine::TypeRegistry::Register<C, ContentDefinition>("LinkedRecordSet");
    for (std::size_t i = 0; i < kRecordIdCount; ++i)
        type.Field("recordId" + std::to_string(i + 1), kRecordIds[i]).With<DataMemberCategory1Attribute>();
    return true;
}();

const std::string& C::GetRecordId(int number) const { return this->*kRecordIds[SlotOf(number)]; }

void C::SetRecordId(int number, std::string id) { this->*kRecordIds[SlotOf(number)] = std::move(id); }

const std::vector<engine::Ref<ContentDefinition>>& C::GetRecords(const RecordLookup& find) {
    if (records) return *records;
    if (!find) throw engine::ArgumentNullException("find");
    std::vector<engine::Ref<ContentDefinition>> found;
    for (std::string C::*id : kRecordIds) {
        if ((this->*id).empty()) continue;
        if (ContentDefinition* record = find(this->*id)) found.emplace_back(record);
    }
    records = std::move(found);
    return *records;
}

}  // namespace game
