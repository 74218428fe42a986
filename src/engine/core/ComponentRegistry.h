#pragma once
#include <vector>

namespace fern::engine {

class Component;

/// The engine's list of components that are active and enabled, in the order they became so;
/// it drives Start, Update and LateUpdate (steps 3 and 6 of the frame order).
///
/// Walking the list allocates nothing. A component disabled during a walk leaves a hole that is
/// skipped and closed at the end of the frame; one enabled during a walk is appended after the
/// part being walked, so it first runs in the next frame.
///
/// Most components (sprites, colliders, layout parts) do nothing in Update or LateUpdate, so
/// those two walks go through lists of their own holding only the components whose class
/// overrides the callback (Component::runsUpdate / runsLateUpdate). Each is kept in the same
/// order as the full list (all three are appended and emptied together), so the calls come in
/// the same order as a walk of the full list would make them.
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
    /// Closes the holes left by removals (a no-op during a walk).
    void Compact();

    /// Components currently active and enabled.
    int Count() const { return static_cast<int>(list.size()) - holes; }

private:
    template <class F>
    void Walk(std::vector<Component*>& walked, F&& call);

    std::vector<Component*> list;
    std::vector<Component*> updateList;
    std::vector<Component*> lateUpdateList;
    std::vector<Component*> startList;  // added and not yet started; may hold holes
    int holes = 0;  // in `list`; the other two never have more
    int walking = 0;
};

} // namespace fern::engine
