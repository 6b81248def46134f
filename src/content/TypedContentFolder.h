#pragma once

#include <memory>
#include <string>
#include <utility>

#include "content/ContentStore.h"
#include "content/ContentStoreSequence.h"

namespace game {

// A folder of content records of one class: its records come from the ready
// content store, in the folder's order; none without one.
template <class T>
class TypedContentFolder {
public:
    TypedContentFolder() = default;
    explicit TypedContentFolder(std::string folder_) : folder(std::move(folder_)) {}

    [[nodiscard]] const std::string& get_Folder() const { return folder; }

    [[nodiscard]] ContentStoreSequence<std::shared_ptr<T>> Enumerate() const {
        const ContentStore* store = ContentStore::get_Instance();
        if (store == nullptr) return ContentStoreSequence<std::shared_ptr<T>>({});
        return store->EnumerateFolder<T>(folder);
    }

private:
    std::string folder;
};

}  // namespace game
