/*
 * Tests how a location entry names its preview content, finds its place in the location list, and
 * takes tracked content through download, load, delivery and release. The scripted content stores
 * the callbacks it is given and runs them only when a test calls FinishDownload or FinishLoad, so
 * the state between two steps can be checked. A test sets the receiver with LoadFromAssetRef
 * before it calls Track, because content that is already loaded is delivered within Track. Use
 * counts are static and kept by asset name, so the fixture clears them on both sides of each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/ContentEntry.h"
#include "content/ContentRequest.h"
#include "gamedata/LocationDefinition.h"
#include "screens/FlowFixture.h"
#include "screens/LocationEntry.h"
#include "screens/LocationListScreen.h"

namespace {

// A catalogue entry whose download and load finish when the test says.
class ScriptedEntry : public game::ContentEntry {
public:
    explicit ScriptedEntry(std::string name) { set_AssetName(std::move(name)); }

    void Download(CompletedCallback onCompleted, StartedCallback, int, bool) override {
        ++downloads;
        downloading = true;
        pendingDownload = std::move(onCompleted);
    }
    void Cancel() override {
        ++cancels;
        downloading = false;
        // With the callback dropped, a later FinishDownload would report to no one. A pending load
        // is left alone, which the release test relies on.
        pendingDownload = nullptr;
    }
    bool BeginLoad(LoadedCallback onLoaded) override {
        // False means that the callback was not kept and will not run: the data is either absent
        // or loaded already, so the caller has to go on by itself.
        if (!onDevice || loaded) return false;
        pendingLoad = std::move(onLoaded);
        return true;
    }
    bool Release(bool) override {
        ++releases;
        // Only the loaded state ends. The data stays on the device, so a later BeginLoad can
        // succeed without another download.
        loaded = false;
        return true;
    }
    [[nodiscard]] bool get_IsAvailable() const override { return onDevice; }
    [[nodiscard]] bool get_IsLoaded() const override { return loaded; }
    [[nodiscard]] bool get_IsDownloading() const override { return downloading; }

    // The download ends, with the data on the device or not.
    void FinishDownload(bool arrived) {
        // Both flags change before the callback runs, so a receiver that asks for the state sees
        // the finished download.
        downloading = false;
        onDevice = arrived;
        game::ContentRequest request(get_AssetName(), "file://unused", game::ContentRequestKind::Download, "", 0, 0);
        // The member is emptied before the call. The callback can then start a new download
        // without its handler being wiped afterwards, and finishing twice reports only once.
        if (CompletedCallback done = std::exchange(pendingDownload, nullptr)) done(*this, request);
    }
    void FinishLoad() {
        loaded = true;
        if (LoadedCallback done = std::exchange(pendingLoad, nullptr)) done(*this);
    }

    bool onDevice = false;
    bool loaded = false;
    bool downloading = false;
    int downloads = 0;
    int cancels = 0;
    int releases = 0;
    CompletedCallback pendingDownload;
    LoadedCallback pendingLoad;
};

class LocationEntryTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        game::ContentEntry::ClearUseCounts();
        entry = std::make_unique<game::LocationEntry>(Session().GetLocationContent("forest"),
                                                      game::GameDatabase::get_Instance().GetLocationRecord("forest"));
    }
    void TearDown() override {
        // The entry goes first, since it was built from the session's content and a database
        // record, which the base teardown may take away.
        entry.reset();
        game::ContentEntry::ClearUseCounts();
        FlowFixture::TearDown();
    }
    std::unique_ptr<game::LocationEntry> entry;
    std::vector<std::string> delivered;
};

TEST_F(LocationEntryTest, NamesComeFromTheLocationAndItsArea) {
    EXPECT_EQ(entry->GetMainContentName(), "Previews/LocationMain_forest");
    EXPECT_EQ(entry->GetDefinitionContentName(), "Previews/LocationPreview_forest__forest");
    ASSERT_NE(entry->get_Location(), nullptr);
    EXPECT_EQ(entry->get_Location()->get_Id(), "forest");
    EXPECT_EQ(entry->get_ListIndex(), 0);  // no location list screen
}

TEST_F(LocationEntryTest, TheListIndexIsThePairsPlaceInTheLocationList) {
    auto* screen = engine::GameObject::Create("LocationList")->AddComponent<game::LocationListScreen>();
    screen->Rebuild();
    const game::LocationEntry north(Session().GetLocationContent("canyon"),
                                    game::GameDatabase::get_Instance().GetLocationRecord("north"));
    EXPECT_EQ(north.get_ListIndex(), screen->IndexOf("canyon", "north"));
    // The list runs forest/forest, canyon/canyon, canyon/north, so the pair sits at 2. The literal
    // matters: if both look-ups failed with -1, the comparison above would still pass.
    EXPECT_EQ(north.get_ListIndex(), 2);
    // Both ids exist, but north is an area of canyon, so the look-up has to match the pair and not
    // the area alone. The answer is -1 here, against 0 when there is no list screen.
    const game::LocationEntry unlisted(Session().GetLocationContent("forest"),
                                       game::GameDatabase::get_Instance().GetLocationRecord("north"));
    EXPECT_EQ(unlisted.get_ListIndex(), -1) << "a pair the list does not hold";
}

TEST_F(LocationEntryTest, AnEntryIsFetchedLoadedAndDeliveredOnceWithOneUse) {
    auto content = std::make_shared<ScriptedEntry>("forest_preview");
    entry->LoadFromAssetRef([this](game::ContentEntry& ready) { delivered.push_back(ready.get_AssetName()); });
    entry->Track(content);
    entry->Track(content);  // asked twice: taken once
    EXPECT_EQ(content->downloads, 1);
    // With the data on the device the entry goes on to BeginLoad, which stores the load callback;
    // delivery waits for FinishLoad.
    content->FinishDownload(true);
    EXPECT_TRUE(delivered.empty());  // on the device, now loading
    content->FinishLoad();
    EXPECT_EQ(delivered, std::vector<std::string>{"forest_preview"});
    EXPECT_EQ(game::ContentEntry::GetUseCount("forest_preview"), 1);
    EXPECT_EQ(entry->get_Entries().size(), 1u);
}

TEST_F(LocationEntryTest, AFetchThatEndsWithoutTheDataStillDelivers) {
    auto content = std::make_shared<ScriptedEntry>("canyon_preview");
    entry->LoadFromAssetRef([this](game::ContentEntry& ready) { delivered.push_back(ready.get_AssetName()); });
    entry->Track(content);
    // Without the data there is nothing to load, so delivery follows directly from the end of the
    // download and the receiver is not left waiting.
    content->FinishDownload(false);
    EXPECT_EQ(delivered, std::vector<std::string>{"canyon_preview"});
}

TEST_F(LocationEntryTest, ReleaseUnloadsCancelsAndALateLoadCountsAUseButReachesNoOne) {
    // Three contents stopped at different stages: one already loaded, one with its data still to
    // be fetched, and one on the device but not yet loaded, which goes straight to loading.
    auto loadedEntry = std::make_shared<ScriptedEntry>("loaded");
    loadedEntry->onDevice = true;
    loadedEntry->loaded = true;
    auto fetching = std::make_shared<ScriptedEntry>("fetching");
    auto loading = std::make_shared<ScriptedEntry>("loading");
    loading->onDevice = true;
    entry->LoadFromAssetRef([this](game::ContentEntry& ready) { delivered.push_back(ready.get_AssetName()); });
    entry->Track(loadedEntry);
    entry->Track(fetching);
    entry->Track(loading);
    EXPECT_EQ(delivered, std::vector<std::string>{"loaded"});

    entry->ReleaseAll();
    EXPECT_EQ(loadedEntry->releases, 1);
    EXPECT_EQ(fetching->cancels, 1);
    EXPECT_TRUE(entry->get_Entries().empty());
    EXPECT_EQ(game::ContentEntry::GetUseCount("loaded"), 1);  // kept: a release does not lower it

    // The load callback was handed out before the release and still runs. It adds the use for
    // "loading", but the receiver hears nothing, so the delivered list stays as it was.
    loading->FinishLoad();
    EXPECT_EQ(game::ContentEntry::GetUseCount("loading"), 1);
    EXPECT_EQ(delivered, std::vector<std::string>{"loaded"});
}

}  // namespace
