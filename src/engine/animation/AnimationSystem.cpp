/*
 * Keeps the shared list of enabled animators and steps it once per Animate call. Each animator
 * stores its own index in animatorSlot, -1 when unlisted, so removal needs no search, and every
 * compaction must renumber the slots.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace fern::engine {

namespace {

/// The enabled animators in enabling order. A removal during a walk leaves a hole that is
/// closed after the walk, so the walk never skips or repeats one.
struct AnimatorList {
    std::vector<Animator*> list;
    int holes = 0;
    bool walking = false;
};

AnimatorList& List() {
    static AnimatorList animators;
    return animators;
}

} // namespace

void AnimationSystem::Add(Animator& animator) {
    AnimatorList& a = List();
    if (animator.animatorSlot >= 0) return;
    // Closes holes here too, for when animators come and go without a walk to tidy up. With 70
    // holes, a list of 100 is compacted and one of 200 is not.
    if (!a.walking && a.holes > 64 && a.holes * 2 > static_cast<int>(a.list.size())) {
        std::erase(a.list, nullptr);
        for (std::size_t i = 0; i < a.list.size(); ++i) a.list[i]->animatorSlot = static_cast<int>(i);
        a.holes = 0;
    }
    animator.animatorSlot = static_cast<int>(a.list.size());
    a.list.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    AnimatorList& a = List();
    if (animator.animatorSlot < 0) return;
    // Only blanked, because erasing would shift the later entries and make their stored slots
    // wrong.
    a.list[static_cast<std::size_t>(animator.animatorSlot)] = nullptr;
    animator.animatorSlot = -1;
    ++a.holes;
}

int AnimationSystem::ActiveCount() {
    const AnimatorList& a = List();
    return static_cast<int>(a.list.size()) - a.holes;
}

void AnimationSystem::Animate() {
    AnimatorList& a = List();
    if (a.walking) return;
    a.walking = true;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    const std::size_t count = a.list.size();  // animators enabled meanwhile wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index each time, since an Add during the walk may reallocate the vector.
        if (Animator* animator = a.list[i])
            animator->Update(animator->updateMode == Animator::UpdateMode::UnscaledTime ? unscaled : scaled);
    }
    a.walking = false;
    if (a.holes > 0) {
        std::erase(a.list, nullptr);
        for (std::size_t i = 0; i < a.list.size(); ++i) a.list[i]->animatorSlot = static_cast<int>(i);
        a.holes = 0;
    }
}

} // namespace fern::engine
