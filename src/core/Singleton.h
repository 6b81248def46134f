#pragma once

#include <memory>
#include <string>

#include "core/SingletonTexts.h"
#include "core/TypeNames.h"
#include "engine/Exceptions.h"

namespace game {

// The base of a plain, lazily created service object, one per T:
//
//   class Catalogue : public Singleton<Catalogue> { public: Catalogue() = default; ... };
//
// T needs a public parameterless constructor. Not tied to scenes or the engine.
template <class T>
class Singleton {
public:
    // access
    // The one T, constructed on first read.
    [[nodiscard]] static T& get_Instance();
    // True while the instance is set; never creates it.
    [[nodiscard]] static bool get_Exists() { return instance != nullptr; }
    // Destroys the instance; the next get_Instance constructs a fresh T. References
    // taken from the old instance must not be used afterwards.
    static void ClearInstance() { instance.reset(); }

    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    // Constructing a T while the instance exists throws InvalidOperationException;
    // only get_Instance stores an instance.
    Singleton();

private:
    static inline std::unique_ptr<T> instance;
    // Set while get_Instance constructs: a constructor that reads get_Instance
    // would otherwise recurse without end.
    static inline bool constructing = false;
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
Singleton<T>::Singleton() {
    if (instance != nullptr)
        throw engine::InvalidOperationException(std::string(SingletonTexts::kPlainDuplicatePrefix) +
                                                TypeNames::NameOf<T>() + SingletonTexts::kPlainDuplicateSuffix);
}

template <class T>
T& Singleton<T>::get_Instance() {
    if (instance == nullptr) {
        if (constructing)
            throw engine::InvalidOperationException("The constructor of the singleton " + TypeNames::NameOf<T>() +
                                                    " reads its own Instance");
        constructing = true;
        try {
            instance = std::make_unique<T>();
        } catch (...) {
            constructing = false;
            throw;
        }
        constructing = false;
    }
    return *instance;
}

}  // namespace game
