// libFuzzer target: a string table file of any content. The string tables' own loader is not in
// the tree yet; until it is, this feeds the path their files share with every JSON asset: the
// parser with its positioned parse errors, and a flat object of texts read field by field.
#include "FuzzSupport.h"
#include "engine/assets/FieldIO.h"
#include "engine/assets/JsonFiles.h"
#include "engine/core/Log.h"

#include <map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fern::engine::LogCapture quiet;
    const std::string text = fern::fuzz::Text(data, size);
    (void)fern::engine::JsonParseErrorDetail(text);
    const fern::engine::Json json = fern::engine::Json::parse(text, nullptr, false);
    if (!json.is_object()) return 0;
    fern::engine::ReadContext context;
    std::vector<std::string> problems;
    context.onProblem = [&](const std::string& path, const std::string& reason) { problems.push_back(path + reason); };
    std::map<std::string, std::string> table;
    for (auto it = json.begin(); it != json.end(); ++it) {
        std::string value;
        fern::engine::fields::FromJson(*it, value, context, it.key());
        table[it.key()] = value;
    }
    return 0;
}
