#include "app/GameApp.h"

#include <memory>
#include <optional>
#include <ostream>

#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "app/autoplay/AutoplayRunner.h"
#include "app/campaign/CampaignCommand.h"
#include "app/GameWindow.h"
#include "app/startup/PlatformServices.h"
#include "app/startup/PlayerSession.h"
#include "config/RootConfig.h"
#include "engine/assets/FieldCopy.h"
#include "engine/core/GameError.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "save/PlayerSaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/localization/GameStrings.h"

#include <cstdlib>

namespace fern {

namespace {

/// --autoplay: one bot-played battle, its result as one line of JSON on `out`.
int RunAutoplay(const CommandLine& line, GameAssets& assets, std::ostream& out, std::ostream& err) {
    AutoplayRunner runner(assets);
    if (std::optional<std::string> problem = runner.CheckLevel(*line.level)) {
        err << "fernmoor: " << *problem << "\n";
        return 2;
    }
    AutoplayOptions options;
    options.level = *line.level;
    options.seed = line.seed.value_or(0);
    if (line.frames) options.frameLimit = *line.frames;
    // --screenshot: the software screen draws the run's last frame; a level that ended plays on
    // until its result screen shows.
    bool screenshotWritten = true;
    if (line.screenshot) {
        options.onStarted = [&](GameRuntime& runtime) {
            runtime.OpenScreen(GameScreen::OptionsFor(line)).RequestScreenshot(*line.screenshot);
        };
        options.onFinished = [&](GameRuntime& runtime) {
            screenshotWritten = runtime.Screen()->FinishScreenshot();
            runtime.CloseScreen();
        };
        options.framesAfterEnd = GameScreen::kFramesShowingResult;
    }
    // Every spawn and drop logs a line; the result line is what a run is for.
    engine::Log::Level printLevel = engine::Log::PrintLevel();
    engine::Log::SetPrintLevel(engine::Log::Level::Warning);
    AutoplayResult result = runner.Run(options);
    engine::Log::SetPrintLevel(printLevel);
    out << result.ToJsonLine() << "\n";
    out.flush();
    if (!screenshotWritten) {
        err << "fernmoor: could not write the screenshot " << *line.screenshot << "\n";
        return 1;
    }
    return 0;
}

/// The desktop's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, e.g. "de_DE.UTF-8" → "de").
std::string DesktopLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string code(value);
        code = code.substr(0, code.find_first_of("_.:@"));
        if (code == "C" || code == "POSIX") return StringTables::kReferenceLanguage;
        return code;
    }
    return StringTables::kReferenceLanguage;
}

/// The run's texts: --language, else (in a window) the desktop's language, else English; a
/// stored choice replaces the last two once the save is read. Returns false for an unknown
/// --language after saying which languages there are.
bool UseStrings(const CommandLine& line, GameAssets& assets, std::ostream& err) {
    const StringTables& tables = *assets.strings;
    if (line.language && !tables.HasLanguage(*line.language)) {
        std::string known;
        for (const std::string& code : tables.Languages()) known += (known.empty() ? "" : ", ") + code;
        err << "fernmoor: unknown language '" << *line.language << "' (available: " << known << ")\n";
        return false;
    }
    GameStrings::Use(&tables, line.language.value_or(line.isHeadless ? StringTables::kReferenceLanguage : DesktopLanguage()));
    GameStrings::SetForced(line.language.has_value());
    return true;
}

int RunHeadless(const CommandLine& line, GameAssets& assets, std::ostream& out, std::ostream& err);

} // namespace

int RunGame(const CommandLine& line, std::ostream& out, std::ostream& err) {
    GameAssets assets = GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot());
    if (!assets.problems.empty()) {
        for (const auto& problem : assets.problems) err << problem << "\n";
        err << "fernmoor: cannot start: the config assets have problems (see above)\n";
        return 1;
    }
    if (!UseStrings(line, assets, err)) return 2;
    if (line.campaign) return RunCampaignCommand(line, assets, out, err);
    if (line.isAutoplay) return RunAutoplay(line, assets, out, err);

    if (!line.isHeadless) return RunGameWindow(assets, line, out, err);
    return RunHeadless(line, assets, out, err);
}

namespace {

int RunHeadless(const CommandLine& line, GameAssets& assets, std::ostream& out, std::ostream& err) {
    // The game's own flow from "App Scene" on (the start screen first), as the window plays it,
    // so that a screenshot shows what a player sees. With --data-dir the player's record is
    // kept there; without, it lives in memory and starts as shipped, and nothing is written.
    std::unique_ptr<PlayerSession> session;
    std::optional<RootStateRestorer> restorer;
    PlatformServices memoryServices;
    PlatformServices* services = &memoryServices;
    try {
        if (line.dataDir) {
            session = std::make_unique<PlayerSession>(assets, line.dataDir);
            services = &session->services;
        } else {
            auto roots = assets.database->All<RootConfig>();
            if (roots.empty() || !roots.front()->playerSaveData)
                throw engine::GameError("the game needs a root config with a save record");
            RootConfig& root = *roots.front();
            restorer.emplace(root);
            root.playerSaveData = engine::DeepCopy(root.playerSaveData);
            root.playerSaveData->UsePreferenceStore(std::make_shared<engine::MemoryPreferenceStore>());
        }
    } catch (const std::exception& error) {
        err << "fernmoor: cannot start: " << error.what() << "\n";
        return 1;
    }
    GameRuntime runtime(assets, {.seed = line.seed.value_or(0), .isHeadless = true, .services = services});

    // Headless: the software screen draws only the frames a screenshot asks for.
    GameScreen& screen = runtime.OpenScreen(GameScreen::OptionsFor(line));
    if (line.screenshot) screen.RequestScreenshot(*line.screenshot);
    auto finishScreenshot = [&] {
        if (screen.FinishScreenshot()) return true;
        err << "fernmoor: could not write the screenshot " << *line.screenshot << "\n";
        return false;
    };
    if (line.frames) {
        runtime.Engine().RunHeadless(*line.frames);
        if (!finishScreenshot()) return 1;
        out << "fernmoor: ran " << *line.frames << " frames headless\n";
        return 0;
    }

    // Without a frame count: the same loop paced to the frame rate, until interrupted.
    out << "fernmoor: running the headless game loop (Ctrl+C to stop)\n";
    out.flush();
    runtime.RunUntilQuit(true);
    if (!finishScreenshot()) return 1;
    out << "fernmoor: stopped\n";
    return 0;
}

} // namespace

} // namespace fern
