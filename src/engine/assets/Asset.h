#pragma once
#include <memory>
#include <string>

namespace fern::engine {

template <class T>
using Ref = std::shared_ptr<T>;

class FieldWriter;
class FieldReader;
class AssetValidation;

/// Base of every config asset: a named, engine-owned data object.
/// Authored instances come from assets/config and live for the whole run; working copies are
/// made per use. Subclasses declare their serialized fields with FERN_ASSET (engine/assets/Fields.h)
/// and define the generated functions with FERN_ASSET_IMPL in their .cpp.
class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;
    virtual ~Asset() = default;

    /// The asset's name: the stem of the file it was loaded from, or set by whoever created it.
    std::string name;
    /// True for an asset written inline inside another asset's file rather than in a file of its
    /// own. Deep copies clone embedded assets and share named ones.
    bool embedded = false;

    /// The registered class name written as "type" in the asset file.
    virtual const char* TypeName() const { return "Asset"; }
    /// Writes the serialized fields, base class fields first, in declaration order.
    virtual void WriteFields(FieldWriter& writer) const {}
    /// Overwrites the fields whose members are present; others keep their values.
    virtual void ReadFields(FieldReader& reader) {}
    /// A copy through the field list: embedded assets are cloned, named ones stay shared.
    virtual Ref<Asset> CloneAsset() const { return std::make_shared<Asset>(*this); }
    /// Checks authored values after every reference is resolved; reports through `validation`.
    virtual void Validate(AssetValidation& validation) const {}

    template <class V>
    void VisitFields(V&) {}
    template <class V>
    void VisitFields(V&) const {}
    template <class V>
    static void VisitFieldPairs(V&, Asset&, const Asset&) {}
};

/// Collects the problems that validation finds in one asset.
class AssetValidation {
public:
    virtual ~AssetValidation() = default;
    /// Reports a problem with the field at `fieldPath` ("gates", "attack.range", "levels[2].chest1").
    virtual void Error(const std::string& fieldPath, const std::string& reason) = 0;
};

} // namespace fern::engine
