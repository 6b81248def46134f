/*
 * Walks the shared entries in insertion order, then drops the bag's references.
 */
#include "services/DisposableBag.h"

namespace game {

void DisposableBag::DisposeAll() {
    for (const std::shared_ptr<IDisposable>& item : items)
        if (item) item->Dispose();
    items = {};
}

}  // namespace game
