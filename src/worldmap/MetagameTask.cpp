#include "worldmap/MetagameTask.h"

#include <array>

namespace fern {

namespace {
constexpr std::array<int, 10> kLayerPriorities{10, 20, 30, 40, 70, 60, 80, 90, 100, 50};
constexpr int kUnknownLayerPriority = 9990;
} // namespace

int MetagameTask::BasePriority(Layer layer) {
    const int number = static_cast<int>(layer);
    if (number < 0 || number >= static_cast<int>(kLayerPriorities.size())) return kUnknownLayerPriority;
    return kLayerPriorities[static_cast<std::size_t>(number)];
}

int MetagameTask::GetOrdering() const {
    int addend = 2;
    if (orderInLayer == OrderInLayer::Before) addend = 1;
    if (orderInLayer == OrderInLayer::After) addend = 3;
    return BasePriority(layer) + addend;
}

std::string MetagameTask::GetDebugString() const {
    const int number = static_cast<int>(layer);
    std::string layerName = number >= 0 && number < static_cast<int>(kLayerPriorities.size())
                                ? std::string(FernEnumNames(layer)[static_cast<std::size_t>(number)])
                                : std::to_string(number);
    return layerName + "(" + std::to_string(GetOrdering()) + ") [" + source + "]";
}

} // namespace fern
