#pragma once
// The rewarded ad as the player sees it: the game's own house ad shown full screen, over
// everything of its scene, for as long as the ads service plays a view. A countdown says when
// the reward is earned; the close button ends the view at once and forfeits the reward, and the
// screen says so. When an ad is asked for and none is ready, it says that too. The reward
// itself is granted by whoever asked for the ad, through the service's completion callback.
//
//   RewardedAdScreen::Create(scene, &services.ads);   // once per scene that offers ads
//
// Pressable objects (for the bots): "Rewarded Ad/Ad Close Button".
#include <string>

#include "engine/core/Component.h"

namespace fern::engine {
class Button;
class GameObject;
class Scene;
class Text;
} // namespace fern::engine

namespace fern {

class AdsService;

class RewardedAdScreen : public engine::Component {
public:
    /// Above every window and HUD of a scene.
    static constexpr int kSortOrder = 90;
    /// How long a note ("no reward", "no ad ready", "reward earned") stays up.
    static constexpr float kNoteSeconds = 2.5f;

    struct View {
        engine::GameObject* adPanel = nullptr;
        engine::Text* countdownText = nullptr;
        engine::Text* pitchText = nullptr;
        engine::Button* closeButton = nullptr;
        engine::GameObject* notePanel = nullptr;
        engine::Text* noteText = nullptr;
    };

    AdsService* adsService = nullptr;
    View view;

    /// Builds the screen (hidden) in `scene` and watches `ads`.
    static RewardedAdScreen& Create(engine::Scene& scene, AdsService* ads);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The close button: ends a view still running (no reward), or just hides a finished one.
    void HandleCloseButton();
    /// Shows `text` in the note strip for kNoteSeconds (unscaled).
    void ShowNote(const std::string& text);
    bool IsAdShown() const;

private:
    void Subscribe(bool subscribe);
    bool wasShowing = false;
    bool wasClosedEarly = false;
    int pitchIndex = 0;
    float noteRemaining = 0.f;
};

} // namespace fern
