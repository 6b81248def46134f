/*
 * Pins down how a singleton component claims, keeps and gives up the static slot of its class.
 * Awake fills the slot, get_Instance and get_Exists read it, and OnDestroy empties it if the
 * component holds it. The small classes below each provoke one situation: a normal life, a
 * duplicate, a skipped OnDestroy and a component that lands in a foreign slot. Exceptions thrown
 * in Awake are caught by the engine and logged, so the tests look for them in the captured log
 * rather than at the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "core/MonoSingleton.h"
#include "core/SingletonTexts.h"
#include "core/TypeNames.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"

namespace {

using engine::GameObject;
using game::MonoSingleton;

// Each class passes itself as the template argument and so gets a slot of its own, which lets one
// test fill Director and find Radar still empty.
class Director : public MonoSingleton<Director> {};
class Radar : public MonoSingleton<Radar> {};

// Registered: its failures name the registry's full name.
class Frame : public MonoSingleton<Frame> {};
// A static initialiser runs the registration before the tests start, so the name is known by the
// time a failure message needs it.
const bool frameRegistered = [] {
    engine::TypeRegistry::Register<Frame, engine::MonoBehaviour>("SingletonTest.Frame");
    return true;
}();

// Forgets to call the base OnDestroy, so its slot still names it after it is gone.
class Careless : public MonoSingleton<Careless> {
public:
    void OnDestroy() override {}
};

// Registers itself in the slot of another class.
class Impostor : public MonoSingleton<Radar> {};

// The new object is active, so Awake has already run when AddComponent returns and the slot can be
// checked at once.
template <class T>
T* AddOnNewObject(const std::string& name) {
    return GameObject::Create(name)->AddComponent<T>();
}

class MonoSingletonLife : public EngineFixture {
protected:
    LogCapture log;
};

TEST_F(MonoSingletonLife, InstanceIsNullAndExistsFalseBeforeAnyAwake) {
    EXPECT_EQ(Director::get_Instance(), nullptr);
    EXPECT_FALSE(Director::get_Exists());
    GameObject* inactive = GameObject::Create("Inactive");
    inactive->SetActive(false);
    inactive->AddComponent<Director>();  // does not awake while inactive
    EXPECT_EQ(Director::get_Instance(), nullptr);
    EXPECT_FALSE(Director::get_Exists());
    // Activation runs the Awake that was held back, and only then is the slot filled.
    inactive->SetActive(true);
    EXPECT_EQ(Director::get_Instance(), inactive->GetComponent<Director>());
}

TEST_F(MonoSingletonLife, AwakeRegistersTheFirstInstanceForItsClassOnly) {
    Director* director = AddOnNewObject<Director>("Director");
    EXPECT_EQ(Director::get_Instance(), director);
    EXPECT_TRUE(Director::get_Exists());
    EXPECT_EQ(Radar::get_Instance(), nullptr);
    EXPECT_FALSE(Radar::get_Exists());
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0) << log.Dump();
}

TEST_F(MonoSingletonLife, SecondLiveInstanceFailsInAwakeAndChangesNothing) {
    Frame* first = AddOnNewObject<Frame>("First");
    Frame* second = AddOnNewObject<Frame>("Second");
    // The logged text is the exception's type name, then the prefix, the registered class name and
    // the suffix.
    const std::string expected = std::string("InvalidOperationException: ") + game::SingletonTexts::kDuplicatePrefix +
                                 "SingletonTest.Frame" + game::SingletonTexts::kDuplicateSuffix;
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, expected)) << log.Dump();
    EXPECT_EQ(Frame::get_Instance(), first);
    EXPECT_TRUE(second->IsAlive());  // the engine goes on: the duplicate stays, unregistered

    // The duplicate's OnDestroy runs too, but it must leave the slot alone because the slot names
    // the first instance.
    engine::Object::DestroyImmediate(second->get_gameObject());
    EXPECT_EQ(Frame::get_Instance(), first);
    EXPECT_TRUE(Frame::get_Exists());
}

TEST_F(MonoSingletonLife, DestroyingTheRegisteredInstanceFreesTheSlotForTheNextAwake) {
    struct Case {
        const char* name;
        bool immediate;
    };
    const Case cases[] = {{"Destroy at the end of the frame", false}, {"DestroyImmediate", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director* director = AddOnNewObject<Director>("Director");
        if (c.immediate) {
            engine::Object::DestroyImmediate(director->get_gameObject());
        } else {
            engine::Object::Destroy(director->get_gameObject());
            EXPECT_EQ(Director::get_Instance(), director);  // still alive until the frame ends
            Step();
        }
        EXPECT_FALSE(Director::get_Exists());
        EXPECT_EQ(Director::get_Instance(), nullptr);

        Director* next = AddOnNewObject<Director>("Next");
        EXPECT_EQ(Director::get_Instance(), next);
        EXPECT_TRUE(Director::get_Exists());
        // Leaves the slot empty for the next case. Otherwise its first object would count as a
        // duplicate and log an exception.
        engine::Object::DestroyImmediate(next->get_gameObject());
    }
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0) << log.Dump();
}

TEST_F(MonoSingletonLife, AnInstanceGoneWithoutItsDestroyStepReadsNullAndIsTakenOverQuietly) {
    Careless* first = AddOnNewObject<Careless>("First");
    // The handle compares equal to null once its object is destroyed, which the raw pointer cannot
    // tell.
    engine::Ref<Careless> handle = first;
    engine::Object::DestroyImmediate(first->get_gameObject());
    EXPECT_TRUE(handle == nullptr);
    EXPECT_EQ(Careless::get_Instance(), nullptr);  // destroyed equals null

    Careless* second = AddOnNewObject<Careless>("Second");
    EXPECT_EQ(Careless::get_Instance(), second);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0) << log.Dump();
}

TEST_F(MonoSingletonLife, AnInstanceOfAnotherClassInTheSlotFailsTheCast) {
    // Awake stores the component in Radar's slot although it is no Radar. Existence asks only for
    // a living object, while get_Instance also casts to Radar and throws.
    AddOnNewObject<Impostor>("Impostor");
    EXPECT_TRUE(Radar::get_Exists());
    EXPECT_THROW((void)Radar::get_Instance(), engine::InvalidCastException);
}

}  // namespace
