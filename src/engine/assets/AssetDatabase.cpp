/*
 * Turns JSON texts into linked, validated assets and records the problems met on the way.
 * LoadDirectory first reads its files into memory; like LoadSources, it then hands the texts to a
 * Loader, which creates the assets, reads their fields, links references and validates. While
 * fields are read, the Loader also acts as the reader's resolver, queuing references and embedded
 * assets for the later passes. Assets that were created stay in the database even when a later
 * pass reports problems with them.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/assets/FieldIO.h"
#include "engine/assets/JsonFiles.h"
#include "engine/core/GameError.h"

namespace fern::engine {

std::string AssetDatabase::Problem::ToString() const {
    if (field.empty()) return file + ": " + reason;
    return file + ": " + field + ": " + reason;
}

AssetDatabase::AssetDatabase() = default;
AssetDatabase::~AssetDatabase() = default;

namespace {

// Drops the folders and the last extension: "assets/config/units/Snappy.json" gives "Snappy", so
// files in different folders still share one set of names.
std::string StemOf(const std::string& displayPath) {
    return std::filesystem::path(displayPath).stem().string();
}

} // namespace

/// One loading pass over a set of files: parse and create, read fields, link, validate.
class AssetDatabase::Loader : public ReferenceResolver {
public:
    explicit Loader(AssetDatabase& db) : db(db) {}

    void Run(const std::vector<SourceFile>& files) {
        struct Parsed {
            const SourceFile* file;
            Json json;
            Ref<Asset> asset;
        };
        std::vector<Parsed> parsed;
        parsed.reserve(files.size());
        std::unordered_map<std::string, std::string> firstFileOfName;
        // Seeded with the assets already held, so a file that clashes with an earlier load or a
        // run-time asset is reported too.
        for (const auto& entry : db.assets) firstFileOfName.emplace(entry.asset->name, entry.displayPath);

        // 1. Parse every file and create its asset, so that references can point anywhere.
        for (const auto& file : files) {
            // With exceptions turned off, a syntax error gives a discarded value instead of
            // throwing, so the loop can go on with the next file.
            Json json = Json::parse(file.text, nullptr, false);
            if (json.is_discarded()) {
                Report(file.displayPath, "", "invalid JSON" + ParseErrorDetail(file.text));
                continue;
            }
            if (!json.is_object()) {
                Report(file.displayPath, "", "expected a JSON object");
                continue;
            }
            auto typeIt = json.find("type");
            if (typeIt == json.end() || !typeIt->is_string()) {
                Report(file.displayPath, "type", "missing \"type\"");
                continue;
            }
            // Refers into `json`, so it must not be used once `json` is moved into `parsed` below.
            const std::string& typeName = typeIt->get_ref<const std::string&>();
            Ref<Asset> asset = AssetRegistry::Instance().Create(typeName);
            if (!asset) {
                Report(file.displayPath, "type", "unknown type '" + typeName + "'");
                continue;
            }
            asset->name = StemOf(file.displayPath);
            // An existing entry is left alone: given a/Snappy.json and then b/Snappy.json, the
            // second is dropped and `it->second` names the first.
            auto [it, inserted] = firstFileOfName.emplace(asset->name, file.displayPath);
            if (!inserted) {
                Report(file.displayPath, "", "asset name '" + asset->name + "' is already used by " + it->second);
                continue;
            }
            parsed.push_back({&file, std::move(json), asset});
        }
        // Registration has to be finished before linking, which looks targets up by name; files
        // can then refer to each other in any order.
        for (auto& p : parsed) db.AddEntry(p.file->displayPath, p.asset);

        // 2. Read the fields; references are collected and linked afterwards.
        for (auto& p : parsed) {
            // Request, Embedded and the problem callback label what they record with this file, so
            // it must be set before ReadFields.
            currentFile = p.file->displayPath;
            ReadContext context;
            context.reportUnknownMembers = true;
            context.resolver = this;
            context.onProblem = [this](const std::string& path, const std::string& reason) {
                Report(currentFile, path, reason);
            };
            FieldReader reader(p.json, context, "");
            p.asset->ReadFields(reader);
            reader.ReportUnknownMembers();
            // Queued after ReadFields, so assets passed to Embedded during it are validated before
            // their owner.
            toValidate.push_back({currentFile, "", p.asset});
        }

        // 3. Link.
        for (auto& request : requests) {
            // Searches the whole database, so targets may come from earlier loads. A file rejected
            // in step 1 has no entry, and references to it are reported here as well.
            Ref<Asset> target = db.Find(request.name);
            if (!target) {
                Report(request.file, request.path, "reference to missing asset '" + request.name + "'");
            } else if (!request.assign(target)) {
                // A false result from `assign` means the target exists but does not fit the field.
                Report(request.file, request.path,
                       "expected a " + std::string(request.expectedType) + ", but '" + request.name + "' is a " +
                           target->TypeName());
            }
        }

        // 4. Validate, now that every reference is in place.
        for (auto& item : toValidate) {
            struct Validation : AssetValidation {
                Loader* loader;
                const std::string* file;
                const std::string* prefix;
                void Error(const std::string& fieldPath, const std::string& reason) override {
                    // Places the asset's own path before the field: prefix "attack" and field
                    // "range" give "attack.range". If either is empty, the other stands alone
                    // without a dot.
                    std::string path = prefix->empty() ? fieldPath
                                       : fieldPath.empty() ? *prefix
                                                           : *prefix + "." + fieldPath;
                    loader->Report(*file, path, reason);
                }
            } validation;
            validation.loader = this;
            validation.file = &item.file;
            validation.prefix = &item.prefix;
            try {
                item.asset->Validate(validation);
            } catch (const std::exception& e) {
                // An exception becomes a problem of this asset, and the remaining assets are still
                // validated.
                validation.Error("", e.what());
            }
        }
    }

    void Request(const std::string& path, const std::string& name, std::function<bool(const Ref<Asset>&)> assign,
                 const char* expectedType) override {
        // `assign` runs in step 3, when the reader and its context are gone, so it must not refer
        // to either.
        requests.push_back({currentFile, path, name, std::move(assign), expectedType});
    }

    void Embedded(const std::string& path, const Ref<Asset>& asset) override {
        toValidate.push_back({currentFile, path, asset});
    }

    void Report(const std::string& file, const std::string& field, const std::string& reason) {
        db.problems.push_back({file, field, reason});
    }

private:
    static std::string ParseErrorDetail(const std::string& text) { return JsonParseErrorDetail(text); }

    struct PendingReference {
        std::string file;
        std::string path;
        std::string name;
        std::function<bool(const Ref<Asset>&)> assign;
        // Only the pointer is kept, so the text must live until linking; a string literal does.
        const char* expectedType;
    };
    struct PendingValidation {
        std::string file;
        std::string prefix;
        Ref<Asset> asset;
    };

    AssetDatabase& db;
    std::string currentFile;
    std::vector<PendingReference> requests;
    std::vector<PendingValidation> toValidate;
};

bool AssetDatabase::LoadSources(const std::vector<SourceFile>& files) {
    // Compares counts because problems pile up across loads: with 3 from before and none added,
    // this load still returns true.
    std::size_t before = problems.size();
    Loader loader(*this);
    loader.Run(files);
    return problems.size() == before;
}

bool AssetDatabase::LoadDirectory(const std::filesystem::path& directory, const std::string& displayPrefix) {
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        problems.push_back({displayPrefix, "", "asset folder not found at " + directory.string()});
        return false;
    }
    std::vector<std::string> paths = ListJsonFiles(directory, error);

    std::vector<SourceFile> files;
    files.reserve(paths.size());
    for (const auto& relative : paths) {
        std::string display = displayPrefix + "/" + relative;
        std::ifstream in(directory / relative, std::ios::binary);
        if (!in) {
            problems.push_back({display, "", "cannot be read"});
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back({display, text.str()});
    }
    std::size_t before = problems.size();
    Loader loader(*this);
    loader.Run(files);
    return problems.size() == before && !error;
}

void AssetDatabase::Add(const Ref<Asset>& asset) {
    if (!asset || asset->name.empty()) throw GameError("an asset added at run time needs a name");
    if (Find(asset->name)) throw GameError("asset name '" + asset->name + "' is already used");
    AddEntry("(run time)", asset);
}

// Callers must make sure the name is free. For a duplicate, emplace would keep the old asset in
// `byName` while `assets` gained the new one, so Find and All would disagree.
void AssetDatabase::AddEntry(const std::string& displayPath, const Ref<Asset>& asset) {
    assets.push_back({displayPath, asset});
    byName.emplace(asset->name, asset);
}

Ref<Asset> AssetDatabase::Find(std::string_view assetName) const {
    // The map is keyed by std::string without lookup by view, hence the temporary string.
    auto it = byName.find(std::string(assetName));
    return it == byName.end() ? nullptr : it->second;
}

void AssetDatabase::ThrowMissing(std::string_view assetName) {
    throw GameError("missing config asset '" + std::string(assetName) + "'");
}

std::filesystem::path AssetDatabase::DefaultAssetsRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("FERNMOOR_ASSETS_DIR"); env && *env) return env;
    return std::filesystem::path(FERN_SOURCE_DIR) / "assets";
}

} // namespace fern::engine
