#include "worldmap/rewardtrack/RewardTrackWindow.h"

#include <algorithm>
#include <cmath>

#include "battle_ui/ButtonController.h"
#include "common/events/MetagameEventService.h"
#include "config/LocalizedString.h"
#include "config/RewardTrackConfig.h"
#include "config/RootConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "worldmap/rewardtrack/RewardTrackItemController.h"
#include "worldmap/rewardtrack/RewardTrackProgressBar.h"

namespace fern {

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

void RewardTrackPath::Show(bool isPast, bool isGoingDown) {
    SetShown(pastUp, isPast && !isGoingDown);
    SetShown(pastDown, isPast && isGoingDown);
    SetShown(futureUp, !isPast && !isGoingDown);
    SetShown(futureDown, !isPast && isGoingDown);
}

bool RewardTrackField::HasUnlockedRewards(int claimedItems) const {
    return segmentState == TrackRewardSegmentState::Past && claimedItems == segmentIndex;
}

bool RewardTrackField::HasUnlockedRewards() const {
    return HasUnlockedRewards(claimedStandardItems) || (isSeasonPassActive && HasUnlockedRewards(claimedPremiumItems));
}

void RewardTrackWindow::Awake() {
    if (!listening) MetagameEventService::Instance().AddListener(*this);
    listening = true;
}

void RewardTrackWindow::OnDestroy() {
    if (listening) MetagameEventService::Instance().RemoveListener(*this);
    listening = false;
}

const RewardTrackSeasonConfig* RewardTrackWindow::Season() const {
    const RootConfig* root = model.rootConfig.get();
    if (!root || !root->rewardTrack || !root->playerSaveData) return nullptr;
    return root->rewardTrack->GetCurrentSeason(root->playerSaveData->rewardTrack);
}

void RewardTrackWindow::UpdateModel(Model newModel) {
    model = std::move(newModel);
    RefreshModel();
}

void RewardTrackWindow::OnOpening() {
    WindowController::OnOpening();
    RefreshModel();
}

void RewardTrackWindow::Hide() { Close(false); }

void RewardTrackWindow::HandleCloseButton() { Close(false); }

void RewardTrackWindow::HandleSeasonPassButton() { MetagameEvents::ShowSeasonPassShopWindow(); }

std::string RewardTrackWindow::SeasonTimerText() const {
    const RootConfig* root = model.rootConfig.get();
    if (!root || !root->playerSaveData || !root->timeService) return "--";
    try {
        const engine::TimeSpan left = RewardTrackSeasonConfig::RemainingSeasonTime(root->playerSaveData->timer, *root->timeService);
        // A clock set past the season's end shows none left, not a negative time; the season
        // changes at the next start of the map.
        const int hoursLeft = static_cast<int>(std::max(0.0, std::floor(left.TotalHours())));
        return Loc::Format("reward-track", "season.ends", {std::to_string(hoursLeft / 24), std::to_string(hoursLeft % 24)});
    } catch (const engine::GameError& error) {
        engine::Log::Error(error.what());
        return "--";
    }
}

void RewardTrackWindow::RefreshModel() {
    const RootConfig* root = model.rootConfig.get();
    const RewardTrackSeasonConfig* season = Season();
    if (!root || !root->playerSaveData) return;
    PlayerSaveData& save = *root->playerSaveData;
    RewardTrackSaveData& track = save.rewardTrack;
    if (view.closeButton) view.closeButton->Init([this] { HandleCloseButton(); });
    const bool passActive = track.IsSeasonPassActive(save.timer);
    if (view.getSeasonPassButton) {
        ButtonController::Model button = view.getSeasonPassButton->model;
        button.onClick = [this] { HandleSeasonPassButton(); };
        button.overrideInteractable = true;
        button.isInteractable = !passActive;
        view.getSeasonPassButton->UpdateModel(std::move(button));
    }
    SetShown(view.claimedSeasonPassTicket, passActive);
    if (view.seasonEndTimerText) view.seasonEndTimerText->text = SeasonTimerText();

    const int segmentCount = season ? static_cast<int>(season->segments.size()) : 0;
    RewardTrackSeasonConfig::CurrentSegment current;
    if (season) current = season->GetCurrentSegment(track.progress);
    if (view.rewardTrackProgressBar) {
        RewardTrackProgressBar::Model bar;
        bar.progress = current.progress;
        bar.progressGoal = current.segment ? current.segment->progressCost : 0;
        bar.nextLevel = current.index + 1;
        view.rewardTrackProgressBar->UpdateModel(bar);
    }

    presentSegment = -1;
    for (std::size_t i = 0; i < view.trackSegments.size(); ++i) {
        RewardTrackField& field = view.trackSegments[i];
        const int index = static_cast<int>(i);
        if (index >= segmentCount) {
            SetShown(field.root, false);
            continue;
        }
        SetShown(field.root, true);
        const TrackRewardSegmentState state = index < current.index    ? TrackRewardSegmentState::Past
                                              : index == current.index ? TrackRewardSegmentState::Present
                                                                       : TrackRewardSegmentState::Future;
        UpdateField(field, index, state, passActive);
        if (state == TrackRewardSegmentState::Present) {
            presentSegment = index;
            if (view.vignette && field.root) view.vignette->anchoredPosition.x = engine::RectTransform::Of(*field.root).anchoredPosition.x;
        }
    }
    if (view.vignette) SetShown(&view.vignette->gameObject(), presentSegment >= 0);
    SetShown(view.completeTrackLabel, presentSegment < 0);

    if (track.unclaimedAutoCollectedItemsFromLastSeason > 0) {
        if (view.autocollectInfoText)
            view.autocollectInfoText->text =
                Loc::Format("reward-track", "autocollect.text", {std::to_string(track.unclaimedAutoCollectedItemsFromLastSeason)});
        SetShown(view.autocollectInfoDialog, true);
        MetagameEvents::ClaimAutoCollectedRewardTrackItems();
    }
}

void RewardTrackWindow::UpdateField(RewardTrackField& field, int index, TrackRewardSegmentState state, bool passActive) {
    const RewardTrackSaveData& track = model.rootConfig->playerSaveData->rewardTrack;
    const RewardTrackSegmentConfig& segment = Season()->segments[static_cast<std::size_t>(index)];
    field.segmentState = state;
    field.segmentIndex = index;
    field.claimedPremiumItems = track.claimedPremiumItems;
    field.claimedStandardItems = track.claimedStandardItems;
    field.isSeasonPassActive = passActive;
    if (field.hasPreviousPath) field.previousPath.Show(state != TrackRewardSegmentState::Future, index % 2 == 0);
    if (field.milestoneNumberText) field.milestoneNumberText->text = std::to_string(index + 1);
    SetShown(field.pastIcon, state == TrackRewardSegmentState::Past);
    SetShown(field.presentIcon, state == TrackRewardSegmentState::Present);
    SetShown(field.presentLevelHighlight, state == TrackRewardSegmentState::Present);
    SetShown(field.futureIcon, state == TrackRewardSegmentState::Future);

    auto itemModel = [&](const engine::Ref<RewardTrackItemConfig>& item, bool isPremium, int claimed) {
        RewardTrackItemController::Model slot;
        slot.isPremiumItem = isPremium;
        slot.isSeasonPassActive = passActive;
        slot.isUnlocked = field.HasUnlockedRewards(claimed);
        slot.isClaimed = index < claimed;
        slot.onButtonClick = [item, isPremium, index] { MetagameEvents::ClaimRewardTrackItem(item, isPremium, index); };
        slot.item = item;
        return slot;
    };
    if (field.premiumItem) field.premiumItem->UpdateModel(itemModel(segment.premiumItem, true, track.claimedPremiumItems));
    if (field.standardItem) field.standardItem->UpdateModel(itemModel(segment.standardItem, false, track.claimedStandardItems));
}

void RewardTrackWindow::SnapToPresentSegment() {
    for (const RewardTrackField& field : view.trackSegments) {
        if (!field.root || !field.root->activeSelf()) continue;
        if (field.HasUnlockedRewards() || field.segmentState == TrackRewardSegmentState::Present) {
            SnapToSegment(field);
            return;
        }
    }
}

void RewardTrackWindow::SnapToSegment(const RewardTrackField& segment) {
    if (!segment.root || !view.scrollContent) return;
    engine::Log::Info("Snapping to child " + segment.root->name);
    if (view.scrollView) view.scrollView->StopMovement();
    // The content is pinned at its left edge; its fields sit at their x from that edge. The
    // field lands at the view's left edge, but the content never scrolls past its own end.
    const float fieldLeft = engine::RectTransform::Of(*segment.root).anchoredPosition.x -
                            engine::RectTransform::Of(*segment.root).sizeDelta.x * 0.5f;
    const float viewWidth = view.viewport ? view.viewport->size().x : 0.f;
    const float maxScroll = std::max(0.f, view.scrollContent->sizeDelta.x - viewWidth);
    view.scrollContent->anchoredPosition.x = -std::clamp(fieldLeft, 0.f, maxScroll);
}

void RewardTrackWindow::HandleEvent(MetagameEvent& e) {
    if (dynamic_cast<SaveDataWasUpdatedEvent*>(&e) && IsOpen()) RefreshModel();
}

} // namespace fern
