#pragma once

#include <any>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/VromiList.h"
#include "vromi/VromiScrollList.h"

namespace game {

class VromiGridLayout;

// The widget a grid list puts on each entry it makes: it holds the entry's data.
class VromiScrollListEntry : public VromiWidget, public IVromiItemReceiver {
public:
    void SetItem(const std::any& item) override { data = item; }
    [[nodiscard]] const std::any& get_Data() const { return data; }

private:
    static const bool registered;
    std::any data;
};

// A scroll list that lays its entries out in rows and columns (through the
// grid layout on its object), places the entries at both ends next to each
// other for carousel scrolling, and can make its entries itself.
class VromiGridScrollList : public VromiScrollList {
public:
    static constexpr std::string_view kEntryNamePrefix = "GridEntry";

    engine::Vector2 cellSize{100.0f, 100.0f};
    engine::Vector2 spacing{10.0f, 10.0f};
    // above and below a full-width row; a missing one counts as 0
    std::vector<float> rowMargins = std::vector<float>(2, 0.0f);
    int rows = 10;
    int columns = 10;

    void EnsureLayout();
    [[nodiscard]] VromiGridLayout* get_Layout() const { return layout.get(); }
    // A new entry object under the container, sized to the cell, showing the
    // data; false when the grid is full.
    bool AddEntry(const std::any& data);
    void AddEntries(const std::vector<std::any>& data);
    void RefreshItem(int index) override;
    void Start() override;

protected:
    void ArrangeItems() override;

private:
    static const bool registered;
    engine::Ref<VromiGridLayout> layout;
    bool layoutReady = false;
};

// Snaps a grid list's scrolling to whole cells, keeps it within the content,
// hides leading placeholder entries from the list's item logic and reports the
// current cell index by message.
class VromiGridScrollPager : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kPlaceholderName = "GridPlaceholder";

    engine::Vector2 snapStrength{0.1f, 0.1f};
    std::string indexMessage;
    int placeholderCount = 0;
    engine::Ref<engine::GameObject> messageTarget;
    engine::Ref<VromiGridScrollList> list;
    std::optional<int> currentIndex;

    void Awake() override;
    void Start() override;
    [[nodiscard]] static std::string StripArguments(const std::string& message);
    // The hooks, public for their callers.
    void OnScrollMoved();
    void OnVelocity(int state, engine::Vector2& velocity) const;
    void OnScrollTarget(engine::Vector2& target) const;

private:
    static const bool registered;
    [[nodiscard]] engine::Vector2 Step() const;
};

// Stops a slow movement while the list is held.
class VromiScrollSpeedCutoff : public engine::MonoBehaviour {
public:
    float minimumSpeed = 5.0f;
    engine::Ref<VromiGridScrollList> list;

    void Awake() override;
    void OnVelocity(int state, engine::Vector2& velocity) const;

private:
    static const bool registered;
};

}  // namespace game
