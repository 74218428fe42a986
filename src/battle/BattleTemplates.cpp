#include "battle/BattleTemplates.h"

#include <map>
#include <memory>
#include <set>
#include <string>

#include "battle/CageController.h"
#include "battle/CharacterAnimationEvents.h"
#include "battle/EggController.h"
#include "battle/GateController.h"
#include "battle/HeroController.h"
#include "battle/UnitController.h"
#include "battle/behaviours/HealerUnitController.h"
#include "battle/hero/HeroBody.h"
#include "config/DinoUnitConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/UnitConfig.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"

namespace fern {

namespace {

/// Templates live for the whole run: pools key their instances by the template's address.
std::map<std::string, std::unique_ptr<engine::Template>>& Registered() {
    static std::map<std::string, std::unique_ptr<engine::Template>> templates;
    return templates;
}

engine::TemplateLibrary*& Library() {
    static engine::TemplateLibrary* library = nullptr;
    return library;
}

/// A unit whose template does not resolve plays with its kind's default body; say so once.
void WarnFallback(const UnitConfig& config) {
    static std::set<std::string> warned;
    if (config.template_.IsEmpty() || !warned.insert(config.template_.path).second) return;
    engine::Log::Warning("template " + config.template_.path + " of " + config.name +
                         " is not available; the unit plays with the default body");
}

/// The body every code-built unit has: a trigger box of 100 x 100 standing on the object's
/// position, and the relay of clip events.
void AddUnitBody(engine::GameObject& root) {
    auto& box = root.AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    box.size = {100.f, 100.f};
    box.offset = {0.f, 50.f};
    root.AddComponent<CharacterAnimationEvents>();
}

/// The state machine of the code-built walking unit: idle, walk, wait, attack with wind-up,
/// special attack, cooldown, stagger, flee and die, run by the unit behaviours.
constexpr const char* kDefaultWalkerAnimator = "units/walker.json";
/// The healer's: walk, wait behind the front, cast.
constexpr const char* kDefaultHealerAnimator = "units/healer.json";

/// Gives the body the default walker state machine. The unit component looks for its animator
/// when it is created, so this comes before the unit component. Without the file (a broken
/// install) the unit still plays, without animation, and the library has reported why.
void AddWalkerAnimator(engine::GameObject& root, const char* path) {
    auto controller = engine::AnimatorControllerLibrary::Shared().Load(path);
    if (!controller) return;
    root.AddComponent<engine::Animator>().SetController(std::move(controller));
}

template <class Unit>
std::unique_ptr<engine::Template> MakeDefault(std::string name, const char* animatorPath = nullptr) {
    auto recipe = std::make_unique<engine::Template>();
    recipe->name = std::move(name);
    recipe->build = [animatorPath](engine::GameObject& root) {
        AddUnitBody(root);
        if (animatorPath) AddWalkerAnimator(root, animatorPath);
        root.AddComponent<Unit>();
    };
    return recipe;
}

} // namespace

void BattleTemplates::Register(const engine::TemplateRef& ref, engine::Template recipe) {
    Registered()[ref.path] = std::make_unique<engine::Template>(std::move(recipe));
}

void BattleTemplates::ClearRegistered() { Registered().clear(); }

const engine::Template* BattleTemplates::Resolve(const engine::TemplateRef& ref) {
    if (ref.IsEmpty()) return nullptr;
    auto& registered = Registered();
    if (auto it = registered.find(ref.path); it != registered.end()) return it->second.get();
    if (engine::TemplateLibrary* library = Library()) return library->TryGet(ref.path);
    return nullptr;
}

void BattleTemplates::UseLibrary(engine::TemplateLibrary* library) { Library() = library; }

const engine::Template& BattleTemplates::ForUnit(const UnitConfig& config) {
    if (const engine::Template* recipe = Resolve(config.template_)) return *recipe;
    WarnFallback(config);
    return DefaultUnitTemplate(config);
}

const engine::Template& BattleTemplates::ForCage(const UnitConfig& config) {
    if (const engine::Template* recipe = Resolve(config.template_)) return *recipe;
    WarnFallback(config);
    static const std::unique_ptr<engine::Template> cage = [] {
        auto recipe = std::make_unique<engine::Template>();
        recipe->name = "Default Cage";
        recipe->build = [](engine::GameObject& root) {
            AddUnitBody(root);
            auto& controller = root.AddComponent<CageController>();
            for (int i = 0; i < 3; ++i) {
                engine::GameObject& locator =
                    root.scene().CreateGameObject("Dino Locator " + std::to_string(i + 1), &root.transform());
                locator.transform().SetLocalPosition({-60.f + 60.f * static_cast<float>(i), 0.f, 0.f});
                controller.dinoLocators.push_back(&locator.transform());
            }
        };
        return recipe;
    }();
    return *cage;
}

const engine::Template& BattleTemplates::DefaultUnitTemplate(const UnitConfig& config) {
    static const std::unique_ptr<engine::Template> unit = MakeDefault<UnitController>("Default Unit", kDefaultWalkerAnimator);
    static const std::unique_ptr<engine::Template> healer =
        MakeDefault<HealerUnitController>("Default Healer", kDefaultHealerAnimator);
    static const std::unique_ptr<engine::Template> gate = MakeDefault<GateController>("Default Gate");
    // The hero's parts come before its animator, which binds them when it is created.
    static const std::unique_ptr<engine::Template> hero = [] {
        auto recipe = std::make_unique<engine::Template>();
        recipe->name = "Default Hero";
        recipe->build = [](engine::GameObject& root) {
            AddUnitBody(root);
            HeroBody::BuildParts(root);
            AddWalkerAnimator(root, HeroBody::kAnimatorPath);
            root.AddComponent<HeroController>();
        };
        return recipe;
    }();
    if (dynamic_cast<const BuildingConfig*>(&config)) return *gate;
    if (dynamic_cast<const HeroUnitConfig*>(&config)) return *hero;
    if (dynamic_cast<const NeanderHealerUnitConfig*>(&config) || dynamic_cast<const DinoHealerUnitConfig*>(&config))
        return *healer;
    return *unit;
}

engine::GameObject* BattleTemplates::Instantiate(engine::Scene& scene, const engine::TemplateRef& ref,
                                                 engine::Vector3 position, engine::Transform* parent) {
    const engine::Template* recipe = Resolve(ref);
    if (!recipe) return nullptr;
    engine::GameObject& created = scene.Instantiate(*recipe, parent);
    created.transform().SetPosition(position);
    return &created;
}

} // namespace fern
