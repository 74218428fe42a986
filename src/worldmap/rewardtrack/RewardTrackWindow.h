#pragma once
// The reward track of the current season: a horizontal row of segment fields in a scroll view.
// Each field is a milestone with its number, a past/present/future marker, the path piece from
// the field before, and two slots: the premium (season pass) item above, the standard item
// below. Above the track: the progress bar of the segment being filled with the next
// milestone's number, the time left in the season, and the button to the season-pass offer.
// The window only shows the records and sends ClaimRewardTrackItemEvent,
// ClaimAutoCollectedRewardTrackItemsEvent and ShowSeasonPassShopWindowEvent; every
// SaveDataWasUpdatedEvent redraws the whole track.
//
// Pressable objects (for the bots): "Track Premium Item <n>" and "Track Standard Item <n>"
// (n from 1, the milestone's number), "Season Pass Button", "Autocollect OK Button",
// "Close Button".
#include <string>
#include <vector>

#include "common/events/EventListenerComponents.h"
#include "engine/assets/Asset.h"
#include "engine/ui/windows/WindowController.h"

namespace fern::engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
} // namespace fern::engine

namespace fern {

class ButtonController;
class RewardTrackItemController;
class RewardTrackProgressBar;
class RewardTrackSeasonConfig;
class RootConfig;

enum class TrackRewardSegmentState { Past = 0, Present = 1, Future = 2 };

/// The path piece that leads from the previous field to this one (one picture at a time).
struct RewardTrackPath {
    engine::GameObject* pastUp = nullptr;
    engine::GameObject* pastDown = nullptr;
    engine::GameObject* futureUp = nullptr;
    engine::GameObject* futureDown = nullptr;
    void Show(bool isPast, bool isGoingDown);
};

/// One segment of the track.
struct RewardTrackField {
    engine::GameObject* root = nullptr;
    /// None for the first field.
    RewardTrackPath previousPath;
    bool hasPreviousPath = false;
    engine::Text* milestoneNumberText = nullptr;
    engine::GameObject* pastIcon = nullptr;
    engine::GameObject* presentIcon = nullptr;
    engine::GameObject* futureIcon = nullptr;
    engine::GameObject* presentLevelHighlight = nullptr;
    RewardTrackItemController* premiumItem = nullptr;
    RewardTrackItemController* standardItem = nullptr;

    TrackRewardSegmentState segmentState = TrackRewardSegmentState::Future;
    int segmentIndex = 0;
    int claimedPremiumItems = 0;
    int claimedStandardItems = 0;
    bool isSeasonPassActive = false;

    /// The field has an item that can be claimed now.
    bool HasUnlockedRewards() const;
    /// Past, and `claimedItems` (of a line) stops at this segment.
    bool HasUnlockedRewards(int claimedItems) const;
};

class RewardTrackWindow : public engine::WindowController, public MetagameEventListener {
public:
    struct View {
        ButtonController* closeButton = nullptr;
        engine::Text* seasonEndTimerText = nullptr;
        ButtonController* getSeasonPassButton = nullptr;
        engine::GameObject* claimedSeasonPassTicket = nullptr;
        engine::GameObject* completeTrackLabel = nullptr;
        RewardTrackProgressBar* rewardTrackProgressBar = nullptr;
        std::vector<RewardTrackField> trackSegments;
        engine::ScrollRect* scrollView = nullptr;
        engine::RectTransform* viewport = nullptr;
        engine::RectTransform* scrollContent = nullptr;
        engine::RectTransform* vignette = nullptr;
        engine::GameObject* autocollectInfoDialog = nullptr;
        engine::Text* autocollectInfoText = nullptr;
    };
    struct Model {
        engine::Ref<RootConfig> rootConfig;
    };

    View view;
    Model model;

    void UpdateModel(Model newModel);
    void RefreshModel();
    /// Scrolls the first field with something to claim, else the present field, to the left
    /// edge of the view. Nothing to claim and no present field (a finished track): unchanged.
    void SnapToPresentSegment();
    void SnapToSegment(const RewardTrackField& segment);
    void HandleCloseButton();
    void HandleSeasonPassButton();
    /// The season's time left in days and hours; "--" when the season's start is unreadable.
    std::string SeasonTimerText() const;
    /// The index of the field the present marker sits on; none when the track is complete.
    int PresentSegment() const { return presentSegment; }

    void Awake() override;
    void OnDestroy() override;
    void OnOpening() override;
    void Hide() override;
    void HandleEvent(MetagameEvent& e) override;

private:
    const RewardTrackSeasonConfig* Season() const;
    void UpdateField(RewardTrackField& field, int index, TrackRewardSegmentState state, bool passActive);
    bool listening = false;
    int presentSegment = -1;
};

} // namespace fern
