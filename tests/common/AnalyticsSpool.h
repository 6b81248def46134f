#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Libraries/VromAnalytics.h"
#include "Libraries/VromKontagent.h"
#include "analytics/AnalyticsEventSender.h"
#include "analytics/KontagentBridge.h"
#include "core/Singleton.h"
#include "engine/NativeMessageQueue.h"
#include "platform/KinesisRecorder.h"
#include "platform/KontagentClient.h"
#include "platform/UserDefaults.h"

// Both analytics services not started: no client (one kept from an earlier
// run would go on recording into that run's data folder), nothing recorded.
inline void StopAnalyticsServices() {
    game::Singleton<game::AnalyticsEventSender>::ClearInstance();
    VromAnalytics_Shutdown();
    VromAWSWrapper::ResetSubmitTime();
    game::KontagentBridge::Reset();
    VromKontagentNative::ResetProcess();
    platform::KontagentClient::Reset();
}

// Both analytics services as a new process finds them: nothing started,
// nothing recorded or posted, the user defaults read afresh.
inline void ResetAnalyticsServices() {
    StopAnalyticsServices();
    engine::NativeMessageQueue::Clear();
    platform::UserDefaults::Standard().Reload();
}

// The stream's records in the spool after a submission of everything saved,
// those whose "st1" is given when one is.
inline std::vector<nlohmann::json> SubmittedRecords(const std::string& stream, const std::string& st1 = {}) {
    if (VromAnalytic* analytic = VromAnalytic::get_Current()) {
        analytic->get_Aws().SubmitRecords();
        analytic->get_Aws().WaitIdle();
    }
    std::vector<nlohmann::json> records;
    std::ifstream in(platform::KinesisRecorder::SpoolPath(stream));
    for (std::string line; std::getline(in, line);) {
        nlohmann::json record = nlohmann::json::parse(line);
        if (st1.empty() || record.value("st1", "") == st1) records.push_back(record);
    }
    return records;
}
