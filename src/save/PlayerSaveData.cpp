#include "save/PlayerSaveData.h"

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/EnergyConfig.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/AcceptingJsonSax.h"
#include "engine/assets/FieldIO.h"
#include "engine/assets/JsonFiles.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/storage/FilePreferenceStore.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StorageError.h"
#include "save/Crypto.h"
#include "save/KeptSaveFiles.h"

namespace fern {

FERN_ASSET_IMPL(PlayerSaveData)

namespace {

/// The dino every new player starts with.
constexpr const char* kStartingDinoName = "Snappy";

// The catalogue lookups return maps of name to config; accept plain lists of configs too.
template <class Entry>
const auto& ConfigOf(const Entry& entry) {
    // Decided at compile time: a map entry has a member called second, a plain config pointer does
    // not.
    if constexpr (requires { entry.second; })
        return entry.second;
    else
        return entry;
}

/// Far more members than any object of a save has (the largest holds one per level).
constexpr std::size_t kMostMembers = 10000;

/// Reads a text without building anything and notes an object of more than kMostMembers
/// members. A document keeps its members in order and looks up each new one among those before
/// it, so one object of a hundred thousand members (a 1.7 MB file) took 12 seconds to read.
class MemberCounter : public engine::AcceptingJsonSax {
public:
    bool tooMany = false;

    bool start_object(std::size_t) override {
        members.push_back(0);
        return true;
    }
    // Keys come only in the innermost open object.
    bool key(string_t&) override {
        tooMany = ++members.back() > kMostMembers;
        return !tooMany;
    }
    bool end_object() override {
        members.pop_back();
        return true;
    }

private:
    std::vector<std::size_t> members;
};

/// Parses a document for reading: a JSON object, with the renamed members of older builds
/// moved to their current names (a member under the current name wins).
std::optional<engine::Json> ParseDocument(const std::string& text, std::string& problem) {
    MemberCounter counter;
    (void)engine::Json::sax_parse(text.begin(), text.end(), &counter);
    if (counter.tooMany) {
        problem = "the save data has an object of more than " + std::to_string(kMostMembers) + " members";
        return std::nullopt;
    }
    engine::Json json = engine::Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        problem = "the save data is not valid JSON" + engine::JsonParseErrorDetail(text);
        return std::nullopt;
    }
    if (!json.is_object()) {
        problem = "the save data is not a JSON object";
        return std::nullopt;
    }
    auto timer = json.find("timer");
    if (timer != json.end() && timer->is_object()) {
        auto old = timer->find(TimerSaveData::kEnergyTimerStartedAlias);
        if (old != timer->end() && !timer->contains("energyTimerStarted")) (*timer)["energyTimerStarted"] = *old;
    }
    return json;
}

/// Overwrites `record` from a parsed document, reporting each member it had to leave alone.
void ReadParsed(const engine::Json& json, PlayerSaveData& record,
                std::function<void(const std::string&, const std::string&)> onProblem) {
    engine::ReadContext context;
    context.onProblem = std::move(onProblem);
    context.reportUnknownMembers = false;
    engine::fields::FromJson(json, record, context, "");
}

/// True when the enciphered text deciphers to a JSON object: the form Load can take.
bool CanBeLoaded(const std::string& enciphered) {
    try {
        std::string problem;
        return ParseDocument(Crypto::Decrypt(enciphered), problem).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// Both storage keys are built from name, so changing it makes Load look under other keys.
PlayerSaveData::PlayerSaveData() { name = kAssetName; }

// Unsubscribes first, so the bus is not left with a reference to a destroyed listener.
PlayerSaveData::~PlayerSaveData() { Disable(); }

void PlayerSaveData::UsePreferenceStore(engine::Ref<engine::PreferenceStore> newStore,
                                        std::filesystem::path newKeptFilesFolder) {
    store = std::move(newStore);
    keptFilesFolder = std::move(newKeptFilesFolder);
    if (keptFilesFolder.empty())
        if (auto* file = dynamic_cast<engine::FilePreferenceStore*>(store.get()))
            keptFilesFolder = file->Path().parent_path();
    lastKnownStoredText.reset();
    saveStatus = SaveStatus();
    // A store that will refuse every save (its file could not be read at start) is failing from
    // the start: the player is told before the first change is lost, not after.
    if (store) {
        const std::string problem = store->WriteProblem();
        if (!problem.empty()) {
            saveStatus.isFailing = true;
            saveStatus.lastProblem = problem;
        }
    }
}

void PlayerSaveData::Enable() {
    if (isSubscribed) return;
    MetagameEventService::Instance().AddListener(*this);
    isSubscribed = true;
}

void PlayerSaveData::Disable() {
    if (!isSubscribed) return;
    // During teardown the bus may be gone before this record, so its existence is checked before
    // it is asked for.
    if (MetagameEventService::HasInstance()) MetagameEventService::Instance().RemoveListener(*this);
    isSubscribed = false;
}

std::string PlayerSaveData::StorageKey_Encrypted() const { return name + " (encrypted)"; }

std::string PlayerSaveData::StorageKey_Old() const { return name; }

void PlayerSaveData::Load() {
    if (!store) throw engine::GameError("Player Save Data has no preference store to load from");
    const std::string encryptedKey = StorageKey_Encrypted();
    if (store->HasKey(encryptedKey)) {
        const std::string stored = store->GetString(encryptedKey);
        ReadDocument(Crypto::Decrypt(stored));
        // Set after ReadDocument, which throws on unreadable text: such a text stays unknown and
        // Save will keep a copy before replacing it. Set before NotifyChange, because the
        // announcement can lead to a Save that compares against it.
        lastKnownStoredText = stored;
        NotifyChange();
        engine::Log::Info("Loaded save data from the encrypted preference store.");
        return;
    }
    if (store->HasKey(StorageKey_Old())) {
        ReadDocument(store->GetString(StorageKey_Old()));
        // When the record is enabled, this announcement can trigger a Save under the encrypted
        // key, which later loads then prefer over the plain one.
        NotifyChange();
        engine::Log::Info("Loaded save data from the old preference store.");
        return;
    }
    engine::Log::Warning("No data found to load. Keeping Player Save Data as it is.");
}

bool PlayerSaveData::Save() {
    if (!store) throw engine::GameError("Player Save Data has no preference store to save to");
    const std::string enciphered = Crypto::Encrypt(ToJson(true));
    try {
        KeepUnreadableStoredText();
    } catch (const engine::StorageError& error) {
        // Replacing the text now would lose it for good; the record stays in memory and the
        // next announced change tries again.
        const std::string problem =
            std::string("the stored save data cannot be read and could not be kept: ") + error.what();
        engine::Log::Error("Did not save: " + problem);
        return SaveFailed(problem);
    }
    store->SetString(StorageKey_Encrypted(), enciphered);
    lastKnownStoredText = enciphered;
    if (!store->Flush()) {
        const std::string problem = store->FlushProblem();
        return SaveFailed(problem.empty() ? "the preference store could not be written" : problem);
    }
    if (saveStatus.isFailing) engine::Log::Info("Saving works again after " + std::to_string(saveStatus.failedSaves) +
                                                " failed saves.");
    saveStatus.isFailing = false;
    engine::Log::Info("Saved save data to the encrypted preference store.");
    return true;
}

bool PlayerSaveData::SaveFailed(const std::string& problem) {
    saveStatus.isFailing = true;
    ++saveStatus.failedSaves;
    saveStatus.lastProblem = problem;
    return false;
}

// Works only on the text about to be replaced, so Save calls it before SetString. A StorageError
// from Keep passes through to Save, which then gives up without overwriting anything.
void PlayerSaveData::KeepUnreadableStoredText() {
    const std::string key = StorageKey_Encrypted();
    if (!store->HasKey(key)) return;
    const std::string stored = store->GetString(key);
    // The usual case: the store still holds what this record last read or wrote, so deciphering
    // and parsing it on each save is avoided.
    if (lastKnownStoredText && *lastKnownStoredText == stored) return;
    if (CanBeLoaded(stored)) return;
    std::string keptAt;
    if (!keptFilesFolder.empty()) {
        keptAt = KeptSaveFiles::Keep(keptFilesFolder, name + ".unreadable", stored).string();
    } else {
        // A store without a folder (in memory): keep the text under a key of its own.
        keptAt = name + " (unreadable " + KeptSaveFiles::TimeStamp() + ")";
        // Not flushed here; the flush at the end of Save covers this key together with the new
        // document.
        store->SetString(keptAt, stored);
        keptAt = "the preference store key '" + keptAt + "'";
    }
    engine::Log::Error("The stored save data could not be read; kept it unchanged in " + keptAt +
                       " before saving over it.");
}

void PlayerSaveData::Reset(const RootConfig& rootConfig) {
    if (!rootConfig.energy) throw engine::GameError("Cannot reset Player Save Data: the root config has no energy config");
    worldMap = WorldMapSaveData();
    worldMap.lastPlayedLevelId = LevelId(0, 0);
    worldMap.maxPlayedLevelId = LevelId(0, 0);
    currency = CurrencySaveData::Initial(*rootConfig.energy);
    unclaimedCurrency = CurrencySaveData::Empty();
    cheats = CheatsSaveData();
    settings = SettingsSaveData();
    hero = HeroSaveData();
    dinos = DinosSaveData();
    shots = ShotsSaveData();
    spells = SpellsSaveData();
    unlockables = UnlockablesSaveData();
    timer = TimerSaveData();
    fasterShotsSaveData = FasterShotsSaveData();
    dailyOffers = DailyOffersSaveData();
    rewardTrack = RewardTrackSaveData();
    starterPack = StarterPackSaveData();
    legendaryPack = StarterPackSaveData();
    hints = HintsSaveData();
    giveUsFeedback = GiveUsFeedbackSaveData();
    rateThisApp = RateThisAppSaveData();
    tutorial = TutorialSaveData();
    NotifyChange();
}

void PlayerSaveData::PrepareSaveData(const WorldConfig& worldConfig, const TimeService& timeService,
                                     bool cheatsEnabled) {
    // Lifted however this pass ends, so a throwing catalogue lookup cannot leave saving off.
    struct Suppression {
        Suppression() { MetagameEventService::ignoreSaveDataUpdates = true; }
        // Sets the shared flag to false instead of restoring an earlier value, so this pass should
        // not be run inside another section that suppresses announcements.
        ~Suppression() { MetagameEventService::ignoreSaveDataUpdates = false; }
    } suppression;

    cheats.skipStarChestAnimations = cheatsEnabled;

    for (const auto& entry : worldConfig.FindAllDinoConfigs()) {
        const auto& dinoConfig = ConfigOf(entry);
        if (!dinoConfig) continue;
        // Runs for each configured dino on every pass, so one added to the catalogue later gets
        // its record in an existing save too.
        dinos.GetOrCreateDino(*dinoConfig);
        if (dinoConfig->name == kStartingDinoName) {
            dinos.UnlockDino(*dinoConfig);
            dinos.ClaimDino(*dinoConfig);
        }
    }
    for (const auto& entry : worldConfig.FindAllShotConfigs())
        if (const auto& shotConfig = ConfigOf(entry)) shots.GetOrCreateShot(*shotConfig);
    for (const auto& entry : worldConfig.FindAllSpellConfigs())
        if (const auto& spellConfig = ConfigOf(entry)) spells.GetOrCreateSpell(*spellConfig);

    // Counted once, before the repairs below change anything.
    const int acquiredStars = worldMap.CountAcquiredStars();
    // The first island is opened and claimed whatever the star count, so a new game has somewhere
    // to play.
    worldMap.UnlockIsland(0);
    worldMap.ClaimIsland(0);

    for (std::size_t i = 0; i < worldConfig.islands.size(); ++i) {
        const auto& islandConfig = worldConfig.islands[i];
        if (!islandConfig) continue;
        const int islandIdx = static_cast<int>(i);
        // A copy taken before the unlocks below; what they change in worldMap does not show in it.
        const IslandSaveData island = worldMap.GetIslandSaveData(islandIdx);
        // With thresholds 0, 10 and 25 and 12 stars, islands 0 and 1 are unlocked and island 0 is
        // claimed by the pass over island 1. Island 2 is left as it is: nothing here locks an
        // island again.
        if (acquiredStars >= islandConfig->StarsToUnlock()) {
            worldMap.UnlockIsland(islandIdx);
            // An island counts as claimed once the island after it is unlocked.
            if (islandIdx > 0) worldMap.ClaimIsland(islandIdx - 1);
        }
        // The chest is unlocked but not claimed, unlike the feature unlocks further down, which
        // get both.
        if (islandConfig->HasAquiredAllAvailableStars(island) && islandConfig->chest)
            unlockables.Unlock(*islandConfig->chest);
        for (std::size_t j = 0; j < islandConfig->levels.size(); ++j) {
            // A configured level beyond the stored list reads as 0 stars and is skipped, so the
            // config may have more levels than the save.
            if (island.GetAquiredStarsForLevel(static_cast<int>(j)) < 1) continue;
            for (const auto& unlockable : islandConfig->levels[j].unlockables) {
                // Only feature unlocks are repaired here; dino, shot, spell and offer unlocks
                // carry rewards that the level result grants.
                if (!std::dynamic_pointer_cast<FeatureUnlockConfig>(unlockable)) continue; // also skips null
                // A feature that is already unlocked is left alone, even if it is still unclaimed;
                // claiming here applies to those this pass unlocks.
                if (unlockables.HasUnlocked(*unlockable)) continue;
                unlockables.Unlock(*unlockable);
                unlockables.Claim(*unlockable);
            }
        }
    }

    AutoRepairUnclaimedCurrencies();
    AutoRepairRewardTrackSeasonDate(timeService);
}

// Writes the fields directly and announces nothing, so a caller other than PrepareSaveData also
// has to wait for, or make, an announcement to get the result saved.
void PlayerSaveData::AutoRepairUnclaimedCurrencies() {
    // Unclaimed amounts only bridge granting a reward and showing it; they were already counted
    // in the balance when granted, so they are dropped, not moved.
    if (!unclaimedCurrency.IsEmpty()) {
        engine::Log::Error("Had to autorepair unclaimed currency. It was " + unclaimedCurrency.ToString() + ".");
        unclaimedCurrency = CurrencySaveData::Empty();
    }
    for (DinoSaveData& dino : dinos.dinos) {
        if (dino.unclaimedCards == 0) continue;
        engine::Log::Error("Had to autorepair " + std::to_string(dino.unclaimedCards) + " unclaimed cards for dino " +
                           dino.name);
        dino.unclaimedCards = 0;
    }
    for (ShotSaveData& shot : shots.shots) {
        if (shot.unclaimedCards == 0) continue;
        engine::Log::Error("Had to autorepair " + std::to_string(shot.unclaimedCards) + " unclaimed cards for shot " +
                           shot.name);
        shot.unclaimedCards = 0;
    }
}

void PlayerSaveData::AutoRepairRewardTrackSeasonDate(const TimeService& timeService) {
    // IsSeasonPassActive compares the pass date with this one, so an unlocked track needs a start
    // date. A date already present is kept.
    if (rewardTrack.isUnlocked && timer.rewardTrackSeasonStarted.empty())
        timer.rewardTrackSeasonStarted = timeService.TodayAsString();
}

std::string PlayerSaveData::ToJson(bool /*prettyPrint*/) const { return engine::ToJsonText(*this, 4); }

void PlayerSaveData::ReadDocument(const std::string& json) {
    std::string problem;
    std::optional<engine::Json> parsed = ParseDocument(json, problem);
    // Parsing finishes before the first field is written, so text that is not a JSON object leaves
    // the record untouched. Members absent from a valid document keep their current values.
    if (!parsed) throw engine::GameError("Cannot read Player Save Data: " + problem);
    ReadParsed(*parsed, *this, [](const std::string& path, const std::string& reason) {
        engine::Log::Warning("Save data member '" + path + "' keeps its current value: " + reason);
    });
}

void PlayerSaveData::FromJson(const std::string& json) {
    ReadDocument(json);
    NotifyChange();
}

std::string PlayerSaveData::DocumentProblem(const std::string& json, bool countMemberProblems) {
    std::string problem;
    std::optional<engine::Json> parsed = ParseDocument(json, problem);
    // After a failed parse problem holds the reason; after a good one it is still empty, which is
    // the answer when member problems do not count.
    if (!parsed || !countMemberProblems) return problem;
    // A trial read into a throwaway record that is never enabled, so the live record and the bus
    // are not involved. The callback keeps the first problem and drops later ones.
    PlayerSaveData scratch;
    ReadParsed(*parsed, scratch, [&problem](const std::string& path, const std::string& reason) {
        if (problem.empty()) problem = "member '" + path + "': " + reason;
    });
    return problem;
}

void PlayerSaveData::NotifyChange() const { MetagameEventService::SaveDataWasUpdated(); }

void PlayerSaveData::HandleEvent(MetagameEvent& metagameEvent) {
    if (!dynamic_cast<SaveDataWasUpdatedEvent*>(&metagameEvent)) return;
    try {
        Save();
    } catch (const std::exception& error) {
        // The change stays in memory and is saved with the next announcement; the change that
        // was announced must not fail because saving did.
        engine::Log::Error(std::string("Could not save Player Save Data: ") + error.what());
        SaveFailed(error.what());
    }
}

std::string PlayerSaveData::Encrypt() const { return Crypto::Encrypt(plainText); }

std::string PlayerSaveData::Decrypt() const { return Crypto::Decrypt(Crypto::Encrypt(plainText)); }

} // namespace fern
