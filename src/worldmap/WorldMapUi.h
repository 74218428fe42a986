#pragma once
// Small builders for the world map's UI objects, in one place so every panel and window is
// made of the same parts. Positions are offsets from the parent's centre (or from `anchor`),
// in canvas units, y up.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/ui/Text.h"

namespace fern::engine {
class GameObject;
class Image;
class WindowController;
} // namespace fern::engine

namespace fern {

class ButtonController;

namespace worldmap_ui {

const engine::Color kInk{0.29f, 0.17f, 0.07f, 1.f};
const engine::Color kCream{1.f, 0.97f, 0.88f, 1.f};
const engine::Color kGold{1.f, 0.83f, 0.25f, 1.f};

/// A child pinned at `anchor` of its parent (its pivot there), `offset` away, `size` big.
engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vector2 offset,
                         engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
/// A child stretched over its parent.
engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name);
/// An image; only images that block the pointer catch taps.
engine::Image& Picture(engine::GameObject& object, const std::string& sprite, bool blocksPointer = false);
engine::Text& Label(engine::GameObject& object, std::string text, float size, engine::Color color = kCream,
                    engine::TextAlign align = engine::TextAlign::Center);
/// A label showing `key` of the "worldmap" string table, following the language.
engine::Text& LocalizedLabel(engine::GameObject& object, const char* key, float size, engine::Color color = kCream,
                             engine::TextAlign align = engine::TextAlign::Center);
/// Makes a button's caption show `key` of the "worldmap" string table, following the language.
ButtonController& LocalizeCaption(ButtonController& button, const char* key);
/// A pressable image with the game's button component and an optional caption ("Caption").
ButtonController& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                             const std::string& caption, engine::Vector2 offset, engine::Vector2 size,
                             float captionSize = 44.f);

/// A window's frame under its content: the parchment panel with the title ribbon on its top edge.
engine::GameObject& WindowFrame(engine::WindowController& window, engine::Vector2 size, const std::string& title,
                                engine::Text** titleText = nullptr);
/// The round close button in the frame's top right corner ("Close Button").
ButtonController& CloseButton(engine::GameObject& frame, engine::Vector2 frameSize);

} // namespace worldmap_ui
} // namespace fern
