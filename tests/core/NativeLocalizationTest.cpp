/*
 * Tests the lookup of native texts, which returns the key itself whenever no text is found. Each
 * test fakes platform, language and country for its own duration through DeviceLocaleScope.
 */
#include <gtest/gtest.h>

#include "common/DeviceLocaleScope.h"
#include "common/TempAssets.h"
#include "core/NativeLocalization.h"

using game::NativeLocalization;

TEST(NativeLocalization, OffTheDeviceEveryKeyComesBackUnchanged) {
    // This platform does no lookup, so even a key that looks real comes back as it is.
    DeviceLocaleScope device("LinuxPlayer", "English", "US");
    for (const char* key : {"", "menu.play", "no.such.key"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(NativeLocalization::GetLocalizedString(key), key);
    }
    // An instance can be made; it holds nothing and changes nothing.
    [[maybe_unused]] const NativeLocalization lookup;
    EXPECT_EQ(NativeLocalization::GetLocalizedString("menu.play"), "menu.play");
}

TEST(NativeLocalization, OnTheDeviceAKeyWithoutTextComesBackUnchanged) {
    DeviceLocaleScope device("IPhonePlayer", "French", "FR");
    EXPECT_EQ(NativeLocalization::GetLocalizedString("no.such.key"), "no.such.key");
    EXPECT_EQ(NativeLocalization::GetLocalizedString(""), "");
}

TEST(NativeLocalization, OnTheDeviceAnEnglishOnlyTextIsReturnedInEnglish) {
    TempAssets assets;
    // The French table lacks "menu.quit" on purpose. The lookup tries French first, then English,
    // then gives the key back: "Jouer", "Quit" and "menu.none" show the three outcomes in turn.
    assets.Write("Bundle/en.lproj/Localizable.json", R"({"menu.play": "Play", "menu.quit": "Quit"})");
    assets.Write("Bundle/fr.lproj/Localizable.json", R"({"menu.play": "Jouer"})");
    DeviceLocaleScope device("IPhonePlayer", "French", "FR");
    EXPECT_EQ(NativeLocalization::GetLocalizedString("menu.play"), "Jouer");
    EXPECT_EQ(NativeLocalization::GetLocalizedString("menu.quit"), "Quit");
    EXPECT_EQ(NativeLocalization::GetLocalizedString("menu.none"), "menu.none");
}
