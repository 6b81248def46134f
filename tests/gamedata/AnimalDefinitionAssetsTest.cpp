#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/RecordFields.h"
#include "content/AssetReference.h"
#include "gamedata/AnimalDefinition.h"

namespace {

using game::AnimalDefinition;

TEST(AnimalDefinitionAssets, ReferencesAreMadeOnceForNamedAssetsOnly) {
    struct Case {
        const char* label;
        std::string assetName;
        std::string secondAssetName;
    };
    const Case cases[] = {
        {"both named", "Animals/Deer", "Animals/DeerAntlers"},
        {"none named", "", ""},
        {"first only", "Animals/Boar", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto animal = engine::ScriptableObject::CreateInstance<AnimalDefinition>();
        SetRecordField(*animal, "assetName", c.assetName);
        SetRecordField(*animal, "secondAssetName", c.secondAssetName);

        game::AssetReference* first = animal->GetAssetReference(0);
        game::AssetReference* second = animal->GetSecondAssetReference();
        EXPECT_EQ(first != nullptr, !c.assetName.empty());
        EXPECT_EQ(second != nullptr, !c.secondAssetName.empty());
        if (first != nullptr) {
            EXPECT_EQ(first->get_Path(), c.assetName);
            EXPECT_EQ(animal->GetAssetReference(3), first);
        }
        if (second != nullptr) {
            EXPECT_EQ(second->get_Path(), c.secondAssetName);
            EXPECT_EQ(animal->GetSecondAssetReference(), second);
        }
    }
}

}  // namespace
