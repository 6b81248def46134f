#pragma once

#include <string>

#include "engine/Exceptions.h"

namespace game {

// A verified file operation that secure storage refused. An I/O failure kind,
// so callers that treat any unreadable file alike catch it with the others.
class SecureStorageException : public engine::IOException {
public:
    enum class Reason {
        Other,           // unkeyable path, keychain refused the digest
        DigestMismatch,  // the file's digest is none of those recorded recently
        DigestMissing,   // no digest is recorded for the file
    };

    explicit SecureStorageException(const std::string& message, Reason reason = Reason::Other,
                                    std::string asidePath = {})
        : engine::IOException(message), reason(reason), asidePath(std::move(asidePath)) {}
    [[nodiscard]] const char* Kind() const noexcept override { return "SecureStorageException"; }

    [[nodiscard]] Reason get_Reason() const { return reason; }
    // Where a refused file was moved; empty when it was not moved.
    [[nodiscard]] const std::string& get_AsidePath() const { return asidePath; }

private:
    Reason reason;
    std::string asidePath;
};

// What the digest check of a keychain record raises; Verify turns each into a
// SecureStorageException that names the file.
class DigestMismatchException : public SecureStorageException {
public:
    explicit DigestMismatchException(const std::string& message)
        : SecureStorageException(message, Reason::DigestMismatch) {}
    [[nodiscard]] const char* Kind() const noexcept override { return "DigestMismatchException"; }
};

class DigestMissingException : public SecureStorageException {
public:
    explicit DigestMissingException(const std::string& message)
        : SecureStorageException(message, Reason::DigestMissing) {}
    [[nodiscard]] const char* Kind() const noexcept override { return "DigestMissingException"; }
};

}  // namespace game
