#pragma once

namespace game {

// The fixed texts of the singleton bases' failures and of the objects they create.
struct SingletonTexts {
    // A second live MonoSingleton or PersistentMonoSingleton of one class:
    // prefix + full class name + suffix.
    static constexpr const char* kDuplicatePrefix = "A second instance of the singleton ";
    static constexpr const char* kDuplicateSuffix = " woke up; it stays unregistered and the first one is kept.";
    // A Singleton<T> constructed while its instance exists: prefix + class name + suffix.
    static constexpr const char* kPlainDuplicatePrefix = "The singleton ";
    static constexpr const char* kPlainDuplicateSuffix =
        " already exists; read its Instance instead of constructing one.";
    // The name of a PersistentMonoSingleton's game object: prefix + full class name.
    static constexpr const char* kPersistentNamePrefix = "(singleton) ";
};

}  // namespace game
