#pragma once

#include <memory>
#include <vector>

#include "core/IDisposable.h"

namespace game {

// Disposables released together, in the order they were added.
class DisposableBag {
public:
    // Null is accepted (and skipped by DisposeAll).
    void Add(std::shared_ptr<IDisposable> disposable) { items.push_back(std::move(disposable)); }
    // Disposes every entry in order, then starts empty. A failing disposal
    // propagates and the bag keeps all its entries.
    void DisposeAll();
    [[nodiscard]] int get_Count() const { return static_cast<int>(items.size()); }

private:
    std::vector<std::shared_ptr<IDisposable>> items;
};

}  // namespace game
