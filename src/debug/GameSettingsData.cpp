/*
 * Holds the switch values, passes them through one keyed routine and prints them as text. The
 * constructor sets the values of a record that no file has filled, while the last argument of each
 * SerializeBool call is the value for a missing key. Reading can also act outside the record, by
 * resetting the trusted clock.
 */
#include "debug/GameSettingsData.h"

#include <utility>

#include "services/TrustedClock.h"
#include "storage/StringBuilderPool.h"

namespace game {

// These values also answer for the settings while no record is kept, so changing one alters what
// readers see before the first load.
GameSettingsData::GameSettingsData()
    : saleOffersOff(false),
      listItemMarkerOff(false),
      experimentsOff(false),
      datedEntriesOff(false),
      reportedSwitch(false),
      secondTimeServer(true),
      contentPlacementsOff(false),
      uiElementRemoved(true),
      featureKind0Off(true),
      featureKind1Off(true),
      featureKind3Off(true),
      featureKind2Off(true),
      featureKind4Off(true),
      scheduledContentOff(false),
      cloudAnalyticsOff(false),
      featureKind5Off(false),
      interstitialAdsOff(false) {}

// A new switch needs its field, a constructor value, a call here and a row in ToString; nothing
// ties the four together.
void GameSettingsData::Serialize() {
    SerializeBool(kSaleOffersOffKey, saleOffersOff, false);
    SerializeBool(kListItemMarkerOffKey, listItemMarkerOff, false);
    SerializeBool(kExperimentsOffKey, experimentsOff, false);
    SerializeBool(kDatedEntriesOffKey, datedEntriesOff, false);
    SerializeBool(kReportedSwitchKey, reportedSwitch, false);
    SerializeBool(kContentPlacementsOffKey, contentPlacementsOff, false);
    SerializeBool(kUiElementRemovedKey, uiElementRemoved, true);
    SerializeBool(kFeatureKind0OffKey, featureKind0Off, true);
    SerializeBool(kFeatureKind1OffKey, featureKind1Off, true);
    SerializeBool(kFeatureKind3OffKey, featureKind3Off, true);
    SerializeBool(kFeatureKind2OffKey, featureKind2Off, true);
    SerializeBool(kFeatureKind4OffKey, featureKind4Off, true);
    // A new record starts with false here, but reading a file without this key turns it to true.
    SerializeBool(kScheduledContentOffKey, scheduledContentOff, true);
    SerializeBool(kCloudAnalyticsOffKey, cloudAnalyticsOff, false);
    SerializeBool(kFeatureKind5OffKey, featureKind5Off, false);
    SerializeBool(kInterstitialAdsOffKey, interstitialAdsOff, false);
    // The checking run of a read stores nothing, so the value changes only in
    // the storing run and the clock is reset once.
    const bool before = secondTimeServer;
    // The comparison is with this record's own earlier value. A new record holds true, so reading
    // false into it counts as a change, while reading true or finding no key does not.
    SerializeBool(kSecondTimeServerKey, secondTimeServer, true);
    // A synchronised clock forgets its network time and asks the newly chosen
    // server; a clock without a network time yet is left alone.
    if (get_IsReading() && secondTimeServer != before && TrustedClock::get_IsSynchronized())
        TrustedClock::ResetSync();
    SerializableObject::Serialize();
}

std::string GameSettingsData::ToString() const {
    // The names are labels for the report and are independent of the file keys. The row order is
    // the output order.
    const std::pair<const char*, bool> lines[] = {
        {"SaleOffersOff", saleOffersOff},
        {"ListItemMarkerOff", listItemMarkerOff},
        {"ExperimentsOff", experimentsOff},
        {"DatedEntriesOff", datedEntriesOff},
        {"ReportedSwitch", reportedSwitch},
        {"SecondTimeServer", secondTimeServer},
        {"ContentPlacementsOff", contentPlacementsOff},
        {"UiElementRemoved", uiElementRemoved},
        {"FeatureKind0Off", featureKind0Off},
        {"FeatureKind1Off", featureKind1Off},
        {"FeatureKind3Off", featureKind3Off},
        {"FeatureKind2Off", featureKind2Off},
        {"FeatureKind4Off", featureKind4Off},
        {"ScheduledContentOff", scheduledContentOff},
        {"FeatureKind5Off", featureKind5Off},
        {"CloudAnalyticsOff", cloudAnalyticsOff},
        {"InterstitialAdsOff", interstitialAdsOff},
    };
    std::string builder = StringBuilderPool::Acquire();
    builder.append(kTextHeader).append("\n");
    for (const auto& [name, value] : lines) builder.append(name).append(": ").append(value ? "True" : "False").append("\n");
    // Copied rather than moved, so that the builder goes back to the pool with its buffer and the
    // caller gets a string of its own.
    std::string text = builder;
    StringBuilderPool::Release(std::move(builder));
    return text;
}

}  // namespace game
