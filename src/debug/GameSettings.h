#pragma once

#include <memory>
#include <string>

#include "content/CachedDataFileSingleton.h"
#include "debug/GameSettingsData.h"

namespace game {

// The service switches of the data file kFileKey, asked by their readers each
// time they decide, so a reload takes effect at the next question. Reached as
// a persistent singleton ("GameSettings"). The GetX statics read the instance
// when it exists and a new record's values otherwise (as before any load).
class GameSettings : public CachedDataFileSingleton<GameSettings> {
public:
    static constexpr const char* kFileKey = "game_settings.txt";

    GameSettings() = default;

    // data
    // The kept record when it is a GameSettingsData, else null.
    [[nodiscard]] GameSettingsData* get_SettingsData() const;
    [[nodiscard]] std::string get_FileKey() const override { return kFileKey; }

    // switches, by number (see GameSettingsData)
    [[nodiscard]] bool get_Flag82() const { return Settings().saleOffersOff; }
    // Switches 83 and 86 are only shown by the settings report: no list item of
    // these screens has a timed marker for 83 to hide.
    [[nodiscard]] bool get_Flag83() const { return Settings().listItemMarkerOff; }
    [[nodiscard]] bool get_Flag84() const { return Settings().experimentsOff; }
    [[nodiscard]] bool get_Flag85() const { return Settings().datedEntriesOff; }
    [[nodiscard]] bool get_Flag86() const { return Settings().reportedSwitch; }
    // True when the first time server is to be asked (SecondTimeServer off).
    [[nodiscard]] bool get_NotFlag87() const { return !Settings().secondTimeServer; }
    [[nodiscard]] bool get_Flag88() const { return Settings().contentPlacementsOff; }
    [[nodiscard]] bool get_Flag89() const { return Settings().uiElementRemoved; }
    [[nodiscard]] bool get_Flag90() const { return Settings().featureKind0Off; }
    [[nodiscard]] bool get_Flag91() const { return Settings().featureKind1Off; }
    [[nodiscard]] bool get_Flag92() const { return Settings().featureKind3Off; }
    [[nodiscard]] bool get_Flag93() const { return Settings().featureKind2Off; }
    [[nodiscard]] bool get_Flag94() const { return Settings().featureKind4Off; }
    [[nodiscard]] bool get_Flag95() const { return Settings().scheduledContentOff; }
    [[nodiscard]] bool get_Flag96() const { return Settings().cloudAnalyticsOff; }
    [[nodiscard]] bool get_Flag97() const { return Settings().featureKind5Off; }
    [[nodiscard]] bool get_Flag98() const { return Settings().interstitialAdsOff; }

    // named switches
    [[nodiscard]] bool get_ScheduledContentOff() const { return get_Flag95(); }
    // The experiments are switched off: the variants' overrides are not applied.
    [[nodiscard]] bool get_ExperimentsOff() const { return get_Flag84(); }
    // The post-mission offer (feature kind 5) is switched off.
    [[nodiscard]] bool get_OffersOff() const { return get_Flag97(); }
    [[nodiscard]] bool get_SalesOff() const { return get_Flag82(); }
    // The store lists' timed-delivery marker is switched off: no gun is
    // delivered over time.
    [[nodiscard]] bool get_WeaponDeliveryDisabled() const { return get_Flag83(); }

    // the video switches of the feature gate, by feature kind
    [[nodiscard]] bool get_CurrencyVideosOff() const { return get_Flag90(); }
    [[nodiscard]] bool get_RefillVideosOff() const { return get_Flag91(); }
    [[nodiscard]] bool get_LocationVideosOff() const { return get_Flag93(); }
    [[nodiscard]] bool get_MissionVideosOff() const { return get_Flag92(); }
    [[nodiscard]] bool get_TimerVideosOff() const { return get_Flag94(); }
    [[nodiscard]] bool get_ScheduledVideosOff() const { return get_Flag97(); }
    // The switch of a feature kind (0 to 5) of the instance, or of a new
    // record when there is none; other kinds are never switched off.
    [[nodiscard]] static bool GetVideosOff(int kind);

    // shortcuts for readers that must not create the singleton
    [[nodiscard]] static bool GetFlag82();
    [[nodiscard]] static bool GetFlag89();
    [[nodiscard]] static bool GetNotFlag87();
    // The sale-offer weapon condition is one of the sale checks: switch 82.
    [[nodiscard]] static bool GetSaleWeaponConditionOff() { return GetFlag82(); }

protected:
    [[nodiscard]] std::unique_ptr<Ser::SerializableObject> CreateDefaultData() const override;

private:
    static const bool registered;

    // The kept record, or a new record's values when none is kept yet.
    [[nodiscard]] const GameSettingsData& Settings() const;
};

}  // namespace game
