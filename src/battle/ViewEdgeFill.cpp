#include "battle/ViewEdgeFill.h"

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {

FERN_COMPONENT_IMPL(ViewEdgeFill)

void ViewEdgeFill::Awake() { picture = GetComponent<engine::SpriteRenderer>(); }

float ViewEdgeFill::TargetY() const {
    if (!camera) return fromY;
    float centre = camera->transform().position().y;
    return edge == Edge::Top ? centre + camera->orthographicSize + margin : centre - camera->orthographicSize - margin;
}

void ViewEdgeFill::LateUpdate() {
    if (!camera || !picture || !(pictureHeight > 0.f)) return;
    float target = TargetY();
    float span = edge == Edge::Top ? target - fromY : fromY - target;
    // The scenery's own pictures reach the edge: nothing to fill, nothing to draw.
    bool isNeeded = span > 0.f;
    if (picture->enabled() != isNeeded) picture->SetEnabled(isNeeded);
    if (!isNeeded) return;
    engine::Vector3 scale = transform().localScale();
    transform().SetLocalScale({scale.x, span / pictureHeight, scale.z});
    engine::Vector3 position = transform().position();
    position.y = (fromY + target) * 0.5f;
    transform().SetPosition(position);
}

} // namespace fern
