#pragma once
#include "engine/core/Signal.h"

namespace fern::engine {

/// The progress of a scene load or unload that the engine carries out at the end of frames.
///
/// A load goes from progress 0 to 0.9 when the scene has been built, and to 1 (isDone) when it
/// is activated. While allowSceneActivation is false it waits at 0.9, built but dormant, and the
/// scene operations requested after it wait too; setting it true activates the scene at the end
/// of the frame. An unload goes from 0 to 1.
class AsyncOperation {
public:
    /// Whether a built scene may activate; set false to hold it back, true to release it.
    bool allowSceneActivation = true;

    float progress() const { return currentProgress; }
    bool isDone() const { return done; }

    /// Invoked once, when the operation completes (handlers added later are not called).
    Signal<AsyncOperation&> completed;

private:
    friend class SceneManager;
    float currentProgress = 0.0f;
    bool done = false;
};

} // namespace fern::engine
