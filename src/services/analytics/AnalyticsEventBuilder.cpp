#include "services/analytics/AnalyticsEventBuilder.h"

#include "services/analytics/LocalServiceLog.h"

namespace fern {

AnalyticsEventBuilder AnalyticsEventBuilder::Create(std::string eventName) {
    AnalyticsEventBuilder builder;
    builder.eventName = std::move(eventName);
    return builder;
}

AnalyticsEventBuilder& AnalyticsEventBuilder::Dimension(const std::string& name, const std::string& value) {
    parameters[name] = value;
    return *this;
}

AnalyticsEventBuilder& AnalyticsEventBuilder::Dimension(const std::string& name, bool value) {
    return Dimension(name, std::string(value ? "true" : "false"));
}

AnalyticsEventBuilder& AnalyticsEventBuilder::Dimension(const std::string& name, const LevelId& value) {
    return Dimension(name, value.AsAnalyticsIdentifier());
}

AnalyticsEventBuilder& AnalyticsEventBuilder::Metric(const std::string& name, long value) {
    parameters[name] = value;
    return *this;
}

AnalyticsEventBuilder& AnalyticsEventBuilder::Metric(const std::string& name, double value) {
    parameters[name] = value;
    return *this;
}

AnalyticsEventBuilder& AnalyticsEventBuilder::Metric(const std::string& name, const LevelId& value) {
    return Metric(name, static_cast<long>(value.AsCode()));
}

void AnalyticsEventBuilder::Send(LocalServiceLog& log) const {
    log.Write("event", "\"name\":" + LocalServiceLog::Quote(eventName) + ",\"parameters\":" +
                         parameters.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::string AnalyticsEventBuilder::EscapeName(std::string_view name) {
    std::string escaped(name);
    for (char& c : escaped)
        if (c == ' ') c = '_';
    return escaped;
}

} // namespace fern
