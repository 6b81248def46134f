#pragma once

// The native keychain plug-in's flat entry points: one text per identifier.
// Strings in are NUL-terminated UTF-8; a null pointer reads as the empty string.

extern "C" {

// The text stored under the identifier; an empty text when there is no item;
// null when the stored bytes are not valid UTF-8. The pointer is borrowed: it
// stays valid until the next call of this function on the same thread, so the
// caller copies it at once and never frees it.
const char* VromKeychain_GetString(const char* identifier);

// Stores or replaces the identifier's text: 1 when stored, 0 otherwise (the
// keychain then keeps what it had).
int VromKeychain_SetString(const char* identifier, const char* value);
}
