#pragma once
#include <vector>

#include "common/events/EventListenerComponents.h"
#include "engine/assets/Asset.h"
#include "save/CheatsSaveData.h"

namespace fern {

class ShotButton;
class ShotConfig;

/// The row of shot buttons. A battle begins with every shot reloading (on
/// InitializeInventoryEvent).
class ShotsPanel : public IngameEventListenerComponent {
public:
    struct View {
        std::vector<ShotButton*> shotButtons;
    };
    struct Model {
        CheatsSaveData cheats;
        std::vector<engine::Ref<ShotConfig>> shots;
    };

    View view;
    Model model;

    /// Fills the buttons in order with the level's shots and hides the surplus.
    void UpdateModel(const CheatsSaveData& cheats, const std::vector<engine::Ref<ShotConfig>>& shots);
    /// The first shot button's arrow (hints).
    void ShowHintArrow(bool isShown);
    /// Showing: the arrow of `shot`'s button; hiding: every arrow.
    void ShowTutorialArrow(bool isShown, const engine::Ref<ShotConfig>& shot);
    /// The button holding `shot`, or nullptr.
    ShotButton* FindShotButton(const engine::Ref<ShotConfig>& shot) const;

    void Start() override;
    void HandleEvent(IngameEvent& ingameEvent) override;

private:
    void SetArrow(ShotButton& button, bool isShown);
};

} // namespace fern
