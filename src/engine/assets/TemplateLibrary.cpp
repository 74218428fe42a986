#include "engine/assets/JsonFiles.h"
#include "engine/assets/TemplateLibrary.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace fern::engine {

namespace {

using Entry = ComponentTypeRegistry::Entry;

std::string Join(const std::string& path, std::string_view member) { return fields::JoinPath(path, member); }
std::string Index(const std::string& path, std::size_t i) { return fields::IndexPath(path, i); }

// Gives the default template name: "effects/dust.json" becomes "dust".
std::string StemOf(std::string_view path) {
    std::string stem = std::filesystem::path(std::string(path)).stem().string();
    return stem;
}

std::string ParseErrorDetail(std::string_view text) { return JsonParseErrorDetail(text); }

struct ComponentSpec {
    const Entry* type = nullptr;
    Json json;
    std::optional<bool> enabled;
    std::string path;  // "children[0].components[1]"
};

struct Loaded;

// One parsed object of a template. An unset optional means the file did not mention the member, so
// building leaves in place whatever the nested template or the new object already has.
struct Node {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<bool> active;
    std::optional<Vector3> position;
    std::optional<float> rotation;
    std::optional<Vector3> scale;
    // Points at an entry owned by the library's cache; null when the node names no template or the
    // nested one failed to load.
    const Loaded* nested = nullptr;
    std::vector<ComponentSpec> components;
    std::vector<Node> children;
};

/// The tree a template builds, as far as references need it: names and component classes.
struct ModelNode {
    std::string name;
    std::vector<const Entry*> types;
    std::vector<ModelNode> children;
};

// Cache entry for one template path. `loading` is true while its text is being read and marks a
// cycle when met again; `ok` is set at the end of Obtain, once the problem count is final.
struct Loaded {
    std::string path;
    std::string displayPath;
    bool loading = false;
    bool ok = false;
    int problemCount = 0;
    Node root;
    ModelNode model;
    Template recipe;
};

} // namespace

// Holds the state behind TemplateLibrary. Entries sit behind unique_ptr and are not erased, so the
// references and pointers handed out stay valid while the map grows.
struct TemplateLibrary::Impl {
    Settings settings;
    std::map<std::string, std::unique_ptr<Loaded>, std::less<>> cache;
    std::vector<Problem> problems;
    std::map<std::string, std::unique_ptr<Component>, std::less<>> standIns;
    // Paths of animators whose own problems were already copied into `problems`, so that several
    // templates using one broken animator list its details once.
    std::set<std::string, std::less<>> copiedAnimatorProblems;

    AnimatorControllerLibrary& Animators() {
        return settings.animators ? *settings.animators : AnimatorControllerLibrary::Shared();
    }

    std::string DisplayPath(std::string_view path) const { return settings.displayPrefix + "/" + std::string(path); }

    // Records a problem and counts it against the entry. The count decides `ok`, so anything that
    // should make a template unusable has to go through here; pushing straight to `problems` only
    // adds text to the list.
    void Report(Loaded& entry, const std::string& field, const std::string& reason) {
        problems.push_back({entry.displayPath, field, reason});
        ++entry.problemCount;
    }

    // Returns the detached component used for checking fields of this type, created on first use
    // and shared by later checks. It belongs to no game object, and values read by one check are
    // still there for the next.
    Component& StandIn(const Entry& type) {
        auto it = standIns.find(type.name);
        if (it == standIns.end()) it = standIns.emplace(type.name, type.createDetached()).first;
        return *it->second;
    }

    // ---- loading ----

    Loaded& Obtain(std::string_view path, const std::string* text = nullptr) {
        // The path is looked up exactly as spelled, and a failed or half-loaded entry is returned
        // too. Callers therefore have to test `loading` or `ok`, and a text passed for a path
        // already known is not read.
        if (auto it = cache.find(path); it != cache.end()) return *it->second;
        auto owned = std::make_unique<Loaded>();
        Loaded& entry = *owned;
        entry.path = std::string(path);
        entry.displayPath = DisplayPath(path);
        // The entry goes into the cache before parsing, so a template that reaches itself through
        // nesting finds it here with `loading` set instead of recursing without end.
        cache.emplace(entry.path, std::move(owned));
        entry.recipe.name = StemOf(path);
        // The recipe captures the Impl and this entry by address, which works because the entry's
        // heap object does not move. Calling it after the library is destroyed would use dangling
        // pointers.
        entry.recipe.build = [this, &entry](GameObject& root) { Build(entry, root); };

        entry.loading = true;
        std::string fileText;
        if (text) {
            // With text given, no file is opened; the path then serves as cache key, label and
            // source of the default name.
            Parse(entry, *text);
        } else if (!IsContainedAssetPath(path)) {
            Report(entry, "", "the path must stay inside " + settings.displayPrefix);
        } else {
            std::ifstream in(settings.root / std::filesystem::path(entry.path), std::ios::binary);
            if (!in) {
                Report(entry, "", "not found");
            } else {
                std::ostringstream buffer;
                buffer << in.rdbuf();
                Parse(entry, buffer.str());
            }
        }
        entry.loading = false;
        entry.ok = entry.problemCount == 0;
        return entry;
    }

    // Runs in stages, each relying on the one before: syntax, node tree, name, model, then field
    // checks. Problems are reported to the entry rather than returned.
    void Parse(Loaded& entry, std::string_view text) {
        // The last two arguments mean no callback and no exceptions, so bad input gives a
        // discarded value. Only then does ParseErrorDetail parse the text a second time to learn
        // the position.
        Json json = Json::parse(text.begin(), text.end(), nullptr, false);
        if (json.is_discarded()) {
            Report(entry, "", "invalid JSON" + ParseErrorDetail(text));
            return;
        }
        if (!json.is_object()) {
            Report(entry, "", "expected a JSON object");
            return;
        }
        ParseNode(entry, json, "", entry.root);
        // The model and the field checks need a complete tree. A nested template that failed would
        // be missing from it and cause misleading "no part" problems, so checking stops here.
        if (entry.problemCount > 0) return;
        if (entry.root.name)
            entry.recipe.name = *entry.root.name;
        else if (entry.root.nested)
            entry.recipe.name = entry.root.nested->recipe.name;
        // The recipe name has to be final by now: it names the model's root, and templates nesting
        // this one use it as the name of an unnamed child.
        entry.model = Model(entry.root, entry.recipe.name);
        CheckFields(entry, entry.root);
    }

    // Accepts two or three numbers and fills a missing z from `defaultZ`. For [2, 3], a position
    // passes 0 and becomes (2, 3, 0), while a scale passes 1 and becomes (2, 3, 1), so depth is
    // not flattened.
    std::optional<Vector3> ReadVector(Loaded& entry, const Json& json, const std::string& at, float defaultZ) {
        if (!json.is_array() || json.size() < 2 || json.size() > 3) {
            Report(entry, at, "expected [x, y] or [x, y, z]");
            return std::nullopt;
        }
        float parts[3] = {0.f, 0.f, defaultZ};
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!json[i].is_number()) {
                Report(entry, Index(at, i), "expected a number");
                return std::nullopt;
            }
            parts[i] = static_cast<float>(json[i].get<double>());
        }
        return Vector3(parts[0], parts[1], parts[2]);
    }

    // Fills `node` from a JSON object, recursing into children. A bad member is reported and
    // skipped rather than ending the parse, so one load can list several problems. `path` is the
    // place of the object in the file, such as "children[0]", and prefixes the reported fields.
    void ParseNode(Loaded& entry, const Json& json, const std::string& path, Node& node) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = *it;
            std::string at = Join(path, key);
            if (key == "name" || key == "tag") {
                if (!value.is_string()) {
                    Report(entry, at, "expected a string");
                    continue;
                }
                (key == "name" ? node.name : node.tag) = value.get<std::string>();
            } else if (key == "active") {
                if (!value.is_boolean())
                    Report(entry, at, "expected true or false");
                else
                    node.active = value.get<bool>();
            } else if (key == "position") {
                node.position = ReadVector(entry, value, at, 0.f);
            } else if (key == "scale") {
                node.scale = ReadVector(entry, value, at, 1.f);
            } else if (key == "rotation") {
                if (!value.is_number())
                    Report(entry, at, "expected a number (degrees)");
                else
                    node.rotation = static_cast<float>(value.get<double>());
            } else if (key == "template") {
                ParseNested(entry, value, at, node);
            } else if (key == "components") {
                if (!value.is_array()) {
                    Report(entry, at, "expected a list");
                    continue;
                }
                for (std::size_t i = 0; i < value.size(); ++i) ParseComponent(entry, value[i], Index(at, i), node);
            } else if (key == "children") {
                if (!value.is_array()) {
                    Report(entry, at, "expected a list");
                    continue;
                }
                // The vector is sized before the loop because the recursion holds a reference to
                // an element; growing it meanwhile could move the elements. A child that is not an
                // object leaves an empty node, which does no harm as its problem stops the load.
                node.children.resize(value.size());
                for (std::size_t i = 0; i < value.size(); ++i) {
                    if (!value[i].is_object()) {
                        Report(entry, Index(at, i), "expected an object");
                        continue;
                    }
                    ParseNode(entry, value[i], Index(at, i), node.children[i]);
                }
            } else {
                Report(entry, at, "unknown field");
            }
        }
    }

    void ParseNested(Loaded& entry, const Json& value, const std::string& at, Node& node) {
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            Report(entry, at, "expected the path of a template (\"effects/dust.json\")");
            return;
        }
        const std::string& nestedPath = value.get_ref<const std::string&>();
        if (!IsContainedAssetPath(nestedPath)) {
            Report(entry, at, "the path must stay inside " + settings.displayPrefix);
            return;
        }
        // Loads the nested template in full before this one continues. If a.json nests b.json and
        // b.json nests a.json, loading a finds it still `loading` inside b: b reports that a
        // contains itself, and a in turn reports that b has problems.
        Loaded& nested = Obtain(nestedPath);
        if (nested.loading)
            Report(entry, at, "template '" + nestedPath + "' contains itself");
        else if (!nested.ok)
            Report(entry, at, "template '" + nestedPath + "' has problems (see " + nested.displayPath + ")");
        else
            node.nested = &nested;
    }

    // Adds a component to the node only if its type is registered and can be created and its
    // "enabled" is a boolean. Other fields are left for CheckFields, as references in them need
    // the finished model.
    void ParseComponent(Loaded& entry, const Json& json, const std::string& at, Node& node) {
        if (!json.is_object()) {
            Report(entry, at, "expected an object with a \"type\"");
            return;
        }
        auto type = json.find("type");
        if (type == json.end() || !type->is_string()) {
            Report(entry, Join(at, "type"), "a component needs a \"type\"");
            return;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const Entry* registered = ComponentTypeRegistry::Instance().Find(typeName);
        if (!registered) {
            Report(entry, Join(at, "type"), "unknown component type '" + typeName + "'");
            return;
        }
        if (registered->isAbstract()) {
            Report(entry, Join(at, "type"), "'" + typeName + "' is abstract and cannot be created");
            return;
        }
        ComponentSpec declared;
        declared.type = registered;
        declared.path = at;
        if (auto enabled = json.find("enabled"); enabled != json.end()) {
            if (!enabled->is_boolean()) {
                Report(entry, Join(at, "enabled"), "expected true or false");
                return;
            }
            declared.enabled = enabled->get<bool>();
        }
        // The whole object is stored, "type" and "enabled" included, which is why CheckFields
        // names these two when it asks for unknown members.
        declared.json = json;
        node.components.push_back(std::move(declared));
    }

    // Mirrors what BuildNode creates: the nested template's names, components and children come
    // first, then the node's own are appended. The two have to stay in step, or references that
    // pass the check would fail during a build, or the other way round.
    static ModelNode Model(const Node& node, const std::string& defaultName) {
        ModelNode m;
        if (node.nested) m = node.nested->model;
        if (node.name)
            m.name = *node.name;
        else if (!node.nested)
            m.name = defaultName;
        for (const auto& declared : node.components) m.types.push_back(declared.type);
        for (const auto& child : node.children) m.children.push_back(Model(child, ChildName(child)));
        return m;
    }

    // Shared by Model and BuildNode, so the names that reference paths are checked against are
    // those the built objects get.
    static std::string ChildName(const Node& child) {
        if (child.name) return *child.name;
        if (child.nested) return child.nested->recipe.name;
        return "GameObject";
    }

    // ---- field reading ----

    /// Resolves "@Name" at once against the database.
    struct Resolver : ReferenceResolver {
        const AssetDatabase* database = nullptr;
        ReadContext* context = nullptr;
        bool checking = false;

        void Request(const std::string& path, const std::string& name, std::function<bool(const Ref<Asset>&)> assign,
                     const char* expectedType) override {
            if (!database) {
                context->Problem(path, "config references need an asset database");
                return;
            }
            Ref<Asset> asset = database->Find(name);
            // `assign` returns false when the asset is not of the type the field wants, which
            // gives the second message.
            if (!asset)
                context->Problem(path, "reference to missing asset '" + name + "'");
            else if (!assign(asset))
                context->Problem(path, "expected a " + std::string(expectedType) + ", but '" + name + "' is a " +
                                           asset->TypeName());
        }

        void Embedded(const std::string& path, const Ref<Asset>& asset) override {
            // Assets embedded in the template are validated while it is checked, not again on each
            // build.
            if (!checking) return;
            // Moves problems of the embedded asset under its place in the template. With prefix
            // "components[0].config", a problem at "cost" is reported at
            // "components[0].config.cost", and one without a field at the prefix itself.
            struct Validation : AssetValidation {
                ReadContext* context;
                const std::string* prefix;
                void Error(const std::string& fieldPath, const std::string& reason) override {
                    context->Problem(fieldPath.empty() ? *prefix : *prefix + "." + fieldPath, reason);
                }
            } validation;
            validation.context = context;
            validation.prefix = &path;
            try {
                asset->Validate(validation);
            } catch (const std::exception& e) {
                // An exception from validation becomes an ordinary problem of the template, so the
                // rest of it is still checked.
                validation.Error("", e.what());
            }
        }
    };

    /// Checking: references are looked up in the model, components stand in for themselves.
    struct CheckContext : ComponentReadContext {
        Impl* impl = nullptr;
        Loaded* entry = nullptr;
        std::vector<Component*> list;

        bool Resolve(const std::string& fieldPath, std::string_view objectPath, std::string_view typeName,
                     ComponentReferenceTarget& target) override {
            const ModelNode* node = &entry->model;
            std::string_view rest = objectPath;
            // Follows the path one name at a time: "body/arm" looks for "body" among the root's
            // children and then "arm" among those of "body". The first child with a matching name
            // wins, and an empty path stays at the root.
            while (!rest.empty()) {
                auto slash = rest.find('/');
                std::string_view part = rest.substr(0, slash);
                rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
                const ModelNode* next = nullptr;
                for (const auto& child : node->children)
                    if (child.name == part) {
                        next = &child;
                        break;
                    }
                if (!next) {
                    fields.Problem(fieldPath, "no part '" + std::string(objectPath) + "' in this template");
                    return false;
                }
                node = next;
            }
            list.clear();
            for (const Entry* type : node->types) list.push_back(&impl->StandIn(*type));
            target.components = list;
            if (!typeName.empty()) {
                const Entry* named = ComponentTypeRegistry::Instance().Find(typeName);
                if (!named) {
                    fields.Problem(fieldPath, "unknown component type '" + std::string(typeName) + "'");
                    return false;
                }
                // Picks the first component that is an instance of the named type. The test after
                // the loop relies on `target.named` being null on entry.
                for (Component* c : list)
                    if (named->isInstance(*c)) {
                        target.named = c;
                        break;
                    }
                if (!target.named) {
                    std::string where = objectPath.empty() ? "the template's root" : "'" + std::string(objectPath) + "'";
                    fields.Problem(fieldPath, where + " has no " + std::string(typeName));
                    return false;
                }
            }
            return true;
        }

        void CheckResource(ResourceKind kind, const std::string& resourcePath, const std::string& fieldPath) override {
            impl->CheckResource(*entry, kind, resourcePath, fieldPath);
        }
    };

    /// Building: references are looked up in the object tree just built.
    struct BuildContext : ComponentReadContext {
        GameObject* root = nullptr;
        std::vector<Component*> list;

        bool Resolve(const std::string& fieldPath, std::string_view objectPath, std::string_view typeName,
                     ComponentReferenceTarget& target) override {
            GameObject* object = root;
            // An empty path means the root of the template being built; for a nested template that
            // is the object it was nested on, not the root of the outer tree.
            if (!objectPath.empty()) {
                Transform* found = root->transform().Find(objectPath);
                object = found ? &found->gameObject() : nullptr;
            }
            if (!object) {
                fields.Problem(fieldPath, "no part '" + std::string(objectPath) + "' in this template");
                return false;
            }
            list.clear();
            object->GetComponents<Component>(list);
            target.object = object;
            target.components = list;
            if (!typeName.empty()) {
                const Entry* named = ComponentTypeRegistry::Instance().Find(typeName);
                for (Component* c : list)
                    if (named && named->isInstance(*c)) {
                        target.named = c;
                        break;
                    }
                if (!target.named) {
                    fields.Problem(fieldPath, "'" + std::string(objectPath) + "' has no " + std::string(typeName));
                    return false;
                }
            }
            return true;
        }
    };

    // Checks a path named by a component field. Unlike nesting, this does not load a template: two
    // that name each other here are no cycle, as neither is built as part of the other.
    void CheckResource(Loaded& entry, ResourceKind kind, const std::string& path, const std::string& fieldPath) {
        if (kind == ResourceKind::Template) {
            if (!IsContainedAssetPath(path)) {
                Report(entry, fieldPath, "the path must stay inside " + settings.displayPrefix);
                return;
            }
            // Only existence: templates may name each other (a unit that spawns its own kind).
            std::error_code error;
            // The cache is asked first because a template added from text may have no file on
            // disk. The error code keeps a failing lookup from throwing; it then counts as not
            // found.
            if (cache.find(path) == cache.end() && !std::filesystem::is_regular_file(settings.root / path, error))
                Report(entry, fieldPath, "template '" + path + "' not found");
        } else if (kind == ResourceKind::Animator) {
            AnimatorControllerLibrary& animators = Animators();
            if (animators.Load(path)) return;
            Report(entry, fieldPath, "animator '" + path + "' cannot be loaded (see " + animators.DisplayPath(path) + ")");
            // The template's own problem was reported above. The animator's details carry their
            // own file and are added without raising this entry's count.
            if (copiedAnimatorProblems.insert(path).second)
                for (auto& p : animators.ProblemsOf(path)) problems.push_back(p);
        } else if (settings.checkResource) {
            std::string reason = settings.checkResource(kind, path);
            if (!reason.empty()) Report(entry, fieldPath, reason);
        }
    }

    void CheckFields(Loaded& entry, const Node& node) {
        for (const auto& declared : node.components) {
            CheckContext context;
            context.impl = this;
            context.entry = &entry;
            context.checking = true;
            Resolver resolver;
            resolver.database = settings.database;
            resolver.context = &context.fields;
            resolver.checking = true;
            context.fields.reportUnknownMembers = true;
            context.fields.resolver = &resolver;
            context.fields.onProblem = [this, &entry](const std::string& field, const std::string& reason) {
                Report(entry, field, reason);
            };
            Component& standIn = StandIn(*declared.type);
            ComponentFieldReader reader(declared.json, context, declared.path);
            declared.type->readFields(standIn, reader);
            reader.ReportUnknownMembers({"type", "enabled"});
        }
        for (const auto& child : node.children) CheckFields(entry, child);
    }

    // ---- building ----

    void BuildNode(const Node& node, GameObject& object, std::vector<std::pair<Component*, const ComponentSpec*>>& created) {
        // The nested template is built first, fields included, so the name, tag, transform and
        // active state set below override its values. Its references are resolved before this node
        // adds any parts.
        if (node.nested) Build(*node.nested, object);
        if (node.name) object.name = *node.name;
        if (node.tag) object.tag = *node.tag;
        Transform& t = object.transform();
        if (node.position) t.SetLocalPosition(*node.position);
        if (node.rotation) t.SetLocalRotation(*node.rotation);
        if (node.scale) t.SetLocalScale(*node.scale);
        for (const auto& declared : node.components) {
            Component& c = declared.type->add(object);
            if (declared.enabled && !*declared.enabled) c.SetEnabled(false);
            created.emplace_back(&c, &declared);
        }
        for (const auto& child : node.children) {
            GameObject& go = object.scene().CreateGameObject(ChildName(child), &object.transform());
            BuildNode(child, go, created);
        }
        if (node.active) object.SetActive(*node.active);
    }

    // Builds a checked template onto an existing object. An entry that is not `ok` is refused
    // before anything is created; a problem found while reading fields is thrown only after the
    // tree exists.
    void Build(const Loaded& entry, GameObject& root) {
        if (!entry.ok) throw GameError("template " + entry.displayPath + " has problems and cannot be built");
        std::vector<std::pair<Component*, const ComponentSpec*>> created;
        BuildNode(entry.root, root, created);

        // Fields last, so that references find every part of the tree.
        BuildContext context;
        context.root = &root;
        Resolver resolver;
        resolver.database = settings.database;
        resolver.context = &context.fields;
        context.fields.resolver = &resolver;
        std::string firstProblem;
        context.fields.onProblem = [&](const std::string& field, const std::string& reason) {
            // Only the first problem is kept for the exception, but reading goes on through the
            // remaining components.
            if (firstProblem.empty()) firstProblem = field + ": " + reason;
        };
        for (auto& [component, declared] : created) {
            ComponentFieldReader reader(declared->json, context, declared->path);
            declared->type->readFields(*component, reader);
            // Animators take their controller from this library's animator files.
            if (auto* animator = dynamic_cast<Animator*>(component);
                animator && !animator->controller.IsEmpty() && !animator->hasController()) {
                if (auto controller = Animators().Load(animator->controller.path))
                    animator->SetController(std::move(controller));
            }
        }
        if (!firstProblem.empty())
            throw GameError("template " + entry.displayPath + " cannot be built: " + firstProblem);
    }
};

// An empty root falls back to the "templates" folder of the default assets root.
TemplateLibrary::TemplateLibrary(Settings settings) : impl(std::make_unique<Impl>()) {
    if (settings.root.empty()) settings.root = AssetDatabase::DefaultAssetsRoot() / "templates";
    impl->settings = std::move(settings);
}

TemplateLibrary::TemplateLibrary() : TemplateLibrary(Settings{}) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
TemplateLibrary::~TemplateLibrary() = default;

const Template& TemplateLibrary::Get(std::string_view path) {
    Loaded& entry = impl->Obtain(path);
    if (!entry.ok) {
        std::string message = "template '" + std::string(path) + "' cannot be used:";
        for (const auto& p : impl->problems)
            if (p.file == entry.displayPath) message.append(" ").append(p.ToString()).append(";");
        message.pop_back();
        throw GameError(message);
    }
    return entry.recipe;
}

const Template* TemplateLibrary::TryGet(std::string_view path) {
    Loaded& entry = impl->Obtain(path);
    return entry.ok ? &entry.recipe : nullptr;
}

// Registers a template from text so that others can nest it by `path`. It has to come before the
// first use of that path, because an entry already cached is returned unchanged. Returns null if
// that entry has problems.
const Template* TemplateLibrary::AddFromText(std::string_view path, std::string_view text) {
    std::string copy(text);
    Loaded& entry = impl->Obtain(path, &copy);
    return entry.ok ? &entry.recipe : nullptr;
}

// Loads what is not cached yet and returns true if this call added no problems. Templates that
// failed earlier do not make it false, as their problems are already in the count taken at the
// start.
bool TemplateLibrary::LoadAll() {
    std::size_t before = impl->problems.size();
    std::error_code error;
    const auto& root = impl->settings.root;
    if (!std::filesystem::is_directory(root, error)) return true;  // no templates at all
    std::vector<std::string> paths = ListJsonFiles(root, error);
    // The listed paths are relative with '/' separators, the same form nested references use, so
    // both meet in one cache entry. After a listing error, the files found up to then are still
    // loaded.
    for (const auto& path : paths) impl->Obtain(path);
    if (error) impl->problems.push_back({impl->settings.displayPrefix, "", "cannot be listed: " + error.message()});
    return impl->problems.size() == before;
}

const std::vector<TemplateLibrary::Problem>& TemplateLibrary::Problems() const { return impl->problems; }

std::string TemplateLibrary::DisplayPath(std::string_view path) const { return impl->DisplayPath(path); }

} // namespace fern::engine
