#pragma once
#include <vector>

namespace fern::engine {

class Component;

/// The engine's record of the components that are active and enabled, in the order they became
/// so; it drives Start, Update and LateUpdate (steps 3 and 6 of the frame order).
///
/// Walking allocates nothing. A component disabled during a walk leaves a hole that is skipped;
/// one enabled during a walk is appended after the part being walked, so it first runs in the
/// next frame.
///
/// Most components (sprites, colliders, layout parts) do nothing in Update or LateUpdate, so
/// those two walks go through lists holding only the components whose class overrides the
/// callback (Component::runsUpdate / runsLateUpdate), each in activation order. There is no list
/// of all of them: nothing walks it, and keeping it closed cost a write into every component
/// behind the first hole in every frame that removed one.
///
/// Holes are closed once they make up a good part of a list (Compact at the end of the frame):
/// closing renumbers every component behind the first hole, which in a battle (shots and
/// effects come and go every frame) read thousands of components from memory each frame. A
/// walk skips the holes left meanwhile, so the calls and their order are the same either way.
///
/// Start goes through a list of its own too, of the components enabled and not yet started, in
/// the order they were added (the order of the full list): a battle adds shots and effects in
/// most frames, and finding the few new ones by a walk of every component read each of them
/// from memory once a frame.
class ComponentRegistry {
public:
    /// Called when a component becomes active and enabled.
    void Add(Component& component);
    /// Called when it stops being active and enabled.
    void Remove(Component& component);

    /// Start for every listed component that has not started yet.
    void RunStart();
    /// Update for every started component.
    void RunUpdate();
    /// LateUpdate for every started component.
    void RunLateUpdate();
    /// Closes the holes left by removals when they are many (a no-op during a walk).
    void Compact();

    /// Components currently active and enabled.
    int Count() const { return count; }

private:
    template <class F>
    void Walk(std::vector<Component*>& walked, F&& call);

    void Close();

    std::vector<Component*> updateList;
    std::vector<Component*> lateUpdateList;
    std::vector<Component*> startList;  // added and not yet started; may hold holes
    int count = 0;
    int holes = 0;  // in updateList and lateUpdateList together
    int walking = 0;
};

} // namespace fern::engine
