/*
 * Reads and writes a switch and a set of keyed time windows as named fields, and reaches the
 * loaded data through a holder object. Load asks the holder to load its local data, while
 * GetLoaded only looks and gives null when there is no holder or no fitting data. Callers
 * therefore need Load first and a null check after GetLoaded.
 */
#include "missions/CompletionWindowFile.h"

#include "engine/TypeRegistry.h"

namespace game {

namespace {

constexpr const char* kKeyKey = "key";
constexpr const char* kStartKey = "start";
constexpr const char* kEndKey = "end";
constexpr const char* kEnabledKey = "enabled";
constexpr const char* kWindowsKey = "windows";

}  // namespace

void CompletionWindow::Serialize() {
    // A missing key reads as 0 (a new window's own -1 is only its unset state).
    SerializeInt(kKeyKey, Key, 0);
    // A missing start falls back to the latest time and a missing end to the earliest, so a window
    // lacking either spans no time instead of being open-ended.
    SerializeDateTime(kStartKey, Start, DateTime::MaxValue(), true);
    SerializeDateTime(kEndKey, End, DateTime::MinValue(), true);
    SerializableObject::Serialize();
}

std::string CompletionWindow::ToString() const {
    return "CompletionWindow key " + std::to_string(Key) + " from " + Start.ToString() + " to " + End.ToString();
}

void CompletionWindowFile::Serialize() {
    // Without this key the file counts as disabled.
    SerializeBool(kEnabledKey, Enabled, false);
    SerializeObject(kWindowsKey, &Windows);
    SerializableObject::Serialize();
}

std::string CompletionWindowFile::ToString() {
    return std::string("CompletionWindowFile enabled ") + (Enabled ? "true" : "false") + ", windows " +
           Windows.ToString();
}

std::string CompletionWindowFile::GetFileName() { return CompletionWindowFileHolder::kFileKey; }

CompletionWindowFile* CompletionWindowFile::GetLoaded() {
    if (!CompletionWindowFileHolder::get_Exists()) return nullptr;
    const CompletionWindowFileHolder* holder = CompletionWindowFileHolder::get_Instance();
    // The cast gives null both for absent data and for data of another type.
    return holder != nullptr ? dynamic_cast<CompletionWindowFile*>(holder->get_Data()) : nullptr;
}

void CompletionWindowFile::Load() {
    if (CompletionWindowFileHolder* holder = CompletionWindowFileHolder::EnsureInstance()) holder->LoadLocal();
}

// The initialiser runs for its side effect, registering the holder type by name; the value true
// merely gives it something to store.
const bool CompletionWindowFileHolder::registered = [] {
    engine::TypeRegistry::Register<CompletionWindowFileHolder, engine::MonoBehaviour>("CompletionWindowFileHolder");
    return true;
}();

}  // namespace game
