#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/Fields.h"
#include "engine/core/GameError.h"

namespace fern {

/// Base of the configs that are played on working copies (units, shots, reward packs,
/// unlockables, shop items). Authored assets are never changed during play; code that needs other
/// values makes a working copy and changes that.
class PatchableConfig : public engine::Asset, public std::enable_shared_from_this<PatchableConfig> {
protected:
    PatchableConfig() = default;

public:
    /// The authored config this one was copied from, or this config itself when it is authored.
    const PatchableConfig& Original() const { return original ? *original : *this; }
    bool IsWorkingCopy() const { return original != nullptr; }

protected:
    /// This config as a shared reference, for operations that make working copies of it.
    /// Throws GameError for a config that no Ref owns (configs are always held by Ref).
    template <class T>
    engine::Ref<const T> SharedThis() const {
        auto self = std::dynamic_pointer_cast<const T>(weak_from_this().lock());
        if (!self) throw engine::GameError("config '" + name + "' is not held by a Ref");
        return self;
    }

public:

    FERN_ABSTRACT_ASSET(PatchableConfig, engine::Asset)

private:
    friend struct ConfigAssetExtensions;
    /// Run time only: never stored, never copied by the field list.
    engine::Ref<PatchableConfig> original;
};

/// Working copies of patchable configs.
struct ConfigAssetExtensions {
    /// A new copy of every serialized field (nested records copied, inline assets cloned,
    /// references to other assets shared) whose original is the source's original, so a copy of a
    /// copy still leads back to the authored asset.
    template <class T>
    static engine::Ref<std::remove_const_t<T>> CreateWorkingCopy(const engine::Ref<T>& patchable) {
        using U = std::remove_const_t<T>;
        static_assert(std::is_base_of_v<PatchableConfig, U>);
        if (!patchable) throw engine::GameError("cannot make a working copy of a missing config");
        auto copy = std::dynamic_pointer_cast<U>(patchable->CloneAsset());
        if (!copy) throw engine::GameError(std::string("config class ") + patchable->TypeName() + " cannot be copied");
        copy->original = patchable->original
                             ? patchable->original
                             : std::const_pointer_cast<PatchableConfig>(
                                   std::static_pointer_cast<const PatchableConfig>(patchable));
        return copy;
    }

    /// The authored config behind `patchable` (itself when it is authored).
    template <class T>
    static engine::Ref<T> GetOriginal(const engine::Ref<T>& patchable) {
        if (!patchable || !patchable->original) return patchable;
        return std::dynamic_pointer_cast<T>(patchable->original);
    }
};

} // namespace fern
