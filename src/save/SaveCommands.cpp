#include "save/SaveCommands.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "config/EnergyConfig.h"
#include "config/RootConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FilePreferenceStore.h"
#include "save/Crypto.h"
#include "save/KeptSaveFiles.h"
#include "save/PlayerSaveData.h"

namespace fern {

namespace {

namespace fs = std::filesystem;

/// A malformed command line (exit code 2).
struct UsageError {
    std::string message;
};

/// A command that could not be carried out (exit code 1).
struct CommandFailure {
    std::string message;
};

constexpr const char* kUsage =
    "usage: fernmoor save export [--data-dir D] | import FILE [--data-dir D] | reset --yes [--data-dir D]";

struct SaveCommandLine {
    std::string command;
    std::vector<std::string> operands;
    std::optional<fs::path> dataDir;
    bool isConfirmed = false;
};

SaveCommandLine ParseSaveCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError{"save: missing command (export, import or reset)"};
    SaveCommandLine line;
    line.command = args[0];
    if (line.command != "export" && line.command != "import" && line.command != "reset")
        throw UsageError{"save: unknown command '" + line.command + "' (expected export, import or reset)"};
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) throw UsageError{"save: --data-dir needs a folder"};
            if (line.dataDir) throw UsageError{"save: --data-dir given twice"};
            line.dataDir = fs::path(args[++i]);
        } else if (arg == "--yes" && line.command == "reset") {
            line.isConfirmed = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError{"save " + line.command + ": unknown option '" + arg + "'"};
        } else {
            line.operands.push_back(arg);
        }
    }
    const std::size_t expectedOperands = line.command == "import" ? 1 : 0;
    if (line.operands.size() < expectedOperands) throw UsageError{"save import: missing FILE"};
    if (line.operands.size() > expectedOperands)
        throw UsageError{"save " + line.command + ": unexpected argument '" + line.operands[expectedOperands] + "'"};
    if (line.command == "reset" && !line.isConfirmed)
        throw UsageError{"save reset: this replaces the current game; add --yes to confirm"};
    return line;
}

/// The preference store of the data folder. `create` makes the folder when it is missing;
/// without it a missing folder reads as an empty store and nothing is created.
std::shared_ptr<engine::FilePreferenceStore> OpenStore(const std::optional<fs::path>& dataDir, bool create) {
    try {
        const fs::path folder = create ? engine::DataFolder::Prepare(dataDir) : engine::DataFolder::Resolve(dataDir);
        return std::make_shared<engine::FilePreferenceStore>(engine::DataFolder::PreferencesPath(folder));
    } catch (const engine::GameError& error) {
        throw CommandFailure{std::string("cannot open the data folder: ") + error.what()};
    }
}

/// The root config of the game's assets, for the new-game record. The database owns it.
struct LoadedRoot {
    std::unique_ptr<engine::AssetDatabase> database;
    engine::Ref<RootConfig> root;
};

LoadedRoot LoadRootConfig() {
    const fs::path configFolder = engine::AssetDatabase::DefaultAssetsRoot() / "config";
    LoadedRoot loaded{std::make_unique<engine::AssetDatabase>(), nullptr};
    loaded.database->LoadDirectory(configFolder, "assets/config");
    const auto& problems = loaded.database->Problems();
    // The first problem of the asset's file, optionally only those of one of its fields.
    auto firstProblem = [&](const std::string& assetName, const std::string& field) -> std::string {
        for (const auto& problem : problems)
            if ((assetName.empty() || fs::path(problem.file).stem() == assetName) &&
                problem.field.rfind(field, 0) == 0)
                return problem.ToString();
        return {};
    };
    auto roots = loaded.database->All<RootConfig>();
    if (roots.empty() || !roots.front()->energy) {
        const std::string cause = firstProblem("", "");
        throw CommandFailure{"no root config with an energy config in '" + configFolder.string() + "'" +
                             (cause.empty() ? "" : " (first problem: " + cause + ")")};
    }
    // A new game takes only the energy config from the content; problems elsewhere (a unit, a
    // level, the root's other parts) do not change it, but a damaged energy config would.
    loaded.root = roots.front();
    std::string cause = firstProblem(loaded.root->name, "energy");
    if (cause.empty()) cause = firstProblem(loaded.root->energy->name, "");
    if (!cause.empty()) throw CommandFailure{"the energy config a new game needs has problems, the first: " + cause};
    return loaded;
}

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CommandFailure{"cannot read '" + path.string() + "'"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw CommandFailure{"cannot read '" + path.string() + "'"};
    return text.str();
}

/// The stored save as it is (enciphered or plain), for keeping it before it is replaced.
std::optional<std::string> StoredSaveText(const engine::PreferenceStore& store, const PlayerSaveData& record) {
    if (store.HasKey(record.StorageKey_Encrypted())) return store.GetString(record.StorageKey_Encrypted());
    if (store.HasKey(record.StorageKey_Old())) return store.GetString(record.StorageKey_Old());
    return std::nullopt;
}

/// Keeps the current save beside the store; returns a phrase for the report line.
std::string KeepCurrentSave(const engine::FilePreferenceStore& store, const PlayerSaveData& record) {
    std::optional<std::string> current = StoredSaveText(store, record);
    if (!current) return "there was no previous save";
    try {
        const fs::path kept = KeptSaveFiles::Keep(store.Path().parent_path(), record.name + ".backup", *current);
        return "previous save kept in " + kept.string();
    } catch (const engine::GameError& error) {
        throw CommandFailure{std::string("cannot keep the current save as a backup, nothing changed: ") + error.what()};
    }
}

std::string WriteFailure(const engine::FilePreferenceStore& store) {
    if (!store.FlushProblem().empty()) return store.FlushProblem();
    return "could not write '" + store.Path().string() + "'";
}

/// Stores the record enciphered and makes it durable.
void StoreRecord(PlayerSaveData& record, const std::shared_ptr<engine::FilePreferenceStore>& store) {
    record.UsePreferenceStore(store);
    if (!record.Save()) throw CommandFailure{WriteFailure(*store)};
}

int Export(const SaveCommandLine& line, std::ostream& out, std::ostream& err) {
    fs::path folder;
    try {
        folder = engine::DataFolder::ResolveExisting(line.dataDir);
    } catch (const engine::GameError& error) {
        throw CommandFailure{std::string("cannot open the data folder: ") + error.what()};
    }
    // Read only: whatever is wrong with the store, exporting must not move or repair anything,
    // and must never print a new game in place of a save it could not read.
    const engine::FilePreferenceStore store(engine::DataFolder::PreferencesPath(folder),
                                            engine::FilePreferenceStore::Access::ReadOnly);
    if (!store.LoadProblem().empty()) throw CommandFailure{store.LoadProblem() + "; nothing was exported"};
    PlayerSaveData probe;
    if (store.HasKey(probe.StorageKey_Encrypted())) {
        std::string document;
        try {
            document = Crypto::Decrypt(store.GetString(probe.StorageKey_Encrypted()));
        } catch (const engine::GameError& error) {
            throw CommandFailure{std::string("the stored save cannot be deciphered: ") + error.what()};
        }
        const std::string problem = PlayerSaveData::DocumentProblem(document, false);
        if (!problem.empty()) throw CommandFailure{"the stored save cannot be read: " + problem};
        out << document << "\n";
        return 0;
    }
    if (store.HasKey(probe.StorageKey_Old())) {
        const std::string document = store.GetString(probe.StorageKey_Old());
        const std::string problem = PlayerSaveData::DocumentProblem(document, false);
        if (!problem.empty()) throw CommandFailure{"the stored save (plain form) cannot be read: " + problem};
        out << document << "\n";
        return 0;
    }
    // Nothing stored yet: print what the game would start from, and say that it is not a save.
    LoadedRoot loaded = LoadRootConfig();
    PlayerSaveData newGame;
    newGame.Reset(*loaded.root);
    out << newGame.ToJson(true) << "\n";
    err << "fernmoor save export: no save is stored in '" << store.Path().string()
        << "' yet; printed the document a new game starts from\n";
    return 0;
}

/// The document of a file to import, as a command failure.
std::string ImportedDocument(const std::string& fileText, const fs::path& file) {
    try {
        return ReadImportedSave(fileText, file);
    } catch (const engine::GameError& error) {
        throw CommandFailure{error.what()};
    }
}

int Import(const SaveCommandLine& line, std::ostream& out) {
    const fs::path file = line.operands.front();
    const std::string document = ImportedDocument(ReadWholeFile(file), file);

    auto store = OpenStore(line.dataDir, true);
    PlayerSaveData record;
    const std::string kept = KeepCurrentSave(*store, record);
    try {
        store->SetString(record.StorageKey_Encrypted(), Crypto::Encrypt(document));
    } catch (const engine::GameError& error) {
        throw CommandFailure{std::string("cannot store the save: ") + error.what()};
    }
    if (!store->Flush()) throw CommandFailure{WriteFailure(*store)};
    out << "Imported the save from " << file.string() << " into " << store->Path().string() << "; " << kept << "\n";
    return 0;
}

int Reset(const SaveCommandLine& line, std::ostream& out) {
    LoadedRoot loaded = LoadRootConfig();
    auto store = OpenStore(line.dataDir, true);
    PlayerSaveData record;
    const std::string kept = KeepCurrentSave(*store, record);
    record.Reset(*loaded.root);
    StoreRecord(record, store);
    out << "Started a new game in " << store->Path().string() << "; " << kept << "\n";
    return 0;
}

} // namespace

std::string ReadImportedSave(const std::string& fileText, const std::filesystem::path& file) {
    const std::string notADocument = '\'' + file.string() + "' is not a save document: ";
    std::string document = fileText;
    if (!nlohmann::json::accept(fileText)) {
        try {
            document = Crypto::Decrypt(fileText);
        } catch (const engine::GameError&) {
            throw engine::GameError(notADocument + "neither JSON nor an enciphered save");
        }
    }
    const std::string problem = PlayerSaveData::DocumentProblem(document, true);
    if (!problem.empty()) throw engine::GameError(notADocument + problem);
    // The core of every save the game has written; an object without them is some other JSON.
    const nlohmann::json parsed = nlohmann::json::parse(document);
    for (const char* member : {"currency", "worldMap"})
        if (!parsed.contains(member)) throw engine::GameError(notADocument + "member '" + member + "' is missing");
    return document;
}

int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SaveCommandLine line;
    try {
        line = ParseSaveCommandLine(args);
    } catch (const UsageError& error) {
        err << "fernmoor " << error.message << "\n" << kUsage << "\n";
        return 2;
    }
    // The one-line reports are the output; the log's progress lines would only clutter them.
    struct QuietLog {
        engine::Log::Level previous = engine::Log::PrintLevel();
        QuietLog() { engine::Log::SetPrintLevel(engine::Log::Level::Warning); }
        ~QuietLog() { engine::Log::SetPrintLevel(previous); }
    } quietLog;
    try {
        if (line.command == "export") return Export(line, out, err);
        if (line.command == "import") return Import(line, out);
        return Reset(line, out);
    } catch (const CommandFailure& failure) {
        err << "fernmoor save " << line.command << ": " << failure.message << "\n";
    } catch (const std::exception& error) {
        err << "fernmoor save " << line.command << ": " << error.what() << "\n";
    }
    return 1;
}

} // namespace fern
