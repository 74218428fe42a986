#include "battle_ui/result/ResultWindowOverviewPanel.h"

#include <cmath>

#include "app/utils/TollekComponentExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace fern {

std::string ResultWindowOverviewPanel::SecondsText(int seconds, bool plus) {
    return std::string(plus && seconds >= 0 ? "+" : "") + std::to_string(seconds) + "s";
}

std::string ResultWindowOverviewPanel::TimeStatsText(const TimeStats& stats) {
    return "Completion Time: " + SecondsText(stats.completionTime, false) + "\n3 Stars: " +
           SecondsText(stats.starTime3, false) + " (" + SecondsText(stats.starTime3 - stats.completionTime, true) +
           ")\n2 Stars: " + SecondsText(stats.starTime2, false) + " (" +
           SecondsText(stats.starTime2 - stats.completionTime, true) + ")";
}

std::string ResultWindowOverviewPanel::GatesText(int gates) { return "Gates destroyed: " + std::to_string(gates); }

int ResultWindowOverviewPanel::CoinsWithBonus() const {
    if (!isBonusActive) return current.coins;
    return static_cast<int>(std::floor(coinMultiplier * static_cast<float>(current.coins)));
}

void ResultWindowOverviewPanel::UpdateModel(Model value) {
    current = value;
    coinsAnimated = current.coins;
    RefreshModel();
}

void ResultWindowOverviewPanel::RefreshModel() {
    if (view.coinsText) view.coinsText->text = std::to_string(coinsAnimated);
    if (view.gatesDestroyedText) view.gatesDestroyedText->text = GatesText(current.gatesDestroyed);
    if (view.resultScreen_cardsBG) view.resultScreen_cardsBG->SetActive(current.levelWon);
    if (view.timeStatsDebugPanel) view.timeStatsDebugPanel->SetActive(current.timeStats.showDebugStats);
    if (view.timeStatsDebugText) view.timeStatsDebugText->text = TimeStatsText(current.timeStats);
}

void ResultWindowOverviewPanel::DoubleCoins() {
    if (isBonusActive) return;
    isBonusActive = true;
    RefreshModel();
}

void ResultWindowOverviewPanel::Update() {
    TollekComponentExtensions::AnimateNumber(coinsAnimated, CoinsWithBonus(), kCoinCountSpeed, [this](int shown) {
        if (view.coinsText) view.coinsText->text = std::to_string(shown);
    });
}

} // namespace fern
