#include "worldmap/popups/PromptWindow.h"

#include "battle_ui/ButtonController.h"
#include "metagame/MetagameEvents.h"

namespace fern {

void PromptWindow::Awake() {
    if (view.mainButton) view.mainButton->Init([this] { HandleMainButton(); });
    if (view.maybeLaterButton) view.maybeLaterButton->Init([this] { HandleMaybeLaterButton(); });
}

void PromptWindow::HandleMainButton() {
    if (!IsOpen()) return;
    Close(true);
    if (kind == Kind::GiveUsFeedback)
        MetagameEvents::FeedbackClicked();
    else
        MetagameEvents::RateThisAppClicked();
}

void PromptWindow::HandleMaybeLaterButton() {
    if (IsOpen()) Close(true);
}

} // namespace fern
