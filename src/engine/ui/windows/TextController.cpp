#include "engine/ui/windows/TextController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace fern::engine {

std::string TextController::Format(const std::string& format, const std::string& first, const std::string& second) {
    std::string out;
    out.reserve(format.size() + first.size() + second.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && (format[i + 1] == '0' || format[i + 1] == '1')) {
            out += format[i + 1] == '0' ? first : second;
            i += 2;
            continue;
        }
        out += format[i];
    }
    return out;
}

void TextController::Write() {
    if (text) text->SetText(Format(formatString, value, value2));
}

void TextController::Show(const std::string& first) {
    Show();
    SetText(first);
}

void TextController::Show(const std::string& first, const std::string& second) {
    Show();
    SetText(first, second);
}

void TextController::Show() {
    if (text && !text->gameObject().activeSelf()) text->gameObject().SetActive(true);
}

void TextController::Hide() {
    if (text && text->gameObject().activeSelf()) text->gameObject().SetActive(false);
}

void TextController::SetText(const std::string& first) { SetText(first, std::string()); }

void TextController::SetText(const std::string& first, const std::string& second) {
    value = first;
    value2 = second;
    Write();
}

void TextController::UpdateLocalizedFormatString(const std::string& format) {
    formatString = format;
    Write();
}

void TextController::UseExtraColor(bool useExtra) {
    if (!text) return;
    if (!originalTextColor) originalTextColor = text->color;
    text->color = useExtra ? extraTextColor : *originalTextColor;
}

} // namespace fern::engine
