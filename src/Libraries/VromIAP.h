#pragma once

#include <cstdint>
#include <string>

// The native in-app store plug-in's flat entry points. Strings in and out are
// NUL-terminated UTF-8; strings handed to the callbacks belong to the plug-in
// and live only during the call; a null pointer means "no value". Every
// callback is made on the main thread.

extern "C" {

// title, description, product id, formatted price, currency symbol, currency
// code, locale identifier, country code, price. The end of an answer: every
// string null; a failed request: only the description, the code in the price.
using VromIAPProductsCallback = void (*)(const char*, const char*, const char*, const char*, const char*,
                                         const char*, const char*, const char*, float);
// product id, state (0 purchasing, 1 purchased, 2 failed, 3 restored, 4
// deferred), transaction id, receipt (standard Base64), quantity, error code,
// error message.
using VromIAPTransactionCallback = void (*)(const char*, std::int32_t, const char*, const char*, std::int32_t,
                                            std::int32_t, const char*);
// error message (null when the restore finished), error code.
using VromIAPRestoreCallback = void (*)(const char*, std::int32_t);

void VromIAP_Init(VromIAPProductsCallback products, VromIAPTransactionCallback transaction,
                  VromIAPRestoreCallback restore);
void VromIAP_RequestProducts(const char** productIds, std::int32_t count);
// A product the last answers did not validate fails at once (state 2, code
// VromIAP_kNotValidatedCode) so the caller stops waiting.
void VromIAP_Purchase(const char* productId, std::int32_t quantity);
void VromIAP_RestorePurchases();
void VromIAP_FinishTransaction(const char* transactionId);
void VromIAP_StartObserving();
void VromIAP_StopObserving();
bool VromIAP_CanMakePayments();
// The application returned to the foreground: the last ids are requested again.
void VromIAP_Resumed();

// The error code of a purchase of a product that was never validated.
inline constexpr std::int32_t VromIAP_kNotValidatedCode = 1001;
}

namespace vrom_iap {
// Standard padded Base64 without line breaks.
[[nodiscard]] std::string EncodeReceipt(const std::string& bytes);
// Back to first-use state (no callbacks, no validated products); tests and a new run.
void Reset();
}  // namespace vrom_iap
