#include "battle_ui/result/ResultScreenLogic.h"

#include <algorithm>
#include "config/LocalizedString.h"
#include <cmath>

#include "common/build/BuildConfig.h"
#include "common/build/BuildService.h"
#include "common/utils/TollekTaskExtensions.h"
#include "battle/IngameEvents.h"
#include "battle_ui/result/ResultConfetti.h"
#include "widgets/UiMotion.h"
#include "battle_ui/result/ResultWindowChestController.h"
#include "battle_ui/result/ResultWindowChestsPanel.h"
#include "config/LevelConfig.h"
#include "config/RewardTrackConfig.h"
#include "config/RewardPackConfig.h"
#include "config/RootConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "services/ads/AdRewardConfig.h"
#include "services/audio/MusicService.h"
#include "services/audio/SoundPlayback.h"
#include "widgets/RewardCardController.h"

namespace fern {

namespace {

/// The small cards of the overview row: the card's scale and the room each card takes in the
/// row. Half size keeps a card's name, picture and amount legible on a 1280x720 screen.
constexpr float kSmallCardScale = 0.5f;
constexpr float kSmallCardSlot = 165.f;

// Changes x and y only; the object's own z scale is read back and kept.
void SetScale(engine::GameObject& object, float x, float y) {
    engine::Vector3 s = object.transform().localScale();
    object.transform().SetLocalScale({x, y, s.z});
}

void Play(const engine::Ref<SfxConfig>& sound) {
    if (sound) SoundPlayback::Play(*sound);
}

// Gives null for a null object or a missing child, so callers can pass unset scene references
// without checking them first.
engine::GameObject* ChildOf(engine::GameObject* object, std::size_t index) {
    if (!object || object->transform().childCount() <= index) return nullptr;
    return &object->transform().GetChild(index).gameObject();
}

} // namespace

// Leaves adsService and doubleCoins unset, since neither the event nor the root config is asked
// for them here; HandleEvent adds them afterwards.
ResultScreenLogic::Model ResultScreenLogic::ModelFor(const LevelCompletedEvent& completed, const RootConfig& root) {
    Model model;
    model.levelWon = completed.isWon;
    model.oldStars = completed.oldStars;
    model.newStars = completed.newStars;
    model.gatesDestroyed = completed.gatesDestroyed;
    model.coins = completed.coinBonus;
    model.rewardChests = completed.rewardChests;
    model.playerSaveData = root.playerSaveData;
    if (root.rewardTrack && root.playerSaveData)
        model.rewardTrackSeasonConfig = root.rewardTrack->GetCurrentSeason(root.playerSaveData->rewardTrack);
    // Debug stats stay off unless the build config is a SingleBuildConfig that enables cheats; a
    // missing service or another config type counts as no cheats.
    bool cheats = false;
    if (root.buildService && root.buildService->buildConfig) {
        if (auto* single = dynamic_cast<const SingleBuildConfig*>(root.buildService->buildConfig.get()))
            cheats = single->AreCheatsEnabled();
    }
    model.timeStats.showDebugStats = cheats;
    model.timeStats.completionTime = completed.completionTime;
    if (completed.level) {
        // The fraction is dropped, not rounded: a star time of 90.7 becomes 90.
        model.timeStats.starTime2 = static_cast<int>(std::trunc(completed.level->starTime2));
        model.timeStats.starTime3 = static_cast<int>(std::trunc(completed.level->starTime3));
    }
    return model;
}

std::vector<engine::Ref<RewardPackConfig>> ResultScreenLogic::CombinedRewards(const Model& model) {
    // The clamp covers a replay that earns fewer stars and a chest list shorter than the gain.
    // Going from 1 to 3 stars with two chests takes both; going from 3 to 2 gives -1, which
    // becomes 0.
    int count = std::clamp(model.newStars - model.oldStars, 0, static_cast<int>(model.rewardChests.size()));
    std::vector<engine::Ref<RewardPackConfig>> packs;
    for (int i = 0; i < count; ++i) {
        const auto& chestPacks = model.rewardChests[static_cast<std::size_t>(i)].rewardPacks;
        packs.insert(packs.end(), chestPacks.begin(), chestPacks.end());
    }
    return RewardPackConfig::CombinePacks(packs);
}

std::pair<float, float> ResultScreenLogic::CardsBackgroundOffsets(int cards) {
    // Each card moves the edges out by 30: 3 cards give -115 and 115, 6 cards give -205 and 205.
    float left = static_cast<float>(6 - cards) * 30.f - 205.f;
    return {left, -left};
}

// Can be zero or negative when no star was gained, which Open treats as having no chests to show.
// It does not look at how many chests the model holds.
int ResultScreenLogic::ChestCount() const { return std::min(current.newStars - current.oldStars, 3); }

bool ResultScreenLogic::isShown() const { return screen && screen->activeSelf(); }

// Counts from the scene objects, not from the model, so the result grows while the stars are being
// fired.
int ResultScreenLogic::starsShown() const {
    int shown = 0;
    for (engine::GameObject* star : stars) {
        engine::GameObject* full = ChildOf(star, 1);
        if (full && full->activeSelf()) ++shown;
    }
    return shown;
}

std::vector<RewardCardController*> ResultScreenLogic::overviewCards() const {
    std::vector<RewardCardController*> cards;
    for (const auto& card : smallCards)
        if (card) cards.push_back(card.Get());
    return cards;
}

bool ResultScreenLogic::isConfettiPlaying() const {
    return std::any_of(confetti.begin(), confetti.end(), [](const ResultConfetti* burst) {
        return burst && burst->isPlaying();
    });
}

void ResultScreenLogic::StartConfetti() {
    if (didStartConfetti) return;
    didStartConfetti = true;
    for (ResultConfetti* burst : confetti)
        if (burst) burst->Play();
}

void ResultScreenLogic::StopConfetti(bool clear) {
    for (ResultConfetti* burst : confetti)
        if (burst) burst->Stop(clear);
}

void ResultScreenLogic::HandleEvent(MetagameEvent& metagameEvent) {
    auto* completed = dynamic_cast<LevelCompletedEvent*>(&metagameEvent);
    if (!completed || !rootConfig || !IsActiveAndEnabled()) return;
    // Everything needed from the event is copied into the model now, because the screen opens only
    // after the delay.
    Model model = ModelFor(*completed, *rootConfig);
    model.adsService = adsService;
    model.doubleCoins = doubleCoinsReward;
    StartRoutine(OpenAfterDelay(std::move(model)));
}

// The model is taken by value so that it lives in the coroutine across the wait.
engine::Task ResultScreenLogic::OpenAfterDelay(Model model) {
    co_await TollekTaskExtensions::SecondsScaled(kOpenDelay);
    Open(std::move(model));
}

void ResultScreenLogic::Open(Model model) {
    current = std::move(model);
    // Must come before the screen is switched on, because the reset hides it. It also ends
    // routines left from an earlier showing and empties the stars, which ActivateStars cannot do.
    ResetResultScreen();
    if (screen) screen->SetActive(true);

    if (overviewPanel) {
        ResultWindowOverviewPanel::Model overview;
        overview.levelWon = current.levelWon;
        overview.coins = current.coins;
        overview.gatesDestroyed = current.gatesDestroyed;
        overview.timeStats = current.timeStats;
        overview.adsService = current.adsService;
        overview.doubleCoins = current.doubleCoins;
        overview.rewardTrackSeasonConfig = current.rewardTrackSeasonConfig;
        if (current.playerSaveData) overview.rewardTrackProgress = current.playerSaveData->rewardTrack.progress;
        overviewPanel->UpdateModel(overview);
    }

    // A loss shows only the stars already held and never reaches the chest or reward code below.
    if (!current.levelWon) {
        OpenMainWindow(false);
        currentPhase = Phase::Overview;
        StartRoutine(OffsetAnimation(resultScreen, "LostScreenIn", 0.5f));
        StartRoutine(ResultScreen_GameLost());
        ActivateStars(current.oldStars);
        return;
    }

    if (chestsPanel && current.playerSaveData)
        chestsPanel->UpdateModel({&current.playerSaveData->dinos, &current.playerSaveData->shots});
    int chestCount = ChestCount();
    bool skipChests = current.playerSaveData && current.playerSaveData->cheats.skipStarChestAnimations;
    // Without new stars, with the skip cheat on or without a panel, the chest steps are left out
    // and the overview opens directly.
    if (chestCount <= 0 || skipChests || !chestsPanel) {
        OpenMainWindow(false);
        if (chestsPanel)
            for (ResultWindowChestController* chest : chestsPanel->chests)
                if (chest) chest->gameObject().SetActive(false);
        // Claimed here, before the overview routines start, so the rewards do not depend on the
        // animation running to its end.
        for (const auto& pack : CombinedRewards(current)) MetagameEvents::ClaimRewardPack(pack);
        currentPhase = Phase::Overview;
        StartRoutine(OffsetAnimation(resultScreen, "WinScreenIn", 0.5f));
        StartRoutine(ResultScreen_GameWon());
    } else {
        OpenMainWindow(true);
        // The sequence rests in this phase until GoToOpenChestScreen moves it on.
        currentPhase = Phase::PresentingChests;
        StartRoutine(chestsPanel->ShowChests(chestCount));
    }
}

void ResultScreenLogic::OpenMainWindow(bool withChests) {
    if (mainWindow) mainWindow->SetActive(true);
    if (mainWindowTitle) {
        mainWindowTitle->SetActive(true);
        UiMotion::Pop(*mainWindowTitle, 0.5f, 0.4f);
    }
    if (titleText)
        titleText->text = current.levelWon ? (withChests ? Loc::Text("result", "title.star-chests") : Loc::Text("result", "title.victory"))
                                           : Loc::Text("result", "title.defeat");
    if (showChestScreen) showChestScreen->SetActive(withChests);
    if (resultScreen) resultScreen->SetActive(!withChests);
}

void ResultScreenLogic::GoToOpenChestScreen() {
    if (currentPhase != Phase::PresentingChests) return;
    currentPhase = Phase::OpeningChests;
    if (OpenChestScreen_BG) {
        OpenChestScreen_BG->SetActive(true);
        if (auto* group = OpenChestScreen_BG->GetComponent<engine::CanvasGroup>())
            UiMotion::Fade(*group, 0.f, 1.f, 0.3f);
    }
    // "windowClose": the presentation goes away at once.
    if (showChestScreen) showChestScreen->SetActive(false);
    if (mainWindowTitle) mainWindowTitle->SetActive(false);
    StopConfetti(false);
    Play(chestOpenSound);
    StartRoutine(OpenChestSequence());
}

engine::Task ResultScreenLogic::OpenChestSequence() {
    if (chestsPanel) {
        // ChestCount follows the stars alone, so it is limited to the chests really present; 3 new
        // stars with 2 chests gives 2. Without this the range below could run past the end of the
        // list.
        int count = std::clamp(ChestCount(), 0, static_cast<int>(current.rewardChests.size()));
        std::vector<StarChestConfig> chests(current.rewardChests.begin(), current.rewardChests.begin() + count);
        co_await chestsPanel->OpenChests(std::move(chests));
    }
    // Awaited after the chests, and reached even without a panel, so the screen still goes on to
    // the overview.
    co_await HideOpenChestScreen();
}

engine::Task ResultScreenLogic::HideOpenChestScreen() {
    // "out" on the backdrop and "TitleOut" on the window.
    if (OpenChestScreen_BG)
        if (auto* group = OpenChestScreen_BG->GetComponent<engine::CanvasGroup>())
            UiMotion::Fade(*group, 1.f, 0.f, 0.5f);
    if (mainWindowTitle) mainWindowTitle->SetActive(false);
    co_await TollekTaskExtensions::SecondsScaled(0.5f);
    if (OpenChestScreen_BG) OpenChestScreen_BG->SetActive(false);
    if (chestsPanel) chestsPanel->gameObject().SetActive(false);
    if (resultScreen) resultScreen->SetActive(true);
    currentPhase = Phase::Overview;
    if (current.levelWon) {
        FireResultTrigger("WinScreenIn");
        co_await ResultScreen_GameWon();
    } else {
        FireResultTrigger("LostScreenIn");
    }
}

// Hides the object, waits, then shows it with its entrance. The trigger pointer is kept across the
// wait, so it must stay valid that long; the callers pass string literals. Open starts this beside
// the win or loss routine: on a win the view appears at 0.5 s, before the cards begin after 1 s.
engine::Task ResultScreenLogic::OffsetAnimation(engine::GameObject* object, const char* trigger, float seconds) {
    if (!object) co_return;
    object->SetActive(false);
    co_await TollekTaskExtensions::SecondsScaled(seconds);
    object->SetActive(true);
    FireResultTrigger(trigger);
}

void ResultScreenLogic::FireResultTrigger(const char* trigger) {
    // "WinScreenIn" and "LostScreenIn": the window title comes back with the outcome, the result
    // view fades and pops in.
    if (mainWindowTitle) {
        mainWindowTitle->SetActive(true);
        UiMotion::Pop(*mainWindowTitle, 0.5f, 0.4f);
    }
    if (titleText)
        titleText->text = std::string(trigger) == "WinScreenIn" ? Loc::Text("result", "title.victory") : Loc::Text("result", "title.defeat");
    if (!resultScreen) return;
    if (auto* group = resultScreen->GetComponent<engine::CanvasGroup>()) UiMotion::Fade(*group, 0.f, 1.f, 0.35f);
    UiMotion::Pop(*resultScreen, 0.85f, 0.35f);
}

void ResultScreenLogic::FireStar(int index, const char* /*trigger: "1stStar", "2ndStar", "3rdStar"*/) {
    ActivateStars(index + 1);
    if (engine::GameObject* full = ChildOf(stars[static_cast<std::size_t>(index)], 1))
        UiMotion::Pop(*full, 2.2f, 0.45f);
    Play(starSound);
}

engine::Task ResultScreenLogic::ResultScreen_GameWon() {
    ActivateStars(current.oldStars);
    std::vector<engine::Ref<RewardPackConfig>> packs = CombinedRewards(current);
    int n = static_cast<int>(packs.size());
    if (resultScreen_cardsBG) {
        auto [left, right] = CardsBackgroundOffsets(n);
        auto& rect = engine::RectTransform::Of(*resultScreen_cardsBG);
        // Stretched over its row: the offsets widen it past the row's ends.
        rect.anchorMin = {0.f, 0.f};
        rect.anchorMax = {1.f, 1.f};
        rect.sizeDelta = {right - left, 0.f};
        rect.anchoredPosition = {(left + right) * 0.5f, 0.f};
        if (auto* row = resultScreen_cardsBG->transform().parent())
            engine::RectTransform::Of(row->gameObject()).sizeDelta.x = kSmallCardSlot * static_cast<float>(n);
    }
    co_await TollekTaskExtensions::SecondsScaled(1.f);

    ClearOverviewCards();
    const DinosSaveData* dinos = current.playerSaveData ? &current.playerSaveData->dinos : nullptr;
    const ShotsSaveData* shots = current.playerSaveData ? &current.playerSaveData->shots : nullptr;
    for (int i = 0; i < n && resultScreen_cardFolder && rewardCardTemplate; ++i) {
        const auto& pack = packs[static_cast<std::size_t>(i)];
        if (!pack) continue;
        // The rewards were claimed before; the row only shows them, without level bars.
        RewardCardController& card =
            RewardCardController::Instantiate(*rewardCardTemplate, *resultScreen_cardFolder, *pack, dinos, shots, false, true);
        if (engine::GameObject* face = ChildOf(&card.gameObject(), 0)) face->SetActive(false);
        SetScale(card.gameObject(), kSmallCardScale, kSmallCardScale);
        smallCards.emplace_back(&card);
        co_await TollekTaskExtensions::SecondsScaled(0.1f);
    }
    // The row's layout: cards side by side, centred.
    for (std::size_t i = 0; i < smallCards.size(); ++i) {
        if (!smallCards[i]) continue;
        float x = (static_cast<float>(i) - static_cast<float>(smallCards.size() - 1) * 0.5f) * kSmallCardSlot;
        engine::RectTransform::Of(smallCards[i]->gameObject()).anchoredPosition = {x, 0.f};
    }
    co_await TollekTaskExtensions::SecondsScaled(0.1f);
    for (auto& card : smallCards) {
        if (!card) continue;
        card->PlayCardOverviewOutAnimation();
        Play(cardSound);
        co_await TollekTaskExtensions::SecondsScaled(0.1f);
    }

    // The confetti bursts as the first new star comes in; a win without new stars gets it now,
    // with the stars it keeps.
    if (current.newStars <= current.oldStars) StartConfetti();
    if (current.oldStars <= 0 && current.newStars > 0) {
        StartConfetti();
        FireStar(0, "1stStar");
    }
    if (current.oldStars <= 1 && current.newStars >= 2) {
        co_await TollekTaskExtensions::SecondsScaled(0.5f);
        StartConfetti();
        FireStar(1, "2ndStar");
    }
    if (current.oldStars <= 2 && current.newStars >= 3) {
        co_await TollekTaskExtensions::SecondsScaled(0.5f);
        StartConfetti();
        FireStar(2, "3rdStar");
    }
    if (current.rewardTrackSeasonConfig && overviewPanel)
        co_await overviewPanel->StartAnimateProgressGain(current.gatesDestroyed);
}

engine::Task ResultScreenLogic::ResultScreen_GameLost() {
    if (current.rewardTrackSeasonConfig && overviewPanel) {
        co_await TollekTaskExtensions::SecondsScaled(0.5f);
        // Started as its own routine, not awaited, so the jingle below does not wait for the
        // progress animation to finish.
        StartRoutine(overviewPanel->StartAnimateProgressGain(current.gatesDestroyed));
    }
    if (musicService && musicService->resultSreenLostJingle) SoundPlayback::Play(*musicService->resultSreenLostJingle);
}

// Only fills stars and never empties them; zero or a negative count changes nothing. Going back to
// empty stars takes ResetResultScreen.
void ResultScreenLogic::ActivateStars(int n) {
    int shown = std::min(n, 3);
    for (int i = 0; i < shown; ++i) {
        engine::GameObject* star = stars[static_cast<std::size_t>(i)];
        if (engine::GameObject* empty = ChildOf(star, 0)) empty->SetActive(false);
        if (engine::GameObject* full = ChildOf(star, 1)) full->SetActive(true);
    }
}

void ResultScreenLogic::ClearOverviewCards() {
    for (auto& card : smallCards)
        if (card) engine::Object::Destroy(card->gameObject());
    // The handles are dropped together with the objects, so the next row starts counting from
    // zero.
    smallCards.clear();
}

void ResultScreenLogic::ReturnToWorldMap() {
    MetagameEvents::GotoWorldMap();
    ResetResultScreen();
}

void ResultScreenLogic::ReplayCurrentLevel() {
    IngameEvents::RestartLevel();
    ResetResultScreen();
}

void ResultScreenLogic::ResetResultScreen() {
    StopAllRoutines();
    ClearOverviewCards();
    StopConfetti(true);
    didStartConfetti = false;
    if (resultScreen) {
        resultScreen->SetActive(false);
        if (auto* group = resultScreen->GetComponent<engine::CanvasGroup>()) group->alpha = 1.f;
        SetScale(*resultScreen, 1.f, 1.f);
    }
    for (engine::GameObject* star : stars) {
        if (engine::GameObject* empty = ChildOf(star, 0)) empty->SetActive(true);
        if (engine::GameObject* full = ChildOf(star, 1)) full->SetActive(false);
    }
    if (OpenChestScreen_BG) OpenChestScreen_BG->SetActive(false);
    if (showChestScreen) showChestScreen->SetActive(false);
    if (chestsPanel) chestsPanel->gameObject().SetActive(false);
    if (mainWindow) mainWindow->SetActive(false);
    if (screen) screen->SetActive(false);
    currentPhase = Phase::Hidden;
}

} // namespace fern
