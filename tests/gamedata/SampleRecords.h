#pragma once

#include <cstdint>
#include <string>

#include "app/IDataRecordInit.h"
#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/MonoBehaviour.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/ScriptableObject.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"
#include "services/TextKey.h"
#include "storage/DateTime.h"

// Record classes for the data-asset tests: one field of every kind the reader
// converts, marks of all three categories, a base-class field and a nested object.
namespace sample_records {

enum class Shade { None = 0, Red = 1, Green = 2, Blue = 4 };

struct Inner {
    std::int32_t count = 0;
    std::string label = "inner";
    engine::Vector3 offset;
};

class BaseSample : public engine::ScriptableObject {
public:
    std::string baseName = "base";  // category 0
};

class Sample : public BaseSample, public game::IDataRecordInit {
public:
    Sample();

    // category 1
    std::string text = "ctor";
    std::int32_t number = 7;
    float ratio = 0.5f;
    bool flag = false;
    Shade shade = Shade::Green;
    game::TextKey key;
    engine::Vector3 position{1, 1, 1};
    Inner inner;
    // category 2
    double precise = 0.25;
    engine::Vector2 size;
    engine::Vector4 weights;
    engine::Quaternion turn;
    engine::Color colour;
    engine::Rect area;
    engine::Color32 tint;
    std::int8_t tiny = 0;
    std::int16_t shortValue = 0;
    std::int64_t big = 0;
    std::uint8_t smallCount = 0;
    std::uint16_t mediumCount = 0;
    std::uint32_t largeCount = 0;
    std::uint64_t hugeCount = 0;
    // category 0
    game::DateTime when;
    // not marked: read, never written
    std::string unmarked = "plain";

    // hooks (not registered)
    void OnAfterDeserialize() override { copied = text; }
    void OnRecordLoaded() override;
    std::string copied;
    int loadedCalls = 0;
    int createdWhenLoaded = -1;  // Sample instances made before this one's post-load call

    static int created;
};

// Another data-asset class, for factories that make the wrong thing.
class Other : public engine::ScriptableObject {
public:
    std::string text;
};

// A component: never the class of a document.
class Holder : public engine::MonoBehaviour {};

}  // namespace sample_records
