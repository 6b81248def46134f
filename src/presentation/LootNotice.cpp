/*
 * Keeps two static lists of item ids; Show adds to both, going through NoteFind, so a shown id is
 * also a find. Repeated ids are kept.
 */
#include "presentation/LootNotice.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool LootNotice::registered = [] {
    engine::TypeRegistry::Register<LootNotice, engine::MonoBehaviour>("LootNotice");
    return true;
}();

void LootNotice::Show(const std::string& itemId) {
    if (itemId.empty()) return;
    NoteFind(itemId);
    shown.push_back(itemId);
}

void LootNotice::NoteFind(const std::string& itemId) {
    if (!itemId.empty()) finds.push_back(itemId);
}

void LootNotice::ClearFinds() {
    finds.clear();
    shown.clear();
}

}  // namespace game
