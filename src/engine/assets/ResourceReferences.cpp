#include "engine/assets/ResourceReferences.h"

#include "engine/assets/FieldIO.h"

namespace fern::engine {

namespace {

constexpr ResourceKind kKinds[] = {ResourceKind::Sprite, ResourceKind::Template, ResourceKind::Animator,
                                   ResourceKind::Clip, ResourceKind::Audio};

void Collect(const Json& json, const std::string& path, std::vector<FoundResourceReference>& found) {
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        for (ResourceKind kind : kKinds) {
            std::string_view prefix = ResourcePrefix(kind);
            if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0) {
                found.push_back({path, kind, text.substr(prefix.size())});
                return;
            }
        }
    } else if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) Collect(*it, fields::JoinPath(path, it.key()), found);
    } else if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) Collect(json[i], fields::IndexPath(path, i), found);
    }
}

} // namespace

std::vector<FoundResourceReference> ResourceReferences::InAsset(const Asset& asset) {
    Json object = Json::object();
    FieldWriter writer(object);
    asset.WriteFields(writer);
    std::vector<FoundResourceReference> found;
    Collect(object, "", found);
    return found;
}

std::vector<FoundResourceReference> ResourceReferences::InJsonText(std::string_view text) {
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    std::vector<FoundResourceReference> found;
    if (!json.is_discarded()) Collect(json, "", found);
    return found;
}

} // namespace fern::engine
