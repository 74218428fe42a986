#include "engine/core/Transform.h"

#include <cmath>
#include <string>

#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace fern::engine {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float SafeDivide(float value, float by) { return by != 0.0f ? value / by : 0.0f; }

} // namespace

Transform* Transform::parent() const {
    return owner.parent ? &owner.parent->ownTransform : nullptr;
}

void Transform::SettleDeferred() const {
    DeferredTransformWrites* writer = deferred;
    deferred = nullptr;  // the writer forgets every transform it names; this one at least
    writer->WriteDeferred();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    Settle();
    GameObject* target = newParent ? &newParent->owner : nullptr;
    if (target == owner.parent) return;
    if (target && target->ownTransform.IsChildOf(*this))
        throw GameError("Cannot make '" + owner.name + "' a child of '" + target->name +
                        "': that is the object itself or one of its descendants");

    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();

    std::unique_ptr<GameObject> self = owner.Detach();
    owner.parent = target;
    Touch();
    Scene& scene = target ? target->scene() : owner.scene();
    if (target)
        target->children.push_back(std::move(self));
    else
        scene.roots.push_back(std::move(self));
    if (&scene != &owner.scene()) owner.MoveToScene(scene);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        SetLossyScale(worldScale);
    }
    owner.RefreshActive();
}

std::size_t Transform::childCount() const { return owner.children.size(); }

Transform& Transform::GetChild(std::size_t index) const {
    if (index >= owner.children.size())
        throw GameError("Child index " + std::to_string(index) + " is out of range for '" + owner.name +
                        "', which has " + std::to_string(owner.children.size()) + " children");
    return owner.children[index]->ownTransform;
}

// Takes one name per round: "Body/Arm" finds child "Body", then "Arm" below it. The first child
// with a matching name is taken without trying later namesakes, and an empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : current->owner.children) {
            if (child->name == part) {
                next = &child->ownTransform;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const GameObject* o = &owner; o; o = o->parent)
        if (&o->ownTransform == &other) return true;
    return false;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Settle();
    Vector2 r = Rotate({localScl.x * p.x, localScl.y * p.y}, localRot);
    Vector3 inParent{localPos.x + r.x, localPos.y + r.y, localPos.z + localScl.z * p.z};
    const Transform* up = parent();
    return up ? up->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Settle();
    const Transform* up = parent();
    Vector3 inParent = up ? up->InverseTransformPoint(world) : world;
    Vector3 d = inParent - localPos;
    Vector2 r = Rotate(d.xy(), -localRot);
    return {SafeDivide(r.x, localScl.x), SafeDivide(r.y, localScl.y), SafeDivide(d.z, localScl.z)};
}

Vector3 Transform::position() const {
    Settle();
    const Transform* up = parent();
    return up ? up->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(Vector3 world) {
    Settle();
    const Transform* up = parent();
    localPos = up ? up->InverseTransformPoint(world) : world;
    Touch();
}

float Transform::rotation() const {
    Settle();
    const Transform* up = parent();
    return up ? localRot + up->rotation() : localRot;
}

void Transform::SetRotation(float worldDegrees) {
    Settle();
    const Transform* up = parent();
    localRot = up ? worldDegrees - up->rotation() : worldDegrees;
    Touch();
}

Vector3 Transform::lossyScale() const {
    Settle();
    const Transform* up = parent();
    return up ? Vector3::Scale(localScl, up->lossyScale()) : localScl;
}

void Transform::SetLossyScale(Vector3 world) {
    Settle();
    const Transform* up = parent();
    Touch();
    if (!up) {
        localScl = world;
        return;
    }
    Vector3 p = up->lossyScale();
    if (p.x != 0.0f) localScl.x = world.x / p.x;
    if (p.y != 0.0f) localScl.y = world.y / p.y;
    if (p.z != 0.0f) localScl.z = world.z / p.z;
}

void Transform::WriteJournalRecord() const {
    // Big enough that a reader asking every frame over thousands of moving units rarely falls
    // behind; small enough to stay in cache.
    constexpr std::size_t kJournalCapacity = 1 << 14;
    if (journal.size() == kJournalCapacity) {
        journalStart += journal.size();
        journal.clear();
    }
    journal.push_back(this);
}

bool Transform::IsUnchangedSince(std::uint64_t stamp) const {
    // Deferred values are written before the stamp they change is compared. A writer writes
    // only the transforms that name it, so none of those already passed changes.
    for (const Transform* t = this; t; t = t->parent()) {
        t->Settle();
        if (t->changeStamp >= stamp) return false;
    }
    return true;
}

Affine2 Transform::LocalToWorld() const {
    Settle();
    if (cachedAt != 0 && IsUnchangedSince(cachedAt)) return cachedWorld;
    Affine2 local = Affine2::TRS(localPos.xy(), localRot, localScl.xy());
    const Transform* up = parent();
    cachedWorld = up ? up->LocalToWorld() * local : local;
    cachedAt = StampNow();
    return cachedWorld;
}

} // namespace fern::engine
