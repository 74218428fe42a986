#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "common/events/MetagameEventService.h"
#include "engine/assets/Fields.h"
#include "save/CheatsSaveData.h"
#include "save/CurrencySaveData.h"
#include "save/DailyOffersSaveData.h"
#include "save/DinosSaveData.h"
#include "save/FasterShotsSaveData.h"
#include "save/GiveUsFeedbackSaveData.h"
#include "save/HeroSaveData.h"
#include "save/HintsSaveData.h"
#include "save/RateThisAppSaveData.h"
#include "save/RewardTrackSaveData.h"
#include "save/SaveStatus.h"
#include "save/SettingsSaveData.h"
#include "save/ShotsSaveData.h"
#include "save/SpellsSaveData.h"
#include "save/TutorialSaveData.h"
#include "save/StarterPackSaveData.h"
#include "save/TimerSaveData.h"
#include "save/UnlockablesSaveData.h"
#include "save/WorldMapSaveData.h"

namespace fern::engine {
class PreferenceStore;
}

namespace fern {

class RootConfig;
class WorldConfig;
class TimeService;

/// All persistent player state, in one record that hangs from the root config.
///
/// The stored document is the record's JSON (members in declaration order, every field
/// written), enciphered with Crypto and kept in the preference store under
/// "<asset name> (encrypted)"; the plain key "<asset name>" of older builds is only ever read.
/// Every change of a sub-record announces itself on the metagame bus, and the record saves
/// itself on that announcement while it is enabled (subscribed).
///
/// An enciphered text that cannot be read is never lost: the first save that would replace it
/// keeps the text as it was in a file beside the store and logs an error naming that file.
class PlayerSaveData : public engine::Asset, public MetagameEventListener {
public:
    static constexpr const char* kAssetName = "Player Save Data";

    /// Free text for checking the cipher by eye (see Encrypt/Decrypt).
    std::string plainText = "Water";
    /// Format version slot; nothing sets or reads it.
    int version = 0;
    CheatsSaveData cheats;
    SettingsSaveData settings;
    CurrencySaveData currency;
    /// Granted but not yet shown as collected; never survives a restart (PrepareSaveData).
    CurrencySaveData unclaimedCurrency;
    HeroSaveData hero;
    WorldMapSaveData worldMap;
    DinosSaveData dinos;
    ShotsSaveData shots;
    SpellsSaveData spells;
    UnlockablesSaveData unlockables;
    TimerSaveData timer;
    DailyOffersSaveData dailyOffers;
    RewardTrackSaveData rewardTrack;
    StarterPackSaveData starterPack;
    StarterPackSaveData legendaryPack;
    HintsSaveData hints;
    GiveUsFeedbackSaveData giveUsFeedback;
    RateThisAppSaveData rateThisApp;
    FasterShotsSaveData fasterShotsSaveData;
    /// Where the tutorials stand (appended last: older documents without it read as none).
    TutorialSaveData tutorial;

    FERN_ASSET(PlayerSaveData, engine::Asset, plainText, version, cheats, settings, currency,
               unclaimedCurrency, hero, worldMap, dinos, shots, spells, unlockables, timer,
               dailyOffers, rewardTrack, starterPack, legendaryPack, hints, giveUsFeedback,
               rateThisApp, fasterShotsSaveData, tutorial)

    PlayerSaveData();
    ~PlayerSaveData() override;
    /// The record is one object that listens on the bus; copies would be a second save slot.
    PlayerSaveData(const PlayerSaveData&) = delete;
    PlayerSaveData& operator=(const PlayerSaveData&) = delete;

    /// Where Load and Save go. `keptFilesFolder` receives unreadable saves that a save replaces;
    /// empty = the folder of a FilePreferenceStore, else such texts are kept under a store key.
    void UsePreferenceStore(engine::Ref<engine::PreferenceStore> store,
                            std::filesystem::path keptFilesFolder = {});
    engine::PreferenceStore* Store() const { return store.get(); }
    /// Whether the last save reached the disk, and how many failed since UsePreferenceStore; a
    /// store that will refuse to write counts as failing from the start.
    const SaveStatus& GetSaveStatus() const { return saveStatus; }

    /// Subscribes to the metagame bus (the engine enabling the asset). Idempotent.
    void Enable();
    /// Unsubscribes. Idempotent; the destructor does it too.
    void Disable();
    bool IsEnabled() const { return isSubscribed; }

    /// "<asset name> (encrypted)".
    std::string StorageKey_Encrypted() const;
    /// "<asset name>": the plain JSON of older builds; read, never written or deleted.
    std::string StorageKey_Old() const;

    /// Fills the record from the store: the enciphered key first, else the old plain key, else
    /// a warning and no change. A stored text that cannot be deciphered or read throws
    /// GameError and leaves the record as it was.
    void Load();
    /// Writes the enciphered document to the store and flushes it. Throws GameError without a
    /// store. Returns whether the flush succeeded (a failure is logged by the store).
    bool Save();
    /// A new game: every sub-record replaced; plainText and version kept. Announces.
    void Reset(const RootConfig& rootConfig);
    /// Creates the records the catalogue needs and repairs stored values, with announcements
    /// suppressed; what it changes is saved with the next announced change.
    void PrepareSaveData(const WorldConfig& worldConfig, const TimeService& timeService, bool cheatsEnabled);
    void AutoRepairUnclaimedCurrencies();
    void AutoRepairRewardTrackSeasonDate(const TimeService& timeService);

    /// The pretty-printed document (always pretty-printed; the argument is kept for callers).
    std::string ToJson(bool prettyPrint = true) const;
    /// Overwrites the fields whose members are present, then announces. Throws GameError when
    /// the text is not a JSON object; a member of the wrong kind keeps its field and logs a
    /// warning naming the member; unknown members are ignored.
    void FromJson(const std::string& json);
    /// Why FromJson would not take `json` as it is: "" when it would. With `countMemberProblems`
    /// a member of the wrong kind counts too (FromJson itself only warns about those).
    static std::string DocumentProblem(const std::string& json, bool countMemberProblems);

    void NotifyChange() const;
    void MakeDirty() const { NotifyChange(); }

    bool IsMainHandler() override { return false; }
    /// Saves on SaveDataWasUpdatedEvent; ignores every other event.
    void HandleEvent(MetagameEvent& metagameEvent) override;

    /// Crypto.Encrypt(plainText), for checking the cipher by eye.
    std::string Encrypt() const;
    /// Crypto.Decrypt(Crypto.Encrypt(plainText)).
    std::string Decrypt() const;

private:
    /// Overwrites from the document without announcing.
    void ReadDocument(const std::string& json);
    /// Before the enciphered key is replaced: keeps a stored text that cannot be read.
    void KeepUnreadableStoredText();
    /// Records a failed save and returns false.
    bool SaveFailed(const std::string& problem);

    engine::Ref<engine::PreferenceStore> store;
    std::filesystem::path keptFilesFolder;
    /// The enciphered text this record last read from or wrote to the store. A stored text
    /// that differs was put there by someone else and is checked before it is replaced.
    std::optional<std::string> lastKnownStoredText;
    bool isSubscribed = false;
    SaveStatus saveStatus;
};

} // namespace fern
