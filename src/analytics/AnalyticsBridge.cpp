/*
 * Passes analytics calls to a native plug-in with a C interface. Optional texts become pointers
 * that may be null, and parameter maps are split into parallel key and value arrays held in reused
 * member vectors. The ready callback waits in a static slot that the constructor fills and
 * OnNativeReady empties.
 */
#include "analytics/AnalyticsBridge.h"

#include "Libraries/VromAnalytics.h"

namespace game {

namespace {

// The plug-in takes a plain function pointer, which cannot carry an object, so the callback is
// kept in one slot shared by all bridges; a new bridge replaces what is waiting there.
AnalyticsBridge::ReadyCallback& PendingReady() {
    static AnalyticsBridge::ReadyCallback callback;
    return callback;
}

void NativeReady() { AnalyticsBridge::OnNativeReady(); }

// Borrows the characters, so the text must outlive the native call. A missing text becomes null,
// not an empty string.
const char* Pointer(const NullableText& text) { return text ? text->c_str() : nullptr; }

NullableText Copy(const char* text) { return text != nullptr ? NullableText(text) : std::nullopt; }

// The pointers stay valid only while the source vector and its strings are unchanged.
std::vector<const char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<const char*> pointers;
    pointers.reserve(texts.size());
    for (const std::string& text : texts) pointers.push_back(text.c_str());
    return pointers;
}

}  // namespace

AnalyticsBridge::AnalyticsBridge(int regionType, const std::string& accountId, const std::string& identityPoolId,
                                 const std::string& unauthRoleArn, const std::string& authRoleArn,
                                 const std::string& streamName, const std::string& gameName,
                                 const std::string& environment, bool logging, const NullableText& userId,
                                 ReadyCallback readyCallback)
    : AnalyticsSinkBase(gameName, environment) {
    textKeys.reserve(10);
    textValues.reserve(10);
    numberKeys.reserve(10);
    numberValues.reserve(10);
    // Stored before the native start, so a ready signal raised during that call already finds it.
    PendingReady() = std::move(readyCallback);
    VromAnalytics_Init(regionType, accountId.c_str(), identityPoolId.c_str(), unauthRoleArn.c_str(),
                       authRoleArn.c_str(), logging, streamName.c_str(), gameName.c_str(), environment.c_str(),
                       Pointer(userId), &NativeReady);
}

void AnalyticsBridge::Shutdown() { VromAnalytics_Shutdown(); }

void AnalyticsBridge::LogCustomEvent(const NullableText& name, const NullableText& st1, const NullableText& st2,
                                     const NullableText& st3, std::int32_t level, std::int32_t value,
                                     const AnalyticsObjectMap* parameters) {
    if (parameters == nullptr) {
        VromAnalytics_LogCustomEvent(Pointer(name), Pointer(st1), Pointer(st2), Pointer(st3), level, value, nullptr,
                                     nullptr, 0, nullptr, nullptr, 0);
        return;
    }
    // Sorts each entry by type: a = 3, b = null, c = "x" gives number key a with 3.0 and text key
    // c with "x", while b is dropped.
    for (const auto& [key, entry] : *parameters) {
        if (std::holds_alternative<std::monostate>(entry)) continue;
        if (IsAnalyticsNumber(entry)) {
            numberKeys.push_back(key);
            numberValues.push_back(AnalyticsNumber(entry));
        } else {
            textKeys.push_back(key);
            textValues.push_back(AnalyticsValueText(entry));
        }
    }
    // Built only after the loop, because a growing vector can move its strings and leave earlier
    // pointers dangling.
    const std::vector<const char*> textKeyArray = Pointers(textKeys);
    const std::vector<const char*> textValueArray = Pointers(textValues);
    const std::vector<const char*> numberKeyArray = Pointers(numberKeys);
    VromAnalytics_LogCustomEvent(Pointer(name), Pointer(st1), Pointer(st2), Pointer(st3), level, value,
                                 textKeys.empty() ? nullptr : textKeyArray.data(),
                                 textValues.empty() ? nullptr : textValueArray.data(),
                                 static_cast<std::int32_t>(textValues.size()),
                                 numberKeys.empty() ? nullptr : numberKeyArray.data(),
                                 numberValues.empty() ? nullptr : numberValues.data(),
                                 static_cast<std::int32_t>(numberValues.size()));
    // The members would otherwise carry this event's parameters into the next one; clearing keeps
    // their capacity.
    numberKeys.clear();
    numberValues.clear();
    textKeys.clear();
    textValues.clear();
}

NullableText AnalyticsBridge::GetIdentityId() { return Copy(VromAnalytics_GetUserId()); }

NullableText AnalyticsBridge::GetAdvertisingId() { return Copy(VromAnalytics_GetAdvertisingId()); }

void AnalyticsBridge::set_UserId(const NullableText& value) {
    AnalyticsSinkBase::set_UserId(value);
    VromAnalytics_SetUserId(Pointer(value));
}

void AnalyticsBridge::StartHeartbeat(std::int32_t seconds) { VromAnalytics_StartHeartbeat(seconds); }

void AnalyticsBridge::LogMonetisationEvent(std::int32_t value) { VromAnalytics_LogMonetisationEvent(value); }

void AnalyticsBridge::OnNativeReady() {
    // The slot is emptied before the call, so a repeated signal does nothing and a callback that
    // sets a new one does not lose it. The explicit null is needed because a moved-from
    // std::function has no specified content.
    ReadyCallback callback = std::move(PendingReady());
    PendingReady() = nullptr;
    if (callback) callback();
}

}  // namespace game
