#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/MulticastEvent.h"
#include "engine/MonoBehaviour.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiFilterEntry.h"

namespace game {

// The tutorial filter's events: (action, sender, data).
using VromiFilterEvent = MulticastEvent<const std::string&, engine::GameObject*, const std::any&>;

// Decides, from a table of entries, which actions pass while a tutorial step
// runs: an action some entry allows goes on (false), one an entry intercepts is
// taken (true), and any other is taken when an entry blocks others and
// blockUnlisted is set. Used as a dispatch pre-filter or as a hierarchy handler;
// it does not register itself.
class VromiTutorialFilter : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* kMenuPath = "Vromi Action/Action Filter - Tutorial";
    using FilterEvent = VromiFilterEvent;

    // The master switch for blocking actions that no entry lists.
    bool blockUnlisted = true;
    FilterEvent ActionAllowed;
    FilterEvent ActionIntercepted;

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    // table (in insertion order; replacing a key moves it to the end)
    void SetEntry(std::shared_ptr<VromiFilterEntry> entry, const std::string& key);
    bool RemoveEntry(const std::string& key);
    [[nodiscard]] int get_EntryCount() const { return static_cast<int>(entries.size()); }

    void RaiseAllowed(const std::string& action, engine::GameObject* sender, const std::any& data);
    void RaiseIntercepted(const std::string& action, engine::GameObject* sender, const std::any& data);

    // "Tutorial filter" and " | <key>" for each entry.
    [[nodiscard]] std::string Describe() const;

    // Drops the table.
    void OnDestroy() override { entries.clear(); }

private:
    static const bool registered;

    std::vector<std::pair<std::string, std::shared_ptr<VromiFilterEntry>>> entries;
};

}  // namespace game
