#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "config/LevelId.h"

namespace fern {

class LocalServiceLog;

/// The names the game gives its own events, dimensions and metrics.
struct CustomEvent {
    static constexpr const char* IngameTutorialStep = "ingame_tutorial_step";
    static constexpr const char* MetagameTutorialStep = "metagame_tutorial_step";
    static constexpr const char* CheatsEnabled = "cheats_enabled";
};
struct CustomEventDimension {
    static constexpr const char* TutorialTopic = "tutorial_topic";
    static constexpr const char* TutorialStep = "tutorial_step";
};
struct CustomEventMetric {
    static constexpr const char* LevelCode = "level_code";
    static constexpr const char* CompletionTime = "level_completion_time";
    static constexpr const char* WinCount = "level_win_count";
    static constexpr const char* LostCount = "level_lost_count";
    static constexpr const char* ReplayCount = "level_replay_count";
};
/// The event analytics SDK's standard event and parameter names.
struct StandardEvent {
    static constexpr const char* LevelStart = "level_start";
    static constexpr const char* LevelEnd = "level_end";
    static constexpr const char* SpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* EarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* LevelName = "level_name";
    static constexpr const char* Success = "success";
    static constexpr const char* Score = "score";
    static constexpr const char* VirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* Value = "value";
    static constexpr const char* Destination = "destination";
    static constexpr const char* Source = "source";
    static constexpr const char* ItemName = "item_name";
};

/// Builds one named event with its parameters in call order and sends it to a log:
///
///     AnalyticsEventBuilder::Create("level_start").Dimension("level_name", id).Metric("level_code", id).Send(log);
///
/// The log line is {"what":"event","name":<name>,"parameters":{<name>: <value>, ...}}.
class AnalyticsEventBuilder {
public:
    static AnalyticsEventBuilder Create(std::string eventName);

    AnalyticsEventBuilder& Dimension(const std::string& name, const std::string& value);
    AnalyticsEventBuilder& Dimension(const std::string& name, const char* value) { return Dimension(name, std::string(value)); }
    /// "true" or "false".
    AnalyticsEventBuilder& Dimension(const std::string& name, bool value);
    /// The id's analytics identifier ("Level-01-03").
    AnalyticsEventBuilder& Dimension(const std::string& name, const LevelId& value);
    AnalyticsEventBuilder& Metric(const std::string& name, long value);
    AnalyticsEventBuilder& Metric(const std::string& name, double value);
    /// The id's numeric code (island × 1000 + level).
    AnalyticsEventBuilder& Metric(const std::string& name, const LevelId& value);

    const std::string& EventName() const { return eventName; }
    const nlohmann::ordered_json& Parameters() const { return parameters; }
    void Send(LocalServiceLog& log) const;

    /// Spaces become underscores.
    static std::string EscapeName(std::string_view name);

private:
    std::string eventName;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
};

} // namespace fern
