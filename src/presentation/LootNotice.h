#pragma once

#include <string>
#include <vector>

#include "core/MonoSingleton.h"

namespace game {

// The notice of a loot item found on a kill. Until the notice's screen exists
// it records what it is asked: the mission's finds (every item noted, in
// order) and the items it was asked to show.
class LootNotice : public MonoSingleton<LootNotice> {
public:
    // Notes the item among the mission's finds and shows the notice for it;
    // an empty id is ignored.
    static void Show(const std::string& itemId);
    // Notes the item among the mission's finds only (a notice already shows); an empty id is ignored.
    static void NoteFind(const std::string& itemId);
    [[nodiscard]] static const std::vector<std::string>& get_Finds() { return finds; }
    [[nodiscard]] static const std::vector<std::string>& get_Shown() { return shown; }
    // A new mission starts with no finds.
    static void ClearFinds();

private:
    static const bool registered;
    static inline std::vector<std::string> finds;
    static inline std::vector<std::string> shown;
};

}  // namespace game
