#pragma once
// Deep copy through the field list: values are copied, embedded assets cloned, references to
// named assets shared (they are engine-owned and immutable during play).
#include <memory>

#include "engine/assets/FieldTraits.h"

namespace fern::engine::fields {

struct CopyVisitor;

template <class T>
void CopyValue(T& to, const T& from);

struct CopyVisitor {
    template <class T>
    void operator()(const char*, T& to, const T& from) {
        CopyValue(to, from);
    }
};

template <class T>
void CopyValue(T& to, const T& from) {
    if constexpr (IsAssetRef<T>) {
        using U = typename T::element_type;
        if (from && from->embedded)
            to = std::static_pointer_cast<U>(from->CloneAsset());
        else
            to = from;
    } else if constexpr (IsVector<T>) {
        if constexpr (std::is_same_v<typename T::value_type, bool>) {
            to = from;
        } else {
            to.clear();
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) CopyValue(to[i], from[i]);
        }
    } else if constexpr (IsStdArray<T>) {
        for (std::size_t i = 0; i < from.size(); ++i) CopyValue(to[i], from[i]);
    } else if constexpr (IsOptional<T>) {
        if (!from) {
            to.reset();
        } else {
            if (!to) to.emplace();
            CopyValue(*to, *from);
        }
    } else if constexpr (Record<T>) {
        CopyVisitor visitor;
        T::VisitFieldPairs(visitor, to, from);
    } else {
        to = from;
    }
}

} // namespace fern::engine::fields

namespace fern::engine {

/// An independent copy of a record's serialized fields.
template <class T>
T DeepCopy(const T& record) {
    T copy{};
    fields::CopyValue(copy, record);
    return copy;
}

/// A copy of an asset through its field list; empty for an empty reference.
template <class T>
Ref<T> DeepCopy(const Ref<T>& asset) {
    if (!asset) return nullptr;
    return std::static_pointer_cast<T>(asset->CloneAsset());
}

} // namespace fern::engine
