#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace fern::engine {

/// A weak reference to a GameObject or Component that reads as empty once the object has been
/// destroyed (at the end of the frame in which Destroy was called, or when its scene unloads).
/// Copying is two integers; a handle never keeps its object alive and never dangles.
/// `==` compares identity: two handles to the same object are equal, also after it is gone;
/// `== nullptr` is the "null test": true for an empty handle and for a destroyed object.
template <class T>
class Handle {
    static_assert(std::is_base_of_v<Object, T>, "Handle<T> needs T derived from engine::Object");

public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            index = static_cast<const Object*>(object)->slotIndex;
            generation = static_cast<const Object*>(object)->slotGeneration;
        }
    }
    Handle(T& object) : Handle(&object) {}

    /// A handle to a derived type converts to a handle to its base.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : index(other.index), generation(other.generation) {}

    /// The object, or nullptr when the handle is empty or the object was destroyed.
    T* Get() const { return static_cast<T*>(Object::Lookup(index, generation)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Forgets the object.
    void Reset() { index = 0; generation = 0; }

    template <class U>
    bool operator==(const Handle<U>& other) const {
        return index == other.index && generation == other.generation;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U>
    friend class Handle;

    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never a live generation
};

} // namespace fern::engine
