#pragma once
#include <cstdint>
#include <vector>

namespace fern::engine {

template <class T>
class Handle;

/// Base of everything that lives in a scene and can be destroyed: GameObject and Component.
///
/// Destruction is deferred: Destroy marks the object and the engine removes it at the end of the
/// frame (step 8 of the frame order), after OnDisable and OnDestroy. Until then the object stays
/// fully usable and its handles stay valid; afterwards every Handle to it reads as empty.
/// Objects are not copyable; they are owned by their scene (game objects) or game object
/// (components) and must never be deleted by hand.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Requests destruction at the end of the frame. Destroying a game object destroys its
    /// children and components with it. A null pointer or a second request does nothing.
    static void Destroy(Object* object);
    static void Destroy(Object& object) { Destroy(&object); }

    /// True once Destroy was called (the object still exists until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested; }

protected:
    Object();

private:
    template <class T>
    friend class Handle;
    friend class Engine;

    /// Runs OnDisable/OnDestroy and deletes the object now. Only the engine's end-of-frame
    /// flush and scene unloading call this.
    virtual void DestroyImmediately() = 0;

    // Identity table behind Handle: a slot per live object; a slot's generation moves on when
    // its object goes, so old handles to a reused slot read as empty. Defined here so that the
    // look-up below inlines: every handle read (parts, targets, colliders) goes through it.
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    struct SlotTable {
        std::vector<Slot> slots;
        std::vector<std::uint32_t> freeSlots;
    };
    static SlotTable& Table() {
        static SlotTable table;
        return table;
    }

    /// Looks up a live object by the identity its handles carry; nullptr once it is gone.
    static Object* Lookup(std::uint32_t index, std::uint32_t generation) {
        const SlotTable& t = Table();
        if (index >= t.slots.size()) return nullptr;
        const Slot& s = t.slots[index];
        return s.generation == generation ? s.object : nullptr;
    }

    std::uint32_t slotIndex = 0;
    std::uint32_t slotGeneration = 0;
    bool destroyRequested = false;
};

} // namespace fern::engine
