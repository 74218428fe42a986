#pragma once
// Object templates: JSON object trees in assets/templates/**.json, turned into engine::Template
// recipes and instantiated with Scene::Instantiate.
//
//   {
//     "name": "Snappy", "tag": "Dino", "position": [0, 0], "scale": [1, 1],
//     "components": [
//       {"type": "Rigidbody2D", "bodyType": "Kinematic"},
//       {"type": "BoxCollider2D", "isTrigger": true, "size": [120, 90], "offset": [0, 45]},
//       {"type": "Animator", "controller": "animator:units/snappy.json"},
//       {"type": "UnitController", "unitConfig": "@Snappy", "shadow": "#Shadow:SpriteRenderer"}
//     ],
//     "children": [
//       {"name": "Shadow", "components": [{"type": "SpriteRenderer", "sprite": "sprite:fx/shadow.svg"}]},
//       {"name": "Dust", "template": "effects/dust.json", "position": [-20, 0], "active": false}
//     ]
//   }
//
// An object node has "name", "tag", "active", "position" ([x, y] or [x, y, z], local),
// "rotation" (degrees), "scale" ([x, y] or [x, y, z]), "components" and "children", all
// optional. "template" makes the node an instance of another template (its root), to which the
// node's other members then apply: a name, a place, more components, more children; a file's
// root may do this too (a variant of another template). A component is {"type": registered
// class, "enabled": optional bool, ...its serialized fields}; fields may hold "@Config Name"
// (through the AssetDatabase), "sprite:..."/"template:..."/"animator:..." resources, and
// references to parts of the same template ("#Body/Head", "#Body:SpriteRenderer", "#" for the
// root), which are filled in after the whole tree is built, before any Awake.
//
// Every template is checked completely when first loaded: file, field and reason, as the
// AssetDatabase reports them ("assets/templates/units/snappy.json: components[1].size: expected
// [x, y]"); a template with problems cannot be instantiated.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Template.h"

namespace fern::engine {

class AnimatorControllerLibrary;

/// Loads, checks and caches templates by path ("units/dinos/snappy.json"). The recipes it
/// returns stay valid (and keep their address, so pools can key on them) as long as the
/// library lives. Main thread only.
class TemplateLibrary {
public:
    using Problem = AssetDatabase::Problem;

    struct Settings {
        /// The templates folder; empty: AssetDatabase::DefaultAssetsRoot() / "templates".
        std::filesystem::path root;
        /// Replaces the folder in problems.
        std::string displayPrefix = "assets/templates";
        /// Resolves "@Name" references; without one they are problems.
        const AssetDatabase* database = nullptr;
        /// Loads "animator:" references; null: AnimatorControllerLibrary::Shared().
        AnimatorControllerLibrary* animators = nullptr;
        /// Checks other resource references ("sprite:", "audio:", "clip:"): returns the reason
        /// when `path` is unusable, else an empty string. Unchecked when not set.
        std::function<std::string(ResourceKind kind, const std::string& path)> checkResource;
    };

    /// The game's templates, with no asset database.
    TemplateLibrary();
    explicit TemplateLibrary(Settings settings);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    /// The template at `path`, loaded and checked on first use. Throws GameError naming the
    /// file and its problems when it cannot be used.
    const Template& Get(std::string_view path);
    const Template& Get(const TemplateRef& ref) { return Get(ref.path); }
    /// Like Get, but null when the template cannot be used (its problems are in Problems()).
    const Template* TryGet(std::string_view path);
    /// Reads a template from text and caches it under `path` (for tests and tools); an already
    /// cached path is returned as it is. Null on problems.
    const Template* AddFromText(std::string_view path, std::string_view text);

    /// Loads and checks every template under the root. True without problems.
    bool LoadAll();

    /// Every problem found so far, in the order found (including those of animator files the
    /// templates name).
    const std::vector<Problem>& Problems() const;
    bool HasProblems() const { return !Problems().empty(); }
    /// How the template at `path` is shown in messages.
    std::string DisplayPath(std::string_view path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace fern::engine
