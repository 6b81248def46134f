/*
 * Checks how a profile keeps the scores submitted per board id and which of them still count as
 * unconfirmed. The fixture makes its own profile the current instance, and the round-trip test
 * moves the instance to each profile it reads into. A score stays in GetUnconfirmedScores until a
 * confirmation with the same id and the same value arrives.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "profile/PlayerProfile.h"
#include "profile/ProfileFixture.h"

namespace {

using game::PlayerProfile;
using Scores = std::map<std::string, std::int64_t>;

class ProfileScoresTest : public ProfileFixture {
protected:
    void SetUp() override {
        LoadDatabase();
        PlayerProfile::SetInstance(&profile);
        profile.Load("");
    }
    // The saved text without the entry of `key`, as a save written before it existed.
    static std::string Without(std::string text, const std::string& key) {
        for (const auto& entry : game::Ser::SerializableObject::ParseEntries(text)) {
            if (entry.key != key) continue;
            const std::string field = key + "=" + entry.value;
            const std::size_t at = text.find(field);
            if (at == std::string::npos) break;
            const bool before = at > 0 && text[at - 1] == ',';
            // Takes one neighbouring comma along so that the list stays well formed. With
            // "a=1,b=2", removing b erases ",b=2" from index 3, and removing a erases "a=1,". If
            // the field is the whole text, the character after it is the terminating null, which
            // operator[] may read.
            text.erase(before ? at - 1 : at, field.size() + (before ? 1 : 0) + (!before && text[at + field.size()] == ',' ? 1 : 0));
        }
        return text;
    }

    PlayerProfile profile;
};

TEST_F(ProfileScoresTest, SubmittedScoresAndTheirConfirmationsSurviveASaveAndOlderSavesHaveNone) {
    profile.SetSubmittedScore("kills", 5000000000LL);
    profile.ConfirmSubmittedScore("kills", 5000000000LL);
    profile.SetSubmittedScore("wins", 7);
    const std::string text = profile.WriteText(false);

    PlayerProfile copy;
    PlayerProfile::SetInstance(&copy);
    copy.ReadText(text);
    EXPECT_EQ(copy.GetUnconfirmedScores(), (Scores{{"wins", 7}}));
    // A kills score that was lost would be absent from the list above just like a confirmed one.
    // Submitting the same value again tells them apart, since only a confirmation that was read
    // back keeps it out.
    copy.SetSubmittedScore("kills", 5000000000LL);
    EXPECT_TRUE(copy.GetUnconfirmedScores().count("kills") == 0) << "the confirmed score was read back";

    const std::string older = Without(Without(text, "submittedScores"), "confirmedScores");
    ASSERT_EQ(older.find("submittedScores"), std::string::npos);
    PlayerProfile old;
    PlayerProfile::SetInstance(&old);
    old.ReadText(older);
    EXPECT_TRUE(old.get_IsCreated());
    EXPECT_TRUE(old.GetUnconfirmedScores().empty());
    // Points the instance back at the fixture's profile before copy and old go out of scope.
    PlayerProfile::SetInstance(&profile);
}

TEST_F(ProfileScoresTest, ANewScoreIsUnconfirmedAndOnlyItsOwnConfirmationCounts) {
    profile.SetSubmittedScore("kills", 10);
    profile.ConfirmSubmittedScore("kills", 9);
    EXPECT_EQ(profile.GetUnconfirmedScores(), (Scores{{"kills", 10}}));
    profile.ConfirmSubmittedScore("kills", 10);
    profile.ConfirmSubmittedScore("wins", 10);
    EXPECT_TRUE(profile.GetUnconfirmedScores().empty());
    profile.SetSubmittedScore("kills", 11);
    EXPECT_EQ(profile.GetUnconfirmedScores(), (Scores{{"kills", 11}}));
}

TEST_F(ProfileScoresTest, AScoreWithoutABoardIdIsNeitherRecordedNorConfirmed) {
    profile.set_IsDirty(false);
    profile.SetSubmittedScore("", 10);
    EXPECT_TRUE(profile.GetUnconfirmedScores().empty());
    EXPECT_FALSE(profile.get_IsDirty());
    profile.ConfirmSubmittedScore("", 10);
    EXPECT_FALSE(profile.get_IsDirty());
}

}  // namespace
