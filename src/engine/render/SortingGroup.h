#pragma once
#include <cstdint>
#include <string>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/render/SortingLayers.h"

namespace fern::engine {

/// Makes every renderer on its object and below it sort as one unit at the group's sorting
/// layer and order in layer: among themselves they keep their own layers and orders, and no
/// renderer outside the group can come between them. Groups nest (a group inside a group sorts
/// within it). Used for units made of several sprites, so two units never interleave.
class SortingGroup : public Component {
public:
    SortingGroup() : sequence(nextSequence++) {}

    std::string sortingLayerName = "Default";
    int orderInLayer = 0;
    FERN_COMPONENT(SortingGroup, Component, sortingLayerName, orderInLayer)

    int sortingLayerIndex() const { return layer.IndexFor(sortingLayerName); }

    /// Increases with every group made; orders equal keys so that older groups draw behind.
    std::uint64_t creationIndex() const { return sequence; }

private:
    static inline std::uint64_t nextSequence = 1;
    SortingLayerCache layer;
    std::uint64_t sequence;
};

} // namespace fern::engine
