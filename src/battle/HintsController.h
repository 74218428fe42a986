#pragma once
// Nudges an idle player on early levels: an arrow on the shot buttons when no shot was fired for
// a while, an arrow on the spell buttons when a spell pickup found no free slot, and the buy
// panel's own arrow on an affordable dino (the panel decides that once it has the config).
#include <functional>

#include "common/events/EventListenerComponents.h"
#include "common/utils/BasicTimer.h"
#include "engine/assets/Asset.h"

namespace fern {

class BuyDinosPanel;
class HintsConfig;

class HintsController : public IngameEventListenerComponent {
public:
    /// The HUD parts the hints point at. The arrows are set through the panels' own operations
    /// (ShotsPanel / SpellsPanel ShowHintArrow), wired when the HUD is built; an unset one is
    /// not shown.
    struct View {
        std::function<void(bool)> showShotsArrow;
        std::function<void(bool)> showSpellsArrow;
        BuyDinosPanel* buyDinosPanel = nullptr;
    };

    struct Model {
        bool hintsEnabled = false;
        int currentLevelNumber = 0;
    };

    View view;
    Model model;
    /// None: no level is a hints level.
    engine::Ref<HintsConfig> hintsConfig;
    /// Game time without a shot; when it finishes the shot arrow shows.
    BasicTimer idleShotTimer;

    /// Stores the model and applies it: enabled on a hints level starts the idle wait and gives
    /// the buy panel the config; disabled hides the arrows and takes the config away.
    void UpdateModel(const Model& newModel);
    /// Level start: hints enabled on this running level number.
    void Init(int currentLevelNumber) { UpdateModel({true, currentLevelNumber}); }
    /// The ingame tutorial enables hints when it finishes.
    void EnableHints(bool enabled);
    /// A spell pickup found no free slot: point at the spell buttons (on a hints level, enabled
    /// or not).
    void SpellPickupFailed();
    /// True when the current level number lies in the config's range.
    bool IsBasicHintsLevel() const;

    void Update() override;
    void HandleEvent(IngameEvent& ingameEvent) override;

private:
    void ShowShotsArrow(bool isShown);
    void ShowSpellsArrow(bool isShown);
};

} // namespace fern
