/*
 * Holds two nested records by value and hands their addresses to the serialiser under fixed keys,
 * the first before the second.
 */
#pragma once

#include "storage/SerializableObject.h"

namespace game::Ser {

// Two nested records, each made by its type's default constructor.
template <class TFirst, class TSecond>
class SerializablePair : public SerializableObject {
public:
    static constexpr const char* kFirstKey = "first";
    static constexpr const char* kSecondKey = "second";

    // Both getters return references into the pair, so they are valid only as long as it is.
    [[nodiscard]] TFirst& get_First() { return first; }
    [[nodiscard]] TSecond& get_Second() { return second; }

    void Serialize() override {
        SerializeObject(kFirstKey, &first);
        SerializeObject(kSecondKey, &second);
        SerializableObject::Serialize();
    }

private:
    TFirst first;
    TSecond second;
};

}  // namespace game::Ser
