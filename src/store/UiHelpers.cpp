#include "store/UiHelpers.h"

#include <unordered_map>

#include "content/ContentStore.h"
#include "gamedata/ItemDefinition.h"
#include "services/TextLocale.h"

namespace game {

namespace {
std::unordered_map<std::string, std::string>& Texts() {
    static std::unordered_map<std::string, std::string> texts;
    return texts;
}
}  // namespace

std::string UiHelpers::Localize(const std::string& key) {
    if (key.empty()) return key;
    std::string text = GetText(key);
    return text.empty() ? key : text;
}

std::string UiHelpers::LocalizePlural(const std::string& key) {
    std::string plural = key.empty() ? std::string() : GetText(key + kPluralSuffix);
    return plural.empty() ? Localize(key) : plural;
}

std::string UiHelpers::FormatPrice(std::int64_t amount, const ItemDefinition* item) {
    if (item == nullptr) return {};
    return kPricePrefix + std::to_string(amount) + item->GetId();
}

void UiHelpers::SetText(const std::string& key, std::string text) { Texts()[key] = std::move(text); }

void UiHelpers::ClearTexts() { Texts().clear(); }

std::string UiHelpers::GetText(const std::string& key) {
    if (key.empty()) return {};
    if (const auto found = Texts().find(key); found != Texts().end()) return found->second;
    std::string text = TextLocale::GetText(kMainTable, key);
    // Before the content store, the bundle answers a key it lacks with the key itself.
    if (ContentStore::get_Instance() == nullptr && text == key) return {};
    return text;
}

}  // namespace game
