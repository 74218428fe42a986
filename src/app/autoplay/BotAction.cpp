#include "app/autoplay/BotAction.h"

#include <cmath>

namespace fern {

namespace {

const char* KindText(BotAction::Kind kind) {
    switch (kind) {
    case BotAction::Kind::BuyDino: return "buy";
    case BotAction::Kind::FireShot: return "shot";
    case BotAction::Kind::CastSpell: return "spell";
    case BotAction::Kind::UpgradeAppleTree: return "upgrade tree";
    case BotAction::Kind::SteerHero: return "steer hero";
    case BotAction::Kind::TapTutorialDialog: return "tap tutorial dialog";
    }
    return "?";
}

// Rounds to the nearest whole number, halves away from zero: 811.5 gives "812" and -0.5 gives
// "-1". It serves the text only, while equality compares the exact floats.
std::string Whole(float value) { return std::to_string(static_cast<long>(std::lround(value))); }

} // namespace

BotAction BotAction::BuyDino(std::string dinoName) {
    BotAction action;
    action.kind = Kind::BuyDino;
    action.name = std::move(dinoName);
    return action;
}

BotAction BotAction::FireShot(std::string shotName, std::optional<engine::Vector2> target) {
    BotAction action;
    action.kind = Kind::FireShot;
    action.name = std::move(shotName);
    action.target = target;
    return action;
}

BotAction BotAction::CastSpell(std::string spellName) {
    BotAction action;
    action.kind = Kind::CastSpell;
    action.name = std::move(spellName);
    return action;
}

BotAction BotAction::UpgradeAppleTree() {
    BotAction action;
    action.kind = Kind::UpgradeAppleTree;
    return action;
}

BotAction BotAction::SteerHero(float axis) {
    BotAction action;
    action.kind = Kind::SteerHero;
    action.axis = axis;
    return action;
}

BotAction BotAction::TapTutorialDialog() {
    BotAction action;
    action.kind = Kind::TapTutorialDialog;
    return action;
}

std::string BotAction::ToString() const {
    std::string text = "frame " + std::to_string(frame) + ": " + KindText(kind);
    if (!name.empty()) text += " " + name;
    if (target) text += " at (" + Whole(target->x) + ", " + Whole(target->y) + ")";
    // Only the sign of the axis shows: 0.5 and 1 both read "forward".
    if (kind == Kind::SteerHero) text += axis > 0.f ? " forward" : axis < 0.f ? " back" : " stop";
    return text;
}

bool BotAction::operator==(const BotAction& other) const {
    if (frame != other.frame || kind != other.kind || name != other.name || axis != other.axis ||
        target.has_value() != other.target.has_value())
        return false;
    // Here both actions have a target or neither has, so testing one is enough before reading
    // both.
    return !target || (target->x == other.target->x && target->y == other.target->y);
}

} // namespace fern
