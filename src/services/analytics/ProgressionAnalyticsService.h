#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "services/analytics/AnalyticsService.h"

namespace fern {

/// The progression analytics service (progression, resource and design events, custom
/// dimensions). This local form records what it would send in "progression-analytics.jsonl" of
/// the data folder:
///   {"what":"progression","status":"Start|Complete|Fail","progression01":..,"progression02":..[,"progression03":..][,"score":n]}
///   {"what":"resource","flow":"Source|Sink","currency":..,"amount":n,"itemType":..,"itemId":..}
///   {"what":"design","eventId":"Level:Success:Level-01-01:FirstPlay"[,"value":x]}
///   {"what":"custom_dimension","index":1|2,"value":..}
class ProgressionAnalyticsService : public AnalyticsService {
public:
    ProgressionAnalyticsService() : AnalyticsService("progression-analytics.jsonl") {}

    /// Stores the record and subscribes to the metagame bus. Again: only the record changes.
    void Initialize(PlayerSaveData& playerSaveData);

    void HandleEvent(MetagameEvent& metagameEvent) override;

    /// "FirstPlay" while fewer than 2 plays are counted (the one being reported included), else "Replay".
    static std::string PlayAttribute(int countedPlays);

private:
    void Progression(const std::string& status, const std::string& p1, const std::string& p2, const std::string& p3 = "",
                     std::optional<int> score = std::nullopt);
    void Resource(const std::string& flow, std::string_view currency, int amount, std::string_view itemType,
                  const std::string& item);
    void Design(const std::string& eventId, std::optional<double> value = std::nullopt);
    void CustomDimension(int index, const std::string& value);
};

} // namespace fern
