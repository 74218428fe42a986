// The unit's status effect operations: which effect each trigger starts, with which fades and
// duration, and how a new trigger combines with an effect that already runs. The effects' own
// timing, speed factors and tints live in battle/effects.
#include <algorithm>
#include <limits>
#include <memory>

#include "battle/UnitController.h"
#include "battle/effects/RageEffect.h"
#include "battle/effects/SpeedEffects.h"
#include "battle/effects/TintEffects.h"
#include "config/SpellConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fern {

namespace {

constexpr float kStaggerDuration = 0.5f;
constexpr float kHealFxDuration = 1.5f;
constexpr float kDeathFadeDuration = 1.f;

/// The first running (not stopped) effect of type T, or nullptr.
template <class T>
T* FindRunning(const std::vector<std::shared_ptr<UnitStatusEffect>>& effects) {
    for (const auto& effect : effects)
        if (auto* found = dynamic_cast<T*>(effect.get()); found && !found->HasStopped()) return found;
    return nullptr;
}

} // namespace

void UnitController::Stagger() {
    // A frozen unit stands still; a hit does not shake it out of the freeze.
    if (FindRunning<SlowDownEffect>(statusEffects)) return;
    SetAnimationTrigger("Stagger");
    if (auto* running = FindRunning<StaggerEffect>(statusEffects)) {
        running->RefreshDuration(kStaggerDuration);
        return;
    }
    auto stagger = std::make_shared<StaggerEffect>(*this, IntensityUnitStatusEffect::Config{0.25f, 0.1f, 1.f, {}});
    stagger->Start(kStaggerDuration);
    statusEffects.push_back(std::move(stagger));
}

void UnitController::Freeze(float duration) {
    bool wasRunning = false;
    for (const auto& effect : statusEffects) {
        if (effect->HasStopped()) continue;
        if (dynamic_cast<SlowDownEffect*>(effect.get()) || dynamic_cast<FreezeTintEffect*>(effect.get())) {
            effect->RefreshDuration(duration);
            wasRunning = true;
        }
    }
    if (wasRunning) return;
    const IntensityUnitStatusEffect::Config config{0.35f, 1.f, 1.f, {}};
    auto slowDown = std::make_shared<SlowDownEffect>(*this, config);
    auto tint = std::make_shared<FreezeTintEffect>(*this, config);
    slowDown->Start(duration);
    tint->Start(duration);
    statusEffects.push_back(std::move(slowDown));
    statusEffects.push_back(std::move(tint));
}

void UnitController::Flee() {
    engine::Log::Info("Triggered flee for unit " + name());
    SetAnimationTrigger("Flee");
    // A fleeing unit runs until it dies; every fear adds another speed-up.
    auto speedUp = std::make_shared<SpeedUpEffect>(*this, IntensityUnitStatusEffect::Config{0.1f, 0.1f, 1.f, {}});
    speedUp->Start(std::numeric_limits<float>::max());
    statusEffects.push_back(std::move(speedUp));
}

void UnitController::HealFx(float maxIntensity) {
    if (auto* running = FindRunning<HealTintEffect>(statusEffects)) {
        running->RefreshDuration(kHealFxDuration);
        return;
    }
    auto heal =
        std::make_shared<HealTintEffect>(*this, IntensityUnitStatusEffect::Config{1.2f, 0.3f, maxIntensity, {}});
    heal->Start(kHealFxDuration);
    statusEffects.push_back(std::move(heal));
}

void UnitController::RageFx(const RageSpellConfig& spell) {
    if (auto* running = FindRageEffect()) {
        running->RefreshDuration(spell.duration);
        return;
    }
    auto rage = std::make_shared<RageEffect>(*this, IntensityUnitStatusEffect::Config{0.3f, 0.3f, 1.f, {}}, spell);
    rage->Start(spell.duration);
    statusEffects.push_back(std::move(rage));
}

RageEffect* UnitController::FindRageEffect() const { return FindRunning<RageEffect>(statusEffects); }

void UnitController::DeathFadeOut() {
    if (animation) animation->SetEnabled(false);
    // An inactive unit does not advance its effects, so the fade would never finish.
    if (!IsActiveAndEnabled()) {
        DisableUnit();
        return;
    }
    IntensityUnitStatusEffect::Config config{1.f, 0.f, 1.f, [this] { DisableUnit(); }};
    auto fade = std::make_shared<FadeOutTintEffect>(*this, std::move(config));
    fade->Start(kDeathFadeDuration);
    statusEffects.push_back(std::move(fade));
}

void UnitController::UpdateStatusEffects(float dt) {
    // Over a snapshot: an effect's end may disable the unit, which clears the list.
    const std::vector<std::shared_ptr<UnitStatusEffect>> running = statusEffects;
    for (const auto& effect : running)
        if (!effect->HasStopped()) effect->Update(dt);
    std::erase_if(statusEffects, [](const auto& effect) { return effect->HasStopped(); });
}

void UnitController::StopSpeedEffects() {
    for (const auto& effect : statusEffects) {
        UnitStatusEffect* e = effect.get();
        if (dynamic_cast<SlowDownEffect*>(e) || dynamic_cast<StaggerEffect*>(e) || dynamic_cast<SpeedUpEffect*>(e))
            e->Stop();
    }
    std::erase_if(statusEffects, [](const auto& effect) { return effect->HasStopped(); });
}

void UnitController::StopAllEffects() {
    StopAttachedEffect();
    const std::vector<std::shared_ptr<UnitStatusEffect>> running = std::move(statusEffects);
    statusEffects.clear();
    for (const auto& effect : running) effect->Stop();
}

} // namespace fern
