#include "engine/render/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"

namespace fern::engine {

namespace {

/// Decodes one UTF-8 sequence at `i` (advancing it); U+FFFD for a broken one.
std::uint32_t NextCodepoint(std::string_view s, std::size_t& i) {
    // Bytes are read as unsigned because a negative char would break the range test and shifts
    // below.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte's top bits give the number of continuation bytes; -1 marks a stray
    // continuation or invalid lead.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    // Keeps only the lead's payload bits. For E2 82 AC, extra is 2, the mask is 0x0F, and the
    // bytes combine to U+20AC.
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    std::size_t start = i++;
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) {
            // Resume just after the lead byte, so a valid character that interrupts a broken
            // sequence is still decoded.
            i = start + 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    return cp;
}

} // namespace

TextCache::TextCache(SDL_Renderer* renderer_, FontLibrary& fonts_) : renderer(renderer_), fonts(fonts_) {}

TextCache::~TextCache() = default;

void TextCache::SetRenderer(SDL_Renderer* value) {
    // Textures belong to the SDL renderer that made them, so none may outlive the switch.
    entries.clear();
    renderer = value;
}

void TextCache::SplitRuns(std::string_view text, std::size_t begin, std::size_t end, FontWeight weight, int size) {
    runs.clear();
    const FontLibrary::Face& primary = fonts.Primary(weight, size);
    std::size_t i = begin;
    while (i < end) {
        std::size_t at = i;
        std::uint32_t cp = NextCodepoint(text, i);
        // Faces are compared by address: anything but the primary face counts as fallback.
        bool fallback = &fonts.ForCodepoint(weight, size, cp) != &primary;
        if (!runs.empty() && runs.back().fallback == fallback)
            runs.back().end = i;
        else
            runs.push_back({at, i, fallback});
    }
}

int TextCache::MeasureRange(std::string_view text, std::size_t begin, std::size_t end, FontWeight weight, int size) {
    SplitRuns(text, begin, end, weight, size);
    int total = 0;
    for (const Run& r : runs) {
        const FontLibrary::Face& face = r.fallback ? fonts.Fallback(weight, size) : fonts.Primary(weight, size);
        TTF_Font* font = fonts.Use(face);
        if (!font) continue;
        runText.assign(text.substr(r.begin, r.end - r.begin));
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, runText.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

// Fills lines with byte ranges and widths. An empty paragraph still yields a line, so "a\n" gives
// two.
void TextCache::LayOut(std::string_view text, FontWeight weight, int size, int wrapWidth) {
    lines.clear();
    std::size_t paragraph = 0;
    while (paragraph <= text.size()) {
        std::size_t stop = text.find('\n', paragraph);
        if (stop == std::string_view::npos) stop = text.size();
        std::size_t lineStart = paragraph;
        if (wrapWidth > 0) {
            // Greedy: extend the line word by word while it fits; a word wider than the box
            // stays whole on its own line.
            std::size_t lastFit = lineStart;
            std::size_t pos = lineStart;
            while (pos < stop) {
                std::size_t space = text.find(' ', pos);
                if (space == std::string_view::npos || space > stop) space = stop;
                int w = MeasureRange(text, lineStart, space, weight, size);
                // If "aa bb" fits but "aa bb cc" does not, the line ends after "bb" and the next
                // starts at "cc". Without the lastFit test, an overlong first word would never
                // advance.
                if (w > wrapWidth && lastFit > lineStart) {
                    std::size_t end = lastFit;
                    lines.push_back({lineStart, end, MeasureRange(text, lineStart, end, weight, size)});
                    lineStart = end;
                    while (lineStart < stop && text[lineStart] == ' ') ++lineStart;
                    lastFit = lineStart;
                    pos = lineStart;
                    continue;
                }
                lastFit = space;
                pos = space + 1;
            }
        }
        lines.push_back({lineStart, stop, MeasureRange(text, lineStart, stop, weight, size)});
        paragraph = stop + 1;
    }
}

SDL_Surface* TextCache::Compose(std::string_view text, FontWeight weight, int size, TextAlign align, int& outW,
                                int& outH, bool draw) {
    const FontLibrary::Face& primary = fonts.Primary(weight, size);
    const FontLibrary::Face& fallback = fonts.Fallback(weight, size);
    int ascent = std::max(primary.ascent, fallback.font ? fallback.ascent : 0);
    int lineHeight = std::max(primary.height, fallback.font ? fallback.height : 0);
    int lineSkip = std::max(primary.lineSkip, lineHeight);
    int width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    outW = width;
    outH = lines.empty() ? 0 : lineSkip * static_cast<int>(lines.size() - 1) + lineHeight;
    if (!draw || !renderer || width <= 0 || outH <= 0) return nullptr;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0x00FFFFFFu);
    const SDL_Color white{255, 255, 255, 255};
    int y = 0;
    for (const Line& l : lines) {
        int x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - l.width : (width - l.width) / 2;
        SplitRuns(text, l.begin, l.end, weight, size);
        for (const Run& r : runs) {
            const FontLibrary::Face& face = r.fallback ? fallback : primary;
            TTF_Font* font = fonts.Use(face);
            if (!font) continue;
            runText.assign(text.substr(r.begin, r.end - r.begin));
            SDL_Surface* part = TTF_RenderUTF8_Blended(font, runText.c_str(), white);
            if (!part) continue;
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_BLEND);
            SDL_Rect dst{x, y + ascent - face.ascent, part->w, part->h};
            SDL_BlitSurface(part, nullptr, surface, &dst);
            x += part->w;
            SDL_FreeSurface(part);
        }
        y += lineSkip;
    }
    return surface;
}

const TextCache::Entry* TextCache::Get(std::string_view text, FontWeight weight, int pixelSize, TextAlign align,
                                       int wrapWidth, bool texture) {
    if (pixelSize <= 0 || !fonts.available()) return nullptr;
    key.clear();
    key += static_cast<char>('0' + static_cast<int>(weight));
    key += static_cast<char>('0' + static_cast<int>(align));
    key += std::to_string(pixelSize);
    key += ':';
    key += std::to_string(wrapWidth);
    key += '|';
    key.append(text);
    auto it = entries.find(key);
    if (it != entries.end()) {
        if (it->second.lastUsed != frame) ++it->second.framesUsed;
        it->second.lastUsed = frame;
        if (texture && !it->second.composed) MakeTexture(text, weight, pixelSize, align, wrapWidth, it->second);
        return &it->second;
    }

    Entry entry;
    entry.lastUsed = frame;
    entry.framesUsed = 1;
    if (text.empty()) {
        entry.composed = true;
    } else if (texture) {
        MakeTexture(text, weight, pixelSize, align, wrapWidth, entry);
    } else {
        // The size is what Compose would give: the widest line and the lines' height.
        LayOut(text, weight, pixelSize, wrapWidth);
        int w = 0, h = 0;
        Compose(text, weight, pixelSize, align, w, h, false);
        entry.size = {static_cast<float>(w), static_cast<float>(h)};
    }
    if (entries.size() >= maxEntries) Evict();
    return &entries.emplace(key, std::move(entry)).first->second;
}

void TextCache::MakeTexture(std::string_view text, FontWeight weight, int size, TextAlign align, int wrapWidth,
                            Entry& entry) {
    entry.composed = true;
    LayOut(text, weight, size, wrapWidth);
    int w = 0, h = 0;
    SDL_Surface* surface = Compose(text, weight, size, align, w, h, true);
    entry.size = {static_cast<float>(w), static_cast<float>(h)};
    if (!surface) return;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        entry.texture = std::make_unique<Texture>(w, h, tex, false);
        if (IsLarge(entry)) ++passing;
    } else {
        Log::Error("Could not make a texture for a text of " + std::to_string(w) + "x" + std::to_string(h) +
                   " pixels: " + SDL_GetError());
    }
}

bool TextCache::IsLarge(const Entry& entry) {
    return entry.texture && static_cast<long>(entry.texture->width()) * entry.texture->height() >= passingFromPixels;
}

void TextCache::NextFrame() {
    ++frame;
    if (passing > 0) {
        passing = 0;
        for (auto it = entries.begin(); it != entries.end();) {
            const Entry& e = it->second;
            if (!IsLarge(e) || e.framesUsed >= settledFrames) {
                ++it;
            } else if (frame - e.lastUsed > passingKeepFrames) {
                it = entries.erase(it);
            } else {
                ++passing;
                ++it;
            }
        }
    }
    if (frame % 60 != 0) return;
    for (auto it = entries.begin(); it != entries.end();)
        it = frame - it->second.lastUsed > keepFrames ? entries.erase(it) : std::next(it);
}

std::size_t TextCache::pixelBytes() const {
    std::size_t total = 0;
    for (const auto& [k, e] : entries)
        if (e.texture)
            total += static_cast<std::size_t>(e.texture->width()) * static_cast<std::size_t>(e.texture->height()) * 4u;
    return total;
}

std::vector<std::pair<std::string, std::size_t>> TextCache::PixelBytesByText() const {
    std::vector<std::pair<std::string, std::size_t>> texts;
    for (const auto& [k, e] : entries)
        if (e.texture)
            texts.emplace_back(k, static_cast<std::size_t>(e.texture->width()) *
                                      static_cast<std::size_t>(e.texture->height()) * 4u);
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return texts;
}

void TextCache::Evict() {
    // Drop the older half; a cache this full is churning anyway.
    std::vector<std::uint64_t> ages;
    ages.reserve(entries.size());
    for (const auto& [k, e] : entries) ages.push_back(e.lastUsed);
    std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
    // The upper median: ages 1, 2, 3, 4 give a cut of 3. Entries used this frame are spared below,
    // so the cache can exceed maxEntries when one frame needs more.
    std::uint64_t cut = ages[ages.size() / 2];
    for (auto it = entries.begin(); it != entries.end();)
        it = it->second.lastUsed <= cut && it->second.lastUsed != frame ? entries.erase(it) : std::next(it);
}

} // namespace fern::engine
