#pragma once
// Scenery that reaches the edge of the view: a plain picture (a gradient) that continues the
// sky above its picture, or the earth below the ground, stretched every frame from where that
// picture ends to just past the camera's top or bottom edge. A narrow screen keeps the 16:9
// width in view and so sees far more height than the island's pictures were drawn for (a phone
// held upright sees four times as much); without this the frame's clear colour would show as
// flat bands above the sky and below the ground.
//
// The background template puts one under a layer ("Sky Fill", "Deep Ground"); the background
// controller hands it the camera.
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {
class Camera;
class SpriteRenderer;
} // namespace fern::engine

namespace fern {

class ViewEdgeFill : public engine::Component {
public:
    FERN_NESTED_ENUM(Edge, Top, Bottom)

    /// Which edge of the view it reaches for.
    Edge edge = Edge::Top;
    /// World y where it begins: a little inside the picture it continues, so no seam shows.
    float fromY = 0.f;
    /// The fill picture's height in world units at y scale 1.
    float pictureHeight = 100.f;
    /// How far past the view's edge it reaches (the camera's shake moves the view).
    float margin = 120.f;
    /// The camera whose view it fills (given by the background controller).
    engine::Camera* camera = nullptr;

    FERN_COMPONENT(ViewEdgeFill, engine::Component, edge, fromY, pictureHeight, margin)

    /// The world y of the view's edge plus the margin, beyond fromY or not.
    float TargetY() const;
    void Awake() override;
    void LateUpdate() override;

private:
    engine::SpriteRenderer* picture = nullptr;
};

} // namespace fern
