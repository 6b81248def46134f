/*
 * Checks how a scheduled event is read from a document, chooses its localised artwork, reports
 * readiness, orders itself against other events and remembers whether it was seen. Only the first
 * test goes through the document reader; the others create an instance and fill it through
 * setters. Two tests depend on state outside the event: the device locale, set by a scope object
 * for each case, and the player profile instance, set and cleared by hand.
 */
#include "gamedata/ScheduledEventDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/DeviceLocaleScope.h"
#include "common/RecordDocuments.h"
#include "engine/ScriptableObject.h"
#include "profile/PlayerProfile.h"

namespace {

using game::DateTime;
using game::DateTimeKind;
using game::ScheduledEventDefinition;

// All dates share the month and the hour, so the day number alone decides their order. Day(1)
// equals the document text 2026-05-01T12:00:00Z.
DateTime Day(int day) { return DateTime::FromCivil(2026, 5, day, 12, 0, 0, DateTimeKind::Utc); }

std::shared_ptr<ScheduledEventDefinition> Event(int priority, int firstDay, int secondDay) {
    auto event = engine::ScriptableObject::CreateInstance<ScheduledEventDefinition>();
    event->set_Priority(priority);
    event->set_FirstDate(Day(firstDay));
    event->set_SecondDate(Day(secondDay));
    return event;
}

TEST(ScheduledEventDefinition, ADocumentFillsDatesKindsAndArtworkNames) {
    auto event = ReadRecordRow<ScheduledEventDefinition>("ScheduledEventDefinition",
                                                         {{"id", "spring"},
                                                          {"priority", "4"},
                                                          {"kind", "5"},
                                                          {"firstDate", "2026-05-01T12:00:00Z"},
                                                          {"secondDate", "2026-05-08T12:00:00Z"},
                                                          {"storeItemId", "pack_gold"},
                                                          {"artworkPath", "Events/spring.png"},
                                                          {"defaultArtworkName", "spring_en"},
                                                          {"artworkName2", "spring_fr"},
                                                          {"artworkName11", "spring_tw"}});
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->get_Id(), "spring");
    EXPECT_EQ(event->get_Priority(), 4);
    EXPECT_EQ(event->get_Kind(), 5);
    EXPECT_EQ(event->get_FirstDate(), Day(1));
    EXPECT_EQ(event->get_SecondDate(), Day(8));
    // The row has no third date, and an absent date reads as the minimum value.
    EXPECT_EQ(event->get_ThirdDate(), DateTime::MinValue());
    EXPECT_EQ(event->get_StoreItemId(), "pack_gold");
    // The index is one less than the number in the field name: artworkName2 is index 1 and
    // artworkName11 is index 10.
    EXPECT_EQ(event->GetArtworkName(1), "spring_fr");
    EXPECT_EQ(event->GetArtworkName(10), "spring_tw");
    // Index 0 is a real slot that the row leaves out, and the default name does not fill it. Index
    // 11 is past the last slot and also gives an empty string, not an error.
    EXPECT_EQ(event->GetArtworkName(0), "");
    EXPECT_EQ(event->GetArtworkName(11), "");
    EXPECT_FALSE(event->get_Seen());
}

TEST(ScheduledEventDefinition, LocalisedArtworkPathPicksTheLanguagesName) {
    auto event = engine::ScriptableObject::CreateInstance<ScheduledEventDefinition>();
    event->set_ArtworkPath("Events/Spring/banner.png");
    event->set_DefaultArtworkName("banner_default");
    // Looking the slot up by language code keeps the test independent of the order in which the
    // languages are stored.
    event->SetArtworkName(static_cast<std::size_t>(ScheduledEventDefinition::GetLanguagePosition("fr")), "banner_fr");
    event->SetArtworkName(static_cast<std::size_t>(ScheduledEventDefinition::GetLanguagePosition("zh-Hant")), "banner_tw");
    // The chosen name replaces the file name between the last slash and the extension, so
    // banner.png becomes banner_fr.png in the same folder. An empty, unknown or differently cased
    // code takes the default name. A known language whose slot is empty does not, which is why
    // "de" leaves just the folder and the extension.
    struct Case {
        const char* language;
        const char* expected;
    } cases[] = {
        {"fr", "Events/Spring/banner_fr.png"},
        {"zh-Hant", "Events/Spring/banner_tw.png"},
        {"", "Events/Spring/banner_default.png"},
        {"tlh", "Events/Spring/banner_default.png"},  // not one of the eleven
        {"FR", "Events/Spring/banner_default.png"},
        {"de", "Events/Spring/.png"},  // a known language without a name of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(event->GetLocalizedAssetPath(c.language), c.expected);
    }
    // With no folder and no extension in the path, the result is the bare name.
    event->set_ArtworkPath("banner");
    EXPECT_EQ(event->GetLocalizedAssetPath("fr"), "banner_fr");
}

TEST(ScheduledEventDefinition, WithoutALanguageGivenTheDevicesContentLanguageChoosesTheArtwork) {
    auto event = engine::ScriptableObject::CreateInstance<ScheduledEventDefinition>();
    event->set_ArtworkPath("Events/banner.png");
    event->set_DefaultArtworkName("banner_default");
    event->SetArtworkName(static_cast<std::size_t>(ScheduledEventDefinition::GetLanguagePosition("fr")), "banner_fr");
    // English has its own name so that the Finnish case can tell the first content language
    // (banner_en) from the default name (banner_default).
    event->SetArtworkName(static_cast<std::size_t>(ScheduledEventDefinition::GetLanguagePosition("en")), "banner_en");
    struct Case {
        const char* language;
        const char* country;
        const char* expected;
    } cases[] = {
        {"French", "FR", "Events/banner_fr.png"},
        {"English", "US", "Events/banner_en.png"},
        {"Finnish", "FI", "Events/banner_en.png"},  // no content in Finnish: the first content language
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Declared inside the loop, so each case has its own locale scope, which ends before the
        // next one starts.
        DeviceLocaleScope device("iPhonePlayer", c.language, c.country);
        EXPECT_EQ(event->GetLocalizedAssetPath(), c.expected);
        // Not ready because there is an artwork path but no texture has been set. Clearing the
        // path below is enough to make the event ready.
        EXPECT_FALSE(event->IsReady());
    }
    event->set_ArtworkPath("");
    EXPECT_TRUE(event->IsReady());
}

TEST(ScheduledEventDefinition, ReadinessWaitsForTheArtworkOnlyWhenThereIsSome) {
    auto event = engine::ScriptableObject::CreateInstance<ScheduledEventDefinition>();
    event->set_DefaultArtworkName("banner");
    EXPECT_TRUE(event->IsReady("fr"));  // no artwork path: always ready
    event->set_ArtworkPath("Events/banner.png");
    EXPECT_FALSE(event->IsReady("fr"));
    EXPECT_EQ(event->GetTexture(), nullptr);
    // Only the pointer is compared, so another event can stand in for a texture. The event is
    // handed a raw pointer, and this shared pointer keeps the object alive for the checks.
    auto texture = engine::ScriptableObject::CreateInstance<ScheduledEventDefinition>();
    event->set_Texture(texture.get());
    EXPECT_TRUE(event->IsReady("fr"));
    EXPECT_EQ(event->GetTexture(), texture.get());
}

TEST(ScheduledEventDefinition, EventsOrderByPriorityThenSecondThenFirstDate) {
    // A negative result means A sorts first. In the first row priority 5 beats 3 although both of
    // its dates are later. In the third row the priorities tie, and second date 3 beats 4 even
    // though the first date, 9 against 1, points the other way.
    struct Case {
        const char* name;
        int priorityA, firstA, secondA;
        int priorityB, firstB, secondB;
        int expected;
    } cases[] = {
        {"higher priority first despite later dates", 5, 20, 25, 3, 1, 2, -1},
        {"lower priority after", 3, 1, 2, 5, 20, 25, 1},
        {"earlier second date first", 2, 9, 3, 2, 1, 4, -1},
        {"then earlier first date", 2, 1, 4, 2, 2, 4, -1},
        {"equal", 2, 1, 4, 2, 1, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = Event(c.priorityA, c.firstA, c.secondA);
        auto b = Event(c.priorityB, c.firstB, c.secondB);
        EXPECT_EQ(a->CompareTo(b.get()), c.expected);
        // Swapping the operands must flip the sign, or a sort using this comparison would be
        // inconsistent.
        EXPECT_EQ(b->CompareTo(a.get()), -c.expected);
    }
    auto event = Event(1, 1, 1);
    EXPECT_EQ(event->CompareTo(event.get()), 0);
    // A null event sorts after any real one.
    EXPECT_EQ(event->CompareTo(nullptr), -1);
}

TEST(ScheduledEventDefinition, RefreshSeenStoresTheServicesAnswer) {
    auto event = engine::ScriptableObject::CreateInstance<ScheduledEventDefinition>();
    event->set_Id("spring");
    std::string asked;
    EXPECT_TRUE(event->RefreshSeen([&](const std::string& id) {
        asked = id;
        return true;
    }));
    EXPECT_EQ(asked, "spring");
    EXPECT_TRUE(event->get_Seen());
    // Without a usable query the answer is false, and it overwrites the true stored by the call
    // above.
    EXPECT_FALSE(event->RefreshSeen({}));
    EXPECT_FALSE(event->get_Seen());
}

TEST(ScheduledEventDefinition, RefreshSeenWithoutAQueryAsksTheProfilesSeenEvents) {
    auto event = engine::ScriptableObject::CreateInstance<ScheduledEventDefinition>();
    event->set_Id("spring");
    // Starts as seen, so the check below proves that a missing profile clears the flag and does
    // not just leave it alone.
    event->set_Seen(true);
    EXPECT_FALSE(event->RefreshSeen()) << "no profile";
    EXPECT_FALSE(event->get_Seen());
    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    EXPECT_FALSE(event->RefreshSeen());
    // The profile's list holds the ids of seen events, so adding this event's id turns the answer
    // from false to true.
    profile.get_ListRecord().get_Items().push_back("spring");
    EXPECT_TRUE(event->RefreshSeen());
    EXPECT_TRUE(event->get_Seen());
    // The profile is a local variable, so the instance pointer must be cleared before it goes out
    // of scope, or later tests would reach a destroyed object.
    game::PlayerProfile::SetInstance(nullptr);
}

TEST(ScheduledEventDefinition, TextFormShowsTheFieldsAndArtworkNames) {
    auto event = Event(7, 1, 2);
    event->set_Id("spring");
    event->set_DefaultArtworkName("banner");
    event->SetArtworkName(0, "banner_en");
    const std::string text = event->ToString();
    EXPECT_NE(text.find("spring"), std::string::npos) << text;
    EXPECT_NE(text.find("priority=7"), std::string::npos) << text;
    // Compares with the date's own text form, so the test does not fix a date format.
    EXPECT_NE(text.find(Day(2).ToString()), std::string::npos) << text;
    // The comma after the first name shows that a separator follows it even though no other name
    // is set.
    EXPECT_NE(text.find("default=banner names=banner_en,"), std::string::npos) << text;
}

}  // namespace
