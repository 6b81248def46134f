#pragma once

#include <memory>
#include <utility>

#include "engine/Exceptions.h"
#include "storage/MemoryStream.h"
#include "storage/TypedValueFile.h"

namespace game {

// Encodes values of T to a byte stream and back. The value's type is the
// template argument, fixed where the encoder is chosen.
template <class T>
class IValueSerializer {
public:
    virtual ~IValueSerializer() = default;
    virtual void Serialize(MemoryStream& stream, const T& value) = 0;
    [[nodiscard]] virtual T Deserialize(MemoryStream& stream) = 0;
};

// A whole-stream formatter that a FormatterValueSerializer wraps.
template <class T>
class IStreamFormatter {
public:
    virtual ~IStreamFormatter() = default;
    [[nodiscard]] virtual T Deserialize(MemoryStream& stream) = 0;
    virtual void Serialize(MemoryStream& stream, const T& value) = 0;
};

// The TypedValueFile encoding behind the encoder interface.
template <class T>
class TypedValueSerializer final : public IValueSerializer<T> {
public:
    void Serialize(MemoryStream& stream, const T& value) override { file.Write(&stream, value); }
    [[nodiscard]] T Deserialize(MemoryStream& stream) override { return file.template Read<T>(&stream); }

private:
    TypedValueFile file;
};

// Delegates to a stream formatter.
template <class T>
class FormatterValueSerializer final : public IValueSerializer<T> {
public:
    // engine::ArgumentNullException for a null formatter.
    explicit FormatterValueSerializer(std::shared_ptr<IStreamFormatter<T>> formatter_)
        : formatter(std::move(formatter_)) {
        if (formatter == nullptr) throw engine::ArgumentNullException("formatter");
    }
    void Serialize(MemoryStream& stream, const T& value) override { formatter->Serialize(stream, value); }
    [[nodiscard]] T Deserialize(MemoryStream& stream) override { return formatter->Deserialize(stream); }

private:
    std::shared_ptr<IStreamFormatter<T>> formatter;
};

}  // namespace game
