#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Vector.h"

namespace fern::engine {

class GameObject;

/// Holds values for some transforms' local position, rotation or scale that it has not written
/// yet (an animator works its pose out only when someone looks). A transform that names one
/// asks it to write them before any of its values is read or written, and before a transform
/// below it reads the chain: every reader sees what an eager write would have left. A writer
/// writes only transforms that name it, and all of them when asked, inside a
/// Transform::BackdatedChanges of the stamp it reserved when its values were due, so that change
/// stamps tell the same as after an eager write.
class DeferredTransformWrites {
public:
    /// Writes every deferred value; each transform it wrote forgets it (ForgetDeferredWrites)
    /// before it is written.
    virtual void WriteDeferred() = 0;

protected:
    ~DeferredTransformWrites() = default;
};

/// Where a game object is: its place in the parent/child tree and its local position, z
/// rotation (degrees, counter-clockwise) and scale relative to the parent.
///
/// World values are computed through the parent chain on every call: world position is the
/// parent's local-to-world map applied to the local position, world scale is the product of the
/// scales, world rotation the sum of the rotations (exact unless a non-uniformly scaled parent is
/// rotated; LocalToWorld() is always exact, mirroring included). z adds up scaled by the
/// parents' z scale. Every transform belongs to exactly one GameObject and lives as long as it.
class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner; }

    // ---- hierarchy ----

    /// The parent, or nullptr for a root object of its scene.
    Transform* parent() const;
    /// Moves the object under `newParent` (nullptr: a root of the scene it is in; a parent in
    /// another scene moves it into that scene). With worldPositionStays the world position,
    /// rotation and scale are kept, otherwise the local values are. Becoming active or inactive
    /// through the new parent calls OnEnable/OnDisable. Throws GameError when the new parent is
    /// the object itself or one of its descendants.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t childCount() const;
    /// Child `index` in creation order; throws GameError when out of range.
    Transform& GetChild(std::size_t index) const;
    /// A descendant by name: "Arm" is a direct child, "Body/Arm" a path; nullptr when absent.
    Transform* Find(std::string_view path) const;
    /// True when this is `other` or lies below it.
    bool IsChildOf(const Transform& other) const;

    // ---- local values ----

    Vector3 localPosition() const {
        Settle();
        return localPos;
    }
    // Setting the value a transform already has changes nothing (animation curves write
    // every frame), so it keeps the cached world matrices of it and its children.
    void SetLocalPosition(Vector3 value) {
        Settle();
        if (value.x == localPos.x && value.y == localPos.y && value.z == localPos.z) return;
        localPos = value;
        Touch();
    }
    /// Rotation about z in degrees relative to the parent.
    float localRotation() const {
        Settle();
        return localRot;
    }
    void SetLocalRotation(float degrees) {
        Settle();
        if (degrees == localRot) return;
        localRot = degrees;
        Touch();
    }
    Vector3 localScale() const {
        Settle();
        return localScl;
    }
    void SetLocalScale(Vector3 value) {
        Settle();
        if (value.x == localScl.x && value.y == localScl.y && value.z == localScl.z) return;
        localScl = value;
        Touch();
    }

    // ---- world values ----

    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    /// World rotation about z in degrees.
    float rotation() const;
    void SetRotation(float worldDegrees);
    /// World scale: the product of the local scales up the chain.
    Vector3 lossyScale() const;
    /// Sets the local scale so that the world scale becomes `worldScale`; an axis on which a
    /// parent scales by zero keeps its local value (there is no solution).
    void SetLossyScale(Vector3 worldScale);

    /// Moves by a world-space offset.
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

    /// Maps a point from this transform's local space to world space.
    Vector3 TransformPoint(Vector3 localPoint) const;
    /// Maps a world point into this transform's local space (an axis scaled by zero maps to 0).
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    /// The exact 2D local-to-world map (x and y only).
    Affine2 LocalToWorld() const;

    // ---- change stamps (for caches of values computed from the world transform) ----

    /// A stamp taken now; IsUnchangedSince(stamp) stays true until this transform or one
    /// above it changes (local values or parent).
    static std::uint64_t StampNow() { return changeCounter + 1; }
    /// True when no transform on the way to the root changed since `stamp` was taken.
    bool IsUnchangedSince(std::uint64_t stamp) const;

    /// The stamp of a change made now, for changes written later (deferred writes).
    static std::uint64_t ReserveChangeStamp() { return ++changeCounter; }
    /// While one lives, changes carry the reserved `stamp` instead of a new one.
    class BackdatedChanges {
    public:
        explicit BackdatedChanges(std::uint64_t stamp) : previous(backdatedStamp) { backdatedStamp = stamp; }
        ~BackdatedChanges() { backdatedStamp = previous; }
        BackdatedChanges(const BackdatedChanges&) = delete;
        BackdatedChanges& operator=(const BackdatedChanges&) = delete;

    private:
        std::uint64_t previous;
    };

    // ---- change journal (for indexes over many transforms that must learn which moved) ----

    /// A journalled transform writes a record of itself on every change of its own local values
    /// or parent. Changes above it are not journalled: a reader checks transforms that have a
    /// parent itself (IsUnchangedSince).
    void SetJournalled(bool on) {
        Settle();
        journalled = on;
    }
    /// The journal position after the latest record.
    static std::uint64_t JournalEnd() { return journalStart + journal.size(); }
    /// Calls visit(const Transform*) for every record written at position `from` or later and
    /// returns true; returns false and visits nothing when some of those records were dropped
    /// (the journal keeps a bounded number), so the reader must check everything instead.
    /// Records may name transforms destroyed since: compare the pointers, never follow them.
    template <class Visit>
    static bool ForEachJournalRecordSince(std::uint64_t from, Visit&& visit) {
        if (from < journalStart) return false;
        for (std::size_t i = static_cast<std::size_t>(from - journalStart); i < journal.size(); ++i) visit(journal[i]);
        return true;
    }

    // ---- deferred writes ----

    /// Names the writer whose values this transform waits for; a different writer named before
    /// writes its own values first, so the last writer wins as with eager writes. Returns false
    /// (naming nothing) for a journalled transform, whose changes must be recorded when they
    /// happen: the caller then writes at once.
    bool SetDeferredWrites(DeferredTransformWrites* writer) {
        if (writer && journalled) return false;
        if (deferred && deferred != writer) Settle();
        deferred = writer;
        return true;
    }
    /// Forgets `writer` if this transform names it (the writer writes or leaves).
    void ForgetDeferredWrites(const DeferredTransformWrites* writer) {
        if (deferred == writer) deferred = nullptr;
    }
    bool HasDeferredWrites() const { return deferred != nullptr; }

private:
    friend class GameObject;

    /// Has the deferred values written before this transform's own are used.
    void Settle() const {
        if (deferred) [[unlikely]]
            SettleDeferred();
    }
    void SettleDeferred() const;
    explicit Transform(GameObject& owner_) : owner(owner_) {}

    /// Marks a change of the local values or the parent.
    void Touch() {
        changeStamp = backdatedStamp != 0 ? backdatedStamp : ++changeCounter;
        if (journalled) WriteJournalRecord();
    }
    void WriteJournalRecord() const;

    GameObject& owner;
    Vector3 localPos;
    float localRot = 0.0f;
    Vector3 localScl = Vector3::one();

    // LocalToWorld is asked for far more often than transforms change (every collider's bounds,
    // every targeting query), so the matrix is kept until this transform or one above it
    // changes. Changes are stamped with one counter for all transforms: the cache is valid
    // while every stamp up to the root is older than the cache.
    static inline std::uint64_t changeCounter = 0;
    static inline std::uint64_t backdatedStamp = 0;  // see BackdatedChanges
    std::uint64_t changeStamp = ++changeCounter;
    mutable std::uint64_t cachedAt = 0;
    mutable Affine2 cachedWorld;

    bool journalled = false;
    mutable DeferredTransformWrites* deferred = nullptr;
    // Records since journalStart; when full it starts over (readers behind it rescan).
    static inline std::vector<const Transform*> journal;
    static inline std::uint64_t journalStart = 0;
};

} // namespace fern::engine
