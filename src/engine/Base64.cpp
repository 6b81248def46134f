/*
 * Converts between bytes and padded Base64 text with OpenSSL's EVP block functions. The Encode
 * overloads share EncodeRaw and the TryDecode overloads share DecodeInto, which checks the text
 * itself first, because EVP_DecodeBlock tolerates surrounding whitespace and counts padding as
 * decoded bytes.
 */
#include "engine/Base64.h"

#include <array>

#include <openssl/evp.h>

namespace engine::Base64 {

namespace {

constexpr std::array<bool, 256> kAlphabet = [] {
    std::array<bool, 256> allowed{};
    for (int c = 'A'; c <= 'Z'; ++c) allowed[static_cast<std::size_t>(c)] = true;
    for (int c = 'a'; c <= 'z'; ++c) allowed[static_cast<std::size_t>(c)] = true;
    for (int c = '0'; c <= '9'; ++c) allowed[static_cast<std::size_t>(c)] = true;
    allowed[static_cast<unsigned char>('+')] = true;
    allowed[static_cast<unsigned char>('/')] = true;
    return allowed;
}();

std::string EncodeRaw(const unsigned char* data, std::size_t size) {
    // EVP_EncodeBlock writes a terminating NUL after the text.
    std::string text(4 * ((size + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data, static_cast<int>(size));
    // Drops the NUL: 4 input bytes reserve 4 * 2 + 1 = 9 characters and keep 8.
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

template <class Bytes>
bool DecodeInto(std::string_view text, Bytes& bytes) {
    if (text.size() % 4 != 0) return false;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') {
        if (padding == 0) return false;  // "x=" then a letter
        ++padding;
    }
    // Stops short of the counted padding, so a '=' further left is rejected: "A===" counts two and
    // fails at index 1.
    for (std::size_t i = 0; i + padding < text.size(); ++i)
        if (!kAlphabet[static_cast<unsigned char>(text[i])]) return false;
    // EVP_DecodeBlock writes three bytes for each group of four characters, padded or not, so the
    // buffer needs the full size first. "QQ==" fills 3 bytes, and taking off its padding of 2
    // leaves 1.
    bytes.resize(3 * (text.size() / 4));
    if (text.empty()) return true;
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0 || static_cast<std::size_t>(length) < padding) return false;
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return true;
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    return EncodeRaw(bytes.data(), bytes.size());
}

std::string Encode(std::string_view bytes) {
    return EncodeRaw(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool TryDecode(std::string_view text, std::string& bytes) {
    return DecodeInto(text, bytes);
}

bool TryDecode(std::string_view text, std::vector<std::uint8_t>& bytes) {
    return DecodeInto(text, bytes);
}

}  // namespace engine::Base64
