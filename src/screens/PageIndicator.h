#pragma once

#include <any>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "screens/BouncyScrollList.h"
#include "vromi/VromiElement.h"

namespace game {

// One dot's looks: a bool item shows onObject for true and offObject for false;
// any other item is ignored.
class PageDotItem : public VromiListItemData {
public:
    engine::Ref<engine::GameObject> onObject;
    engine::Ref<engine::GameObject> offObject;

    void ApplyItem(const std::any& item) override;
};

class PageDotElement : public VromiElement<PageDotItem> {
private:
    static const bool registered;
};

// A row of dots under a paged view, centred on the indicator, one per page,
// with only the current page's dot on.
class PageIndicator : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> dotPrefab;
    float spacing = 20.0f;
    int selectedIndex = -1;
    // One per page; an entry is null where no dot could be made.
    std::vector<engine::Ref<PageDotElement>> dots;

    // The count, then the selection unless the count is 0.
    void Setup(int selected, int count);
    // Rebuilds the dots for another count (a negative one counts as 0); the
    // same count keeps the dots and the selection.
    void SetPageCount(int count);
    // Stores any index; only a dot inside the row lights up.
    void SetCurrentPage(int index);
    [[nodiscard]] int get_PageCount() const { return static_cast<int>(dots.size()); }

private:
    void SetDot(int index, bool value);

    static const bool registered;
};

// A list's page indicator drawn as a row of dots: a new page count rebuilds the
// dots, and the page's dot is lit.
class PageDotsIndicator : public ScrollListIndicator {
public:
    engine::Ref<PageIndicator> dots;

    void ShowPage(int page, int count) override;

private:
    static const bool registered;
};

}  // namespace game
