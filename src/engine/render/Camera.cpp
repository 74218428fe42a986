/*
 * Keeps the list of enabled cameras and converts points between world, screen and viewport.
 * Enabling and disabling maintain the list that main and allCameras read. World conversions go
 * through view, which is rebuilt on each call from the camera's position, its size and the current
 * Screen, so no cached state needs refreshing after a move or resize.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace fern::engine {

namespace {

std::vector<Camera*>& Active() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera* Camera::main() {
    auto& cams = Active();
    for (Camera* c : cams)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

const std::vector<Camera*>& Camera::allCameras() { return Active(); }

// Removes a camera destroyed while still enabled, so the list keeps no dangling pointer. If it is
// already gone, nothing is erased.
Camera::~Camera() { Camera::OnDisable(); }

void Camera::OnEnable() { Active().push_back(this); }

void Camera::OnDisable() {
    auto& cams = Active();
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

float Camera::aspect() const { return Screen::aspect(); }

float Camera::pixelsPerUnit() const {
    // The floor keeps the division below finite and positive for a zero or negative size.
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return static_cast<float>(Screen::height()) / (2.0f * size);
}

Bounds Camera::visibleBounds() const {
    Vector3 p = transform().position();
    return {{p.x, p.y, p.z}, {extentX(), orthographicSize, 0.0f}};
}

ViewTransform Camera::view() const {
    Vector3 p = transform().position();
    float ppu = pixelsPerUnit();
    Vector2 half{Screen::width() * 0.5f, Screen::height() * 0.5f};
    // The y term is added because screen y runs down while world y runs up. On a 1280x720 screen
    // with size 360, ppu is 720 / 720 = 1, and a camera at (100, 50) gets the offset (540, 410).
    return {ppu, {half.x - p.x * ppu, half.y + p.y * ppu}};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 s = view().ToScreen(world.xy());
    return {s.x, s.y, world.z - transform().position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 w = view().ToWorld(screen.xy());
    return {w.x, w.y, transform().position().z + screen.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(Screen::width()), screen.y / static_cast<float>(Screen::height()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(Screen::width()), viewport.y * static_cast<float>(Screen::height()),
            viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

} // namespace fern::engine
