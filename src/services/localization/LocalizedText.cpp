#include "services/localization/LocalizedText.h"

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace fern {

FERN_COMPONENT_IMPL(LocalizedText)

LocalizedText& LocalizedText::Attach(engine::Text& text, const std::string& table, const std::string& entry) {
    engine::GameObject& object = text.gameObject();
    LocalizedText* localized = object.GetComponent<LocalizedText>();
    if (!localized) localized = &object.AddComponent<LocalizedText>();
    localized->key = {table, entry};
    localized->Refresh();
    return *localized;
}

void LocalizedText::SetArguments(std::vector<std::string> values) {
    if (values == arguments && shownGeneration == LocalizedStringLookup::Generation()) return;
    arguments = std::move(values);
    Refresh();
}

void LocalizedText::Refresh() {
    shownGeneration = LocalizedStringLookup::Generation();
    if (key.IsEmpty()) return;
    if (auto* text = gameObject().GetComponent<engine::Text>())
        text->SetText(Loc::FormatPattern(LocalizedStringLookup::Text(key), arguments));
}

void LocalizedText::Awake() { Refresh(); }

void LocalizedText::LateUpdate() {
    if (shownGeneration != LocalizedStringLookup::Generation()) Refresh();
}

} // namespace fern
