#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/ViewTransform.h"

namespace fern::engine {

/// An orthographic camera: it shows the world around its transform's x and y, orthographicSize
/// world units above and below the centre, as wide as the screen's aspect asks. Zooming is
/// changing the orthographic size. The camera's rotation and scale are not applied.
///
/// Screen points are pixels from the top-left corner (y down), like the renderer and the
/// pointer; viewport points are fractions of the screen, also from the top-left corner,
/// (1, 1) being the bottom-right. A screen or viewport point's z is the distance in front of
/// the camera: WorldToScreenPoint gives world z − camera z, ScreenToWorldPoint adds it back.
class Camera : public Component {
public:
    /// Half the visible height in world units (must be positive to draw).
    float orthographicSize = 540.0f;
    /// What the frame is cleared to behind the scene.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    FERN_COMPONENT(Camera, Component, orthographicSize, backgroundColor)

    /// The camera the scene is drawn through: the first active camera whose object is tagged
    /// "MainCamera", else the first active camera; nullptr when there is none.
    static Camera* main();
    /// Every active camera, in the order they became active.
    static const std::vector<Camera*>& allCameras();

    /// Screen width / height.
    float aspect() const;
    /// Screen pixels per world unit: screen height / (2 × orthographic size).
    float pixelsPerUnit() const;
    /// Half the visible width in world units: orthographic size × aspect.
    float extentX() const { return orthographicSize * aspect(); }
    /// The visible part of the world: centred on the camera, extents (extentX,
    /// orthographicSize), z extent 0.
    Bounds visibleBounds() const;
    /// The world-to-screen map of this camera for the current screen size.
    ViewTransform view() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace fern::engine
