/*
 * Checks an argument that stores a typed value as text or as an object reference and passes it to
 * a method named in a string. The first test sends one message per kind to a receiver, which
 * writes what arrived as text, so both the choice of method and the conversion of the value are
 * visible. Other tests read arguments back directly, through the static forms that accept null,
 * and after their text has been damaged. Sending depends on the application's global play state,
 * which the last test switches off and on again.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiMessageArgument.h"

namespace {

using game::VromiMessageArgument;
using Kind = game::VromiMessageArgumentKind;

// Records what each message brought.
class ArgumentReceiver : public engine::MonoBehaviour {
public:
    // Holds one line per message in order of arrival; comparing the whole vector also shows that
    // nothing else was called.
    std::vector<std::string> heard;
    void OnFlag(bool value) { heard.push_back(std::string("flag ") + (value ? "on" : "off")); }
    void OnCount(int value) { heard.push_back("count " + std::to_string(value)); }
    // std::to_string writes a float with six decimals, so 0.25 is expected as "share 0.250000".
    void OnShare(float value) { heard.push_back("share " + std::to_string(value)); }
    void OnName(std::string value) { heard.push_back("name " + value); }
    void OnSpot(engine::Vector2 value) { heard.push_back("spot " + value.ToString()); }
    void OnPlace(engine::Vector3 value) { heard.push_back("place " + value.ToString()); }
    void OnTurn(engine::Quaternion value) { heard.push_back("turn " + value.ToString()); }
    void OnTint(engine::Color value) { heard.push_back("tint " + value.ToString()); }
    // A null reference is a legal value and is written as "none". The parentheses are needed,
    // since + binds tighter than the conditional.
    void OnTarget(engine::Object* value) { heard.push_back("target " + (value ? value->get_name() : "none")); }
    void OnPing() { heard.push_back("ping"); }

private:
    static const bool registered;
};

// Runs during static initialisation, before a test adds the component. The strings are the names
// messages are matched against, so a handler missing here would not be found under its name.
const bool ArgumentReceiver::registered = [] {
    engine::TypeRegistry::Register<ArgumentReceiver, engine::MonoBehaviour>("Tests.ArgumentReceiver")
        .Method("OnFlag", &ArgumentReceiver::OnFlag)
        .Method("OnCount", &ArgumentReceiver::OnCount)
        .Method("OnShare", &ArgumentReceiver::OnShare)
        .Method("OnName", &ArgumentReceiver::OnName)
        .Method("OnSpot", &ArgumentReceiver::OnSpot)
        .Method("OnPlace", &ArgumentReceiver::OnPlace)
        .Method("OnTurn", &ArgumentReceiver::OnTurn)
        .Method("OnTint", &ArgumentReceiver::OnTint)
        .Method("OnTarget", &ArgumentReceiver::OnTarget)
        .Method("OnPing", &ArgumentReceiver::OnPing);
    return true;
}();

class VromiMessageArgumentTest : public EngineFixture {};

TEST_F(VromiMessageArgumentTest, EachKindReachesAReceiverThroughAnEngineMessage) {
    // A precondition rather than a check: messages are dropped while the application is not
    // playing, and the cases below would all fail for that one reason.
    ASSERT_TRUE(engine::Application::get_isPlaying());
    auto* target = engine::GameObject::Create("Receiver");
    auto* receiver = target->AddComponent<ArgumentReceiver>();
    auto* other = engine::GameObject::Create("Other");
    struct Case {
        const char* method;
        VromiMessageArgument argument;
        Kind kind;
        std::string heard;
    };
    // The first two names carry a parameter list, which has to be cut off before the method is
    // looked up. The literal "rifle" must become a string: a char pointer also converts to bool,
    // and the wrong choice would show up in the kind.
    const Case cases[] = {
        {"OnFlag(bool)", VromiMessageArgument(true), Kind::Bool, "flag on"},
        {"OnCount(int value)", VromiMessageArgument(-42), Kind::Int, "count -42"},
        {"OnShare", VromiMessageArgument(0.25f), Kind::Float, "share 0.250000"},
        {"OnName", VromiMessageArgument("rifle"), Kind::String, "name rifle"},
        {"OnSpot", VromiMessageArgument(engine::Vector2(1.5f, -2.0f)), Kind::Vector2, "spot (1.5, -2.0)"},
        {"OnPlace", VromiMessageArgument(engine::Vector3(1.0f, 2.0f, 3.0f)), Kind::Vector3, "place (1.0, 2.0, 3.0)"},
        {"OnTurn", VromiMessageArgument(engine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f)), Kind::Quaternion,
         "turn (0.0, 0.0, 0.0, 1.0)"},
        {"OnTint", VromiMessageArgument(engine::Color(1.0f, 0.5f, 0.0f, 1.0f)), Kind::Color,
         "tint RGBA(1.000, 0.500, 0.000, 1.000)"},
        {"OnTarget", VromiMessageArgument(static_cast<engine::Object*>(other)), Kind::Object, "target Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Emptied for each case, so the comparison below sees this message alone.
        receiver->heard.clear();
        EXPECT_EQ(c.argument.kind, c.kind);
        VromiMessageArgument::SendMessage(target, c.method, &c.argument);
        EXPECT_EQ(receiver->heard, std::vector<std::string>{c.heard});
    }
    receiver->heard.clear();
    // The two-parameter form leaves the argument out and reaches a method without parameters.
    VromiMessageArgument::SendMessage(target, "OnPing()");
    VromiMessageArgument::SendMessage(target, "NoSuchMethod(int)", nullptr);  // no receiver required
    VromiMessageArgument::SendMessage(target, "");
    VromiMessageArgument::SendMessage(nullptr, "OnPing");
    // The unknown method, the empty name and the null target all passed without an effect or an
    // exception, leaving the one ping.
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"ping"});
}

TEST_F(VromiMessageArgumentTest, TextsReadBackOrFallBack) {
    VromiMessageArgument place(engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(std::any_cast<engine::Vector3>(place.GetValue()), engine::Vector3(1.0f, 2.0f, 3.0f));
    // Two components are too few for a Vector3. The whole value falls back to zero; the readable 1
    // and 2 are not kept.
    place.text = "(1.0, 2.0)";
    EXPECT_EQ(place.GetVector3(), engine::Vector3(0.0f, 0.0f, 0.0f));
    place.text.clear();
    EXPECT_EQ(place.GetVector3(), engine::Vector3(0.0f, 0.0f, 0.0f));

    VromiMessageArgument tint(engine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(tint.GetColor(), engine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    // Too few components for a colour as well, but here the fallback is opaque white, not zero.
    tint.text = "RGBA(0.1, 0.2)";
    EXPECT_EQ(tint.GetColor(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));

    VromiMessageArgument flag;
    // Only the kind is set and no text was ever written, which reads as false.
    flag.kind = Kind::Bool;
    EXPECT_FALSE(flag.GetBool());
    flag.SetBool(true);
    EXPECT_TRUE(flag.GetBool());
    EXPECT_EQ(VromiMessageArgument(3).GetInt(), 3);
    VromiMessageArgument broken(3);
    broken.text = "three";
    // Numbers are stricter than vectors and colours: unreadable text throws instead of falling
    // back. The cast to void marks the unused result as intended.
    EXPECT_THROW((void)broken.GetInt(), engine::FormatException);
}

TEST_F(VromiMessageArgumentTest, ObjectsKeepTheirKindAndANullValueClearsTheArgument) {
    auto* object = engine::GameObject::Create("Badge");
    VromiMessageArgument argument("label");
    argument.SetValue(object);
    EXPECT_EQ(argument.kind, Kind::Object);
    EXPECT_EQ(argument.GetObject(), object);
    EXPECT_EQ(argument.text, "label") << "the text keeps its content";
    // any_cast needs the exact type, so the value must be held as engine::Object*, although a
    // GameObject* was passed in.
    EXPECT_EQ(std::any_cast<engine::Object*>(argument.GetValue()), object);
    // An empty any resets the kind, the text and the reference together, while setting an object
    // above left the text alone.
    argument.SetValue(std::any());
    EXPECT_EQ(argument.kind, Kind::None);
    EXPECT_EQ(argument.text, "");
    EXPECT_EQ(argument.GetObject(), nullptr);
    EXPECT_FALSE(argument.GetValue().has_value());
    // The type has to match exactly: 2.0 is a double and is rejected, while a float such as 0.25f
    // has its own kind.
    EXPECT_EQ(VromiMessageArgument::KindOf(std::any(2.0)), Kind::None) << "a double is no argument kind";
}

TEST_F(VromiMessageArgumentTest, TheStaticReadsForwardToTheArgumentAndANullOneReadsEmpty) {
    auto* object = engine::GameObject::Create("Badge");
    const VromiMessageArgument flag(true), count(7), share(0.5f), name("scope");
    const VromiMessageArgument spot(engine::Vector2(1.0f, 2.0f)), place(engine::Vector3(1.0f, 2.0f, 3.0f));
    const VromiMessageArgument turn(engine::Quaternion(0.0f, 1.0f, 0.0f, 0.0f));
    const VromiMessageArgument tint(engine::Color(0.0f, 0.5f, 1.0f, 1.0f));
    const VromiMessageArgument badge(static_cast<engine::Object*>(object));
    EXPECT_TRUE(VromiMessageArgument::GetBool(&flag));
    EXPECT_EQ(VromiMessageArgument::GetInt(&count), 7);
    EXPECT_FLOAT_EQ(VromiMessageArgument::GetFloat(&share), 0.5f);
    EXPECT_EQ(VromiMessageArgument::GetString(&name), "scope");
    EXPECT_EQ(VromiMessageArgument::GetVector2(&spot), engine::Vector2(1.0f, 2.0f));
    EXPECT_EQ(VromiMessageArgument::GetVector3(&place), engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(VromiMessageArgument::GetQuaternion(&turn), engine::Quaternion(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(VromiMessageArgument::GetColor(&tint), engine::Color(0.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(VromiMessageArgument::GetObject(&badge), object);
    EXPECT_EQ(std::any_cast<std::int32_t>(VromiMessageArgument::GetValue(&count)), 7);

    // A typed null pointer, as a caller without an argument would pass. The results equal the
    // fallbacks for unreadable text, so a colour reads as white and a vector as zero.
    const VromiMessageArgument* none = nullptr;
    EXPECT_FALSE(VromiMessageArgument::GetBool(none));
    EXPECT_EQ(VromiMessageArgument::GetInt(none), 0);
    EXPECT_FLOAT_EQ(VromiMessageArgument::GetFloat(none), 0.0f);
    EXPECT_EQ(VromiMessageArgument::GetString(none), "");
    EXPECT_EQ(VromiMessageArgument::GetVector3(none), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(VromiMessageArgument::GetColor(none), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(VromiMessageArgument::GetObject(none), nullptr);
    EXPECT_FALSE(VromiMessageArgument::GetValue(none).has_value());
}

// Needs no engine, so it is a plain TEST. Its suite name differs from the fixture's because
// GoogleTest does not allow TEST and TEST_F in one suite.
TEST(VromiMessageArgument, StripArgumentsKeepsTheNameBeforeTheParameterList) {
    EXPECT_EQ(VromiMessageArgument::StripArguments("SetColor(Color value)"), "SetColor");
    EXPECT_EQ(VromiMessageArgument::StripArguments("Refresh"), "Refresh");
    // With nothing before the parenthesis the name is empty, and an empty name sends nothing.
    EXPECT_EQ(VromiMessageArgument::StripArguments("(x)"), "");
}

TEST_F(VromiMessageArgumentTest, NothingIsSentWhileNotPlaying) {
    auto* target = engine::GameObject::Create("Receiver");
    auto* receiver = target->AddComponent<ArgumentReceiver>();
    // The play state is global, so it is switched back before the assertions and does not leak
    // into later tests.
    engine::Application::SetPlaying(false);
    const VromiMessageArgument argument(1);
    VromiMessageArgument::SendMessage(target, "OnCount", &argument);
    VromiMessageArgument::SendMessage(target, "OnPing");
    engine::Application::SetPlaying(true);
    EXPECT_TRUE(receiver->heard.empty());
    // The same message now arrives, which shows that the silence before came from the play state
    // and not from a receiver out of reach.
    VromiMessageArgument::SendMessage(target, "OnPing");
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"ping"});
}

}  // namespace
