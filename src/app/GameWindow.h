#pragma once
// What the player sees and touches: the game's screen (a window, or the headless software
// screen for screenshots), the UI's pointer routing and drawing, and the tweener; and the
// windowed game, the whole flow from the start screen with the player's save.
//
// Usage (GameApp):
//     GameScreen& screen = runtime.OpenScreen(GameScreen::OptionsFor(line));   // may throw
//     if (line.screenshot) screen.RequestScreenshot(*line.screenshot, frames);
//     runtime.Engine().RunHeadless(frames);
//     if (!screen.FinishScreenshot()) return 1;
#include <climits>
#include <iosfwd>
#include <memory>
#include <string>

#include "config/LevelId.h"

namespace fern::engine {
class Display;
class Engine;
class EventSystem;
class Tweener;
class UiRenderPass;
} // namespace fern::engine

namespace fern {

struct CommandLine;
struct GameAssets;
class RootConfig;

/// How the screen opens.
struct GameScreenOptions {
    bool isHeadless = true;
    int width = 1280;
    int height = 720;
};

/// The screen of one run and the systems that make the UI work on it. Open it after the engine
/// and before the first frame; destroy it before the engine.
class GameScreen {
public:
    /// Frames the autoplayed run goes on after the level ended, so that a screenshot of its
    /// last frame shows the result screen (it opens two seconds after the end).
    static constexpr int kFramesShowingResult = 60 * 5;

    /// The options a command line asks for (--headless, --size).
    static GameScreenOptions OptionsFor(const CommandLine& line);
    /// Opens the window (or the headless screen) with its input and render systems, then the
    /// UI event system, the UI drawing pass and the tweener where the engine has none yet.
    /// Throws GameError ("Could not open the game window: ...") when no window can be made.
    static std::unique_ptr<GameScreen> Open(engine::Engine& engine, const GameScreenOptions& options);
    ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    engine::Display& display() { return *screen; }

    /// Writes the frame drawn at `frame` (or, if the run ends before, the last one) as PNG.
    void RequestScreenshot(std::string path, int frame = INT_MAX);
    /// After the run: writes a requested screenshot that is still due. False when it could not
    /// be written; true when none was requested.
    bool FinishScreenshot();

private:
    GameScreen() = default;

    engine::Engine* engine = nullptr;
    std::unique_ptr<engine::Display> screen;
    std::unique_ptr<engine::EventSystem> events;
    std::unique_ptr<engine::UiRenderPass> ui;
    std::unique_ptr<engine::Tweener> tweener;
};

/// The windowed game: the player's save from the data folder (--data-dir, else the default
/// folder), the window, and the whole flow from the start screen (intro for a new player, the
/// world map, the battles) until the window closes; the save is written on every change, and a
/// change still pending when the window closes is written before the game ends. `--frames N`
/// quits after N frames; `--screenshot FILE` writes the last frame; `--screenshots DIR` one
/// picture of each scene and window the first time it shows. Returns the exit code: 0, or 1
/// with a one-line error when the data folder or the window cannot be opened.
int RunGameWindow(GameAssets& assets, const CommandLine& line, std::ostream& out, std::ostream& err);

} // namespace fern

namespace fern {

/// A battle started directly, without the start screen and the map (benchmarks, the window's
/// smoke test): writes the run state for `level` into `root` (island, level, no boosters) and
/// queues "IngameScene", replacing a loaded one. False (and nothing changes) when the world
/// has no such level.
bool StartLevel(engine::Engine& engine, RootConfig& root, const LevelId& level);

/// The level after `level` in the world (the first of the next island after an island's
/// last); `level` itself when it is the world's last.
LevelId NextLevel(const RootConfig& root, const LevelId& level);

} // namespace fern
