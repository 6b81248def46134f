#pragma once

#include <string>

#include "storage/SerializableObject.h"

namespace game {

// The game's service switches as one data-file record: seventeen on/off
// values, numbered 82 to 98 in declaration order, that turn features off or
// choose alternatives without a new build. A new record and a file without a
// key differ for ScheduledContentOff only (false new, true when missing).
class GameSettingsData : public Ser::SerializableObject {
public:
    // keys (each distinct), in the record's field order
    static constexpr const char* kSaleOffersOffKey = "saleOffersOff";
    static constexpr const char* kListItemMarkerOffKey = "listItemMarkerOff";
    static constexpr const char* kExperimentsOffKey = "experimentsOff";
    static constexpr const char* kDatedEntriesOffKey = "datedEntriesOff";
    static constexpr const char* kReportedSwitchKey = "reportedSwitch";
    static constexpr const char* kContentPlacementsOffKey = "contentPlacementsOff";
    static constexpr const char* kUiElementRemovedKey = "uiElementRemoved";
    static constexpr const char* kFeatureKind0OffKey = "featureKind0Off";
    static constexpr const char* kFeatureKind1OffKey = "featureKind1Off";
    static constexpr const char* kFeatureKind3OffKey = "featureKind3Off";
    static constexpr const char* kFeatureKind2OffKey = "featureKind2Off";
    static constexpr const char* kFeatureKind4OffKey = "featureKind4Off";
    static constexpr const char* kScheduledContentOffKey = "scheduledContentOff";
    static constexpr const char* kCloudAnalyticsOffKey = "cloudAnalyticsOff";
    static constexpr const char* kFeatureKind5OffKey = "featureKind5Off";
    static constexpr const char* kInterstitialAdsOffKey = "interstitialAdsOff";
    static constexpr const char* kSecondTimeServerKey = "secondTimeServer";
    // First line of ToString.
    static constexpr const char* kTextHeader = "Game settings:";

    // Switches 87 and 89 to 94 on, every other off.
    GameSettingsData();

    // The sixteen switches other than 87 in field order, then 87. Reading a
    // changed switch 87 while the trusted clock is synchronised resets the
    // clock, so that it asks the newly chosen server.
    void Serialize() override;
    // The header, then one "<field>: True|False" line per switch in the order
    // 82 to 95, 97, 96, 98; every line ends with a line break.
    [[nodiscard]] std::string ToString() const;

    // switches, by number
    bool saleOffersOff;         // 82
    bool listItemMarkerOff;     // 83
    bool experimentsOff;        // 84
    bool datedEntriesOff;       // 85
    bool reportedSwitch;        // 86
    bool secondTimeServer;      // 87
    bool contentPlacementsOff;  // 88
    bool uiElementRemoved;      // 89
    bool featureKind0Off;       // 90
    bool featureKind1Off;       // 91
    bool featureKind3Off;       // 92
    bool featureKind2Off;       // 93
    bool featureKind4Off;       // 94
    bool scheduledContentOff;   // 95
    bool cloudAnalyticsOff;     // 96
    bool featureKind5Off;       // 97
    bool interstitialAdsOff;    // 98
};

}  // namespace game
