#pragma once
// The checks of `fernmoor --check-assets`, run in this order after the assets have loaded
// (loading reports broken files, unknown fields, missing config references and each asset's own
// validation). A new check is a function of its own file taking the AssetCheckContext, added to
// the list in AssetChecks.cpp.
#include <vector>

namespace fern {

class AssetCheckContext;

struct AssetCheck {
    const char* name;
    void (*run)(AssetCheckContext& context);
};

class AssetChecks {
public:
    static const std::vector<AssetCheck>& All();
};

/// Every sprite, template, animator, clip and sound a config asset names exists and loads.
void CheckConfigReferences(AssetCheckContext& context);
/// Every template loads with every sprite, sound and clip it names, and has components.
void CheckTemplateFiles(AssetCheckContext& context);
/// Every sprite an animator's clips switch to exists.
void CheckAnimatorFiles(AssetCheckContext& context);
/// Units, shots, pickups and backgrounds have the template they are played with.
void CheckPlayedTemplates(AssetCheckContext& context);
/// Every island has levels, and every level's stored id is its place in the world.
void CheckWorldLayout(AssetCheckContext& context);
/// The audio mixer layout reads and has the groups and switches the game sets.
void CheckAudioMixer(AssetCheckContext& context);
/// The fonts the game draws its text with are installed.
void CheckFonts(AssetCheckContext& context);
/// Every language has the English tables' keys, and every key a config or template names exists.
void CheckStringTableEntries(AssetCheckContext& context);
/// Every tutorial step points at a widget and waits for a trigger its level or the map has.
void CheckTutorials(AssetCheckContext& context);

} // namespace fern
