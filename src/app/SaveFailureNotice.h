#pragma once

namespace fern::engine {
class RenderSystem;
class Renderer;
} // namespace fern::engine

namespace fern {

class PlayerSaveData;

/// Tells the player in the window, on top of everything, while their progress cannot be saved
/// (a read-only or full disk, a save file that could not be read at start): a bar across the top
/// with the save status's notice. It goes away by itself once a save succeeds again.
class SaveFailureNotice {
public:
    /// Above the UI and the loading screen.
    static constexpr int kOverlayOrder = 1000;

    /// Both must outlive the notice.
    SaveFailureNotice(engine::RenderSystem& render, const PlayerSaveData& save);
    ~SaveFailureNotice();
    SaveFailureNotice(const SaveFailureNotice&) = delete;
    SaveFailureNotice& operator=(const SaveFailureNotice&) = delete;

private:
    void Draw(engine::Renderer& renderer) const;

    engine::RenderSystem& render;
    const PlayerSaveData& save;
    int overlayId;
};

} // namespace fern
