/*
 * Gives UI tests a controlled engine and a way to inspect drawing without pixels. The recording
 * renderer stores drawing calls in order and answers size queries with simple fixed rules, so
 * expected layouts can be worked out by hand. The fixture builds the engine, scene and canvas,
 * registers input before events, and offers a pointer to drive them. Screen and Input are global
 * state which it sets up on construction and resets on destruction, so two fixtures should not be
 * alive at once.
 */
#pragma once
// Helpers for UI tests: a renderer that records what it is asked to draw, and an engine with
// input, event system and one canvas.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"

namespace fern::test {

/// A Renderer double: records every call, draws nothing.
class RecordingRenderer : public engine::Renderer {
public:
    // One record serves all kinds of call; fields that a kind does not use keep their defaults.
    // DrawTexture calls are recorded under that name as well.
    struct Call {
        std::string kind;  // "FillRect", "DrawSprite", "DrawGeometry", "DrawText", "PushClip", "PopClip"
        engine::ScreenRect rect;
        engine::Color color;
        engine::QuadStyle style;
        std::string text;
        float textSize = 0.0f;
        std::vector<engine::Vertex> vertices;
        bool textured = false;
    };

    int w = 1280, h = 720;
    std::vector<Call> calls;
    /// MeasureText: this many pixels per character and font pixel, one line.
    float charWidth = 0.5f;

    int width() const override { return w; }
    int height() const override { return h; }
    // A full frame starts with an empty list. Code that calls a pass directly has to clear `calls`
    // itself, or recordings pile up.
    void BeginFrame(engine::Color) override { calls.clear(); }
    void EndFrame() override {}
    void FillRect(const engine::ScreenRect& rect, engine::Color color) override {
        Call& c = Add("FillRect", rect);
        c.color = color;
    }
    void DrawTexture(const engine::Texture&, const engine::ScreenRect& dest, const engine::QuadStyle& style) override {
        Call& c = Add("DrawTexture", dest);
        // The tint is copied to `color` too, so tests can read the colour the same way for
        // rectangles, sprites and text.
        c.color = style.tint;
        c.style = style;
    }
    void DrawSprite(engine::Sprite& sprite, const engine::ScreenRect& dest, const engine::QuadStyle& style) override {
        Call& c = Add("DrawSprite", dest);
        c.color = style.tint;
        c.style = style;
        c.text = sprite.path();
    }
    void DrawGeometry(const engine::Texture* texture, const engine::Vertex* vertices, int vertexCount, const int*,
                      int) override {
        // Geometry has no rectangle, so `rect` stays at its default, and the indices are not kept.
        // The vertices are copied because only a pointer is passed in.
        Call& c = Add("DrawGeometry", {});
        c.vertices.assign(vertices, vertices + vertexCount);
        // Only the first vertex's colour stands for the whole shape; the guard avoids reading from
        // an empty array.
        if (vertexCount > 0) c.color = vertices[0].color;
        c.textured = texture != nullptr;
    }
    const engine::Texture& SpriteTexture(engine::Sprite&, engine::Vector2) override { return texture; }
    engine::Sprite& GetSprite(std::string_view path) override {
        // A sprite is made on the first request for its path and reused afterwards. It is held by
        // pointer, so references handed out stay valid as the map grows. Every one is 64x32,
        // whatever the path.
        auto& s = sprites[std::string(path)];
        if (!s) s = std::make_unique<engine::Sprite>(std::string(path), engine::Vector2{64, 32}, false, false);
        return *s;
    }
    void DrawText(std::string_view text, const engine::TextStyle& style, const engine::ScreenRect& box) override {
        Call& c = Add("DrawText", box);
        c.color = style.color;
        c.text = std::string(text);
        c.textSize = style.size;
    }
    engine::Vector2 MeasureText(std::string_view text, const engine::TextStyle& style, float wrapWidth) override {
        // Width counts bytes, not characters, so a letter encoded in two bytes counts twice.
        float width = static_cast<float>(text.size()) * style.size * charWidth;
        if (style.wrap && wrapWidth > 0.0f && width > wrapWidth) {
            // Ten bytes at size 20 are 10 × 20 × 0.5 = 100 wide. Wrapped at 40 that is ceil(2.5) =
            // 3 lines, giving a size of 40 by 60. Word breaks play no part.
            float lines = std::ceil(width / wrapWidth);
            return {wrapWidth, lines * style.size};
        }
        return {width, style.size};
    }
    void PushClip(const engine::ScreenRect& rect) override { Add("PushClip", rect); }
    void PopClip() override { Add("PopClip", {}); }
    // Reports success without writing a file.
    bool SavePng(const std::string&) override { return true; }

    std::vector<Call> Of(const std::string& kind) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }

private:
    // The returned reference is good only until the next Add, since the vector may move its
    // elements when it grows.
    Call& Add(const char* kind, const engine::ScreenRect& rect) {
        calls.emplace_back();
        calls.back().kind = kind;
        calls.back().rect = rect;
        return calls.back();
    }

    engine::Texture texture{64, 32};
    std::map<std::string, std::unique_ptr<engine::Sprite>> sprites;
};

/// An engine with input and the event system, one scene and a canvas scaled from 1280x720.
class UiFixture {
public:
    // Members are initialised in this order, and the later ones use the earlier: the scene comes
    // from the engine, the canvas from the scene. All of them exist before the constructor body
    // sets the screen size and adds the systems.
    engine::Engine engine;
    engine::InputSystem input{false};
    engine::EventSystem events;
    engine::Scene& scene = engine.Scenes().CreateScene("UI Test");
    engine::GameObject& canvasObject = MakeCanvas("Canvas", 0);
    engine::Canvas& canvas = *canvasObject.GetComponent<engine::Canvas>();
    engine::UiPointer pointer{engine};

    explicit UiFixture(int screenW = 1280, int screenH = 720) {
        engine::Screen::SetSize(screenW, screenH);
        engine::Input::Reset();
        engine.AddSystem(input);
        engine.AddSystem(events);
    }
    ~UiFixture() {
        // The systems are declared after the engine and so are destroyed before it; they are
        // removed here so that the engine does not keep references to dead objects.
        engine.RemoveSystem(events);
        engine.RemoveSystem(input);
        engine::Input::Reset();
        engine::Screen::SetSize(1280, 720);
    }

    // Creates a root object with no parent. It already runs while the fixture's members are being
    // initialised, so it may use only members declared before `canvasObject`.
    engine::GameObject& MakeCanvas(const std::string& name, int sortOrder) {
        auto& o = scene.CreateGameObject(name);
        auto& c = o.AddComponent<engine::Canvas>();
        c.sortOrder = sortOrder;
        o.AddComponent<engine::CanvasScaler>();
        return o;
    }

    /// A UI object under `parent`, pinned at `anchor` with its pivot there, `offset` away.
    engine::GameObject& Widget(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                               engine::Vector2 offset, engine::Vector2 size) {
        auto& o = scene.CreateGameObject(name, &parent.transform());
        // With anchor {0, 0}, offset {100, 50} and size {200, 100} on the canvas, the widget
        // covers x 100 to 300 and y 50 to 150, with y counted upwards.
        engine::RectTransform::Of(o).PinTo(anchor, offset, size);
        return o;
    }
};

} // namespace fern::test
