#include "engine/render/PixelCompositor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define FERN_COMPOSITOR_AVX2 1
#endif

namespace fern::engine {

namespace {

// Every path below computes the same thing, so the picture does not depend on which one ran:
//   tinted  = source channel * tint / 255 (alpha too), rounded;
//   colour  = (tinted colour * a + target colour * (255 - a)) / 255, rounded;
//   alpha   = (255 * a + target alpha * (255 - a)) / 255, rounded;
// which is SDL's blend mode with colour and alpha modulation, in exact integer arithmetic.

inline std::uint32_t Div255(std::uint32_t x) { return (x + 128u + ((x + 128u) >> 8)) >> 8; }

/// Div255 on the two 16-bit lanes of 0x00FF00FF at once (each lane at most 255 * 255).
inline std::uint32_t DivideLanesBy255(std::uint32_t lanes) {
    lanes += 0x00800080u;
    return ((lanes + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

/// The source pixel multiplied by the tint.
inline std::uint32_t Tinted(std::uint32_t p, PixelTint t) {
    return (Div255((p >> 24) * t.a) << 24) | (Div255(((p >> 16) & 0xFFu) * t.r) << 16) |
           (Div255(((p >> 8) & 0xFFu) * t.g) << 8) | Div255((p & 0xFFu) * t.b);
}

/// One pixel `src` (already tinted) over `dst`.
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src;
    const std::uint32_t ia = 255u - a;
    const std::uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * ia;
    // The alpha lane is blended as if the source's alpha channel were full.
    const std::uint32_t ag = (((src >> 8) & 0xFFu) | 0x00FF0000u) * a + ((dst >> 8) & 0x00FF00FFu) * ia;
    return DivideLanesBy255(rb) | (DivideLanesBy255(ag) << 8);
}

#if defined(__SSE2__) || defined(FERN_COMPOSITOR_AVX2)

/// Div255 on eight 16-bit lanes (each at most 255 * 255).
inline __m128i Div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

/// Two pixels widened to 16-bit lanes (B, G, R, A, B, G, R, A) over two target pixels.
inline __m128i OverWide(__m128i s, __m128i d) {
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    s = _mm_or_si128(s, alphaLanes);
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a)));
    return Div255x8(sum);
}

/// Four pixels over four target pixels; `tint` (B, G, R, A, B, G, R, A in 16-bit lanes)
/// multiplies the source first when `Tinted`.
template <bool IsTinted>
inline __m128i Over4(__m128i src, __m128i dst, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sLo = _mm_unpacklo_epi8(src, zero), sHi = _mm_unpackhi_epi8(src, zero);
    if constexpr (IsTinted) {
        sLo = Div255x8(_mm_mullo_epi16(sLo, tint));
        sHi = Div255x8(_mm_mullo_epi16(sHi, tint));
    }
    __m128i lo = OverWide(sLo, _mm_unpacklo_epi8(dst, zero));
    __m128i hi = OverWide(sHi, _mm_unpackhi_epi8(dst, zero));
    return _mm_packus_epi16(lo, hi);
}

/// Blends four source pixels into `out`, skipping fully transparent groups and copying fully
/// opaque untinted ones.
template <bool IsTinted>
inline void Blend4(__m128i p, std::uint32_t* out, __m128i tint) {
    const __m128i alpha = _mm_srli_epi32(p, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) return;
    if constexpr (!IsTinted) {
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), p);
            return;
        }
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), Over4<IsTinted>(p, d, tint));
}

inline __m128i TintLanes(PixelTint t) {
    return _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
}

#endif

/// 1 / step, or 0 for a step too small to move a sample across a row (see SolveSpan).
inline double InverseStep(double step) { return std::abs(step) < 1e-12 ? 0.0 : 1.0 / step; }

/// The range of target columns [lo, hi) where base + X * step lies in [min, max), with
/// `inverse` from InverseStep(step); false when no column does. Multiplying by the inverse
/// (a division per row costs more than the rest of a short row's setup) may put an end a
/// hair off: callers keep a column of slack and test every sample.
inline bool SolveSpan(double base, double inverse, int min, int max, double& lo, double& hi) {
    if (inverse == 0.0) {
        if (base < min || base >= max) return false;
        lo = -std::numeric_limits<double>::infinity();
        hi = std::numeric_limits<double>::infinity();
        return true;
    }
    double a = (min - base) * inverse, b = (max - base) * inverse;
    lo = std::min(a, b);
    hi = std::max(a, b);
    return true;
}

/// Blends `n` consecutive source pixels onto `n` consecutive target pixels: a straight,
/// unscaled picture.
template <bool IsTinted>
__attribute__((always_inline)) inline void BlendRun(const std::uint32_t* src, std::uint32_t* out, int n, PixelTint tint) {
    int i = 0;
#if defined(__SSE2__) || defined(FERN_COMPOSITOR_AVX2)
    const __m128i tintLanes = TintLanes(tint);
    for (; i + 4 <= n; i += 4)
        Blend4<IsTinted>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), out + i, tintLanes);
#endif
    for (; i < n; ++i) {
        std::uint32_t p = src[i];
        if constexpr (IsTinted) p = Tinted(p, tint);
        out[i] = Over(p, out[i]);
    }
}

/// floor and ceil for values well inside the int range, inline (no libm call per row).
inline int FloorToInt(double v) {
    const int i = static_cast<int>(v);
    return i - (static_cast<double>(i) > v ? 1 : 0);
}
inline int CeilToInt(double v) {
    const int i = static_cast<int>(v);
    return i + (static_cast<double>(i) < v ? 1 : 0);
}

/// 16.16 fixed point, rounded to nearest; inline (no libm call on the per-row path).
inline std::int64_t ToFixed(double v) {
    const double t = v * 65536.0 + 0.5;
    std::int64_t i = static_cast<std::int64_t>(t);
    return i - (static_cast<double>(i) > t ? 1 : 0);
}

/// Walks one target row through the source in 16.16 fixed point. Trim() first narrows the
/// row to the columns whose samples land inside the source's content, so the blend loop
/// needs no bounds test per pixel.
struct RowSampler {
    const std::uint32_t* pixels;
    std::int64_t pitch;
    PixelRect content;
    std::int64_t fx, fy, stepX, stepY;

    bool Inside(std::int64_t x, std::int64_t y) const {
        return static_cast<std::uint64_t>((x >> 16) - content.x0) < static_cast<std::uint64_t>(content.x1 - content.x0) &&
               static_cast<std::uint64_t>((y >> 16) - content.y0) < static_cast<std::uint64_t>(content.y1 - content.y0);
    }

    /// Narrows [x0, x1) to the columns whose samples are inside, moving the start point with
    /// x0. Each sample coordinate moves monotonically along the row, so the inside columns are
    /// one run and trimming both ends finds it exactly.
    void Trim(int& x0, int& x1) {
        while (x0 < x1 && !Inside(fx, fy)) {
            ++x0;
            fx += stepX;
            fy += stepY;
        }
        while (x1 > x0 && !Inside(fx + (x1 - 1 - x0) * stepX, fy + (x1 - 1 - x0) * stepY)) --x1;
    }

    std::uint32_t Next() {
        const std::uint32_t p = pixels[(fy >> 16) * pitch + (fx >> 16)];
        fx += stepX;
        fy += stepY;
        return p;
    }
};

template <bool IsTinted>
__attribute__((always_inline)) inline void BlendSampled(RowSampler& sampler, std::uint32_t* out, int n, PixelTint tint) {
    int i = 0;
#if defined(__SSE2__) || defined(FERN_COMPOSITOR_AVX2)
    const __m128i tintLanes = TintLanes(tint);
    for (; i + 4 <= n; i += 4) {
        const std::uint32_t p0 = sampler.Next(), p1 = sampler.Next(), p2 = sampler.Next(), p3 = sampler.Next();
        Blend4<IsTinted>(_mm_set_epi32(static_cast<int>(p3), static_cast<int>(p2), static_cast<int>(p1),
                                     static_cast<int>(p0)),
                       out + i, tintLanes);
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t p = sampler.Next();
        if constexpr (IsTinted) p = Tinted(p, tint);
        out[i] = Over(p, out[i]);
    }
}

#if defined(FERN_COMPOSITOR_AVX2)

// Eight pixels at a time where the processor has AVX2 (checked once at run time; the build
// itself targets plain x86-64). The same integer arithmetic as above, so either path draws the
// same picture. The 256-bit unpack and pack instructions work within 128-bit halves; unpacking
// then packing again restores the pixel order.

#define FERN_AVX2 __attribute__((target("avx2")))

FERN_AVX2 inline __m256i Div255x16(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

FERN_AVX2 inline __m256i OverWide8(__m256i s, __m256i d) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alphaLanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    s = _mm256_or_si256(s, alphaLanes);
    __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, _mm256_sub_epi16(full, a)));
    return Div255x16(sum);
}

template <bool IsTinted>
FERN_AVX2 inline void Blend8(__m256i p, std::uint32_t* out, __m256i tint) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i alpha = _mm256_and_si256(p, alphaMask);
    if (_mm256_testz_si256(alpha, alphaMask)) return;
    if constexpr (!IsTinted) {
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), p);
            return;
        }
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
    __m256i sLo = _mm256_unpacklo_epi8(p, zero), sHi = _mm256_unpackhi_epi8(p, zero);
    if constexpr (IsTinted) {
        sLo = Div255x16(_mm256_mullo_epi16(sLo, tint));
        sHi = Div255x16(_mm256_mullo_epi16(sHi, tint));
    }
    const __m256i lo = OverWide8(sLo, _mm256_unpacklo_epi8(d, zero));
    const __m256i hi = OverWide8(sHi, _mm256_unpackhi_epi8(d, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(lo, hi));
}

/// The lanes below `n` (0 < n < 8) all set.
FERN_AVX2 inline __m256i FirstLanes(int n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

/// Blend8 for the last few pixels of a row: `p` holds zeros outside `lanes`, and `out` has
/// room for eight pixels, of which only those in `lanes` change. A row ends in one step
/// instead of a pixel at a time; short rows (a turned limb is a few dozen pixels wide) spend
/// much of their time there.
template <bool IsTinted>
FERN_AVX2 inline void Blend8Tail(__m256i p, std::uint32_t* out, __m256i tint, __m256i lanes) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i alpha = _mm256_and_si256(p, alphaMask);
    if (_mm256_testz_si256(alpha, alphaMask)) return;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
    __m256i blended;
    if (!IsTinted && _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi32(alpha, alphaMask),
                                                          _mm256_andnot_si256(lanes, _mm256_set1_epi32(-1)))) == -1) {
        blended = p;
    } else {
        const __m256i zero = _mm256_setzero_si256();
        __m256i sLo = _mm256_unpacklo_epi8(p, zero), sHi = _mm256_unpackhi_epi8(p, zero);
        if constexpr (IsTinted) {
            sLo = Div255x16(_mm256_mullo_epi16(sLo, tint));
            sHi = Div255x16(_mm256_mullo_epi16(sHi, tint));
        }
        blended = _mm256_packus_epi16(OverWide8(sLo, _mm256_unpacklo_epi8(d, zero)),
                                      OverWide8(sHi, _mm256_unpackhi_epi8(d, zero)));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_blendv_epi8(d, blended, lanes));
}

FERN_AVX2 inline __m256i TintLanes8(PixelTint t) {
    return _mm256_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
}

/// `room`: pixels the target row has from `out` on (at least n); a tail with room for eight
/// is blended in one step.
template <bool IsTinted>
FERN_AVX2 void BlendRunAvx2(const std::uint32_t* src, std::uint32_t* out, int n, int room, PixelTint tint) {
    const __m256i tintLanes = TintLanes8(tint);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        Blend8<IsTinted>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), out + i, tintLanes);
    if (i == n) return;
    if (room - i >= 8) {
        const __m256i lanes = FirstLanes(n - i);
        Blend8Tail<IsTinted>(_mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes), out + i, tintLanes,
                             lanes);
        return;
    }
    BlendRun<IsTinted>(src + i, out + i, n - i, tint);
}

/// BlendRunAvx2 on a run read backwards: out[i] takes at[-i]. Groups of eight are loaded
/// and turned round in a register.
template <bool IsTinted>
FERN_AVX2 void BlendReversedRunAvx2(const std::uint32_t* at, std::uint32_t* out, int n, int room, PixelTint tint) {
    const __m256i tintLanes = TintLanes8(tint);
    const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at - i - 7));
        Blend8<IsTinted>(_mm256_permutevar8x32_epi32(p, reverse), out + i, tintLanes);
    }
    if (i == n) return;
    std::uint32_t rest[8];
    for (int j = 0; j < n - i; ++j) rest[j] = at[-i - j];
    BlendRunAvx2<IsTinted>(rest, out + i, n - i, room - i, tint);
}

/// The sampler's walk, eight columns at a time with a gather. Needs sample coordinates that
/// fit 32-bit 16.16 fixed point (pictures under 32768 pixels a side; the caller checks).
template <bool IsTinted>
FERN_AVX2 void BlendSampledAvx2(RowSampler& sampler, std::uint32_t* out, int n, int room, PixelTint tint) {
    const __m256i tintLanes = TintLanes8(tint);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i pitch = _mm256_set1_epi32(static_cast<int>(sampler.pitch));
    const int sx = static_cast<int>(sampler.stepX), sy = static_cast<int>(sampler.stepY);
    const __m256i stepX8 = _mm256_set1_epi32(sx * 8), stepY8 = _mm256_set1_epi32(sy * 8);
    __m256i fx = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(sampler.fx)),
                                  _mm256_mullo_epi32(lane, _mm256_set1_epi32(sx)));
    __m256i fy = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(sampler.fy)),
                                  _mm256_mullo_epi32(lane, _mm256_set1_epi32(sy)));
    const int* base = reinterpret_cast<const int*>(sampler.pixels);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i index =
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(fy, 16), pitch), _mm256_srai_epi32(fx, 16));
        Blend8<IsTinted>(_mm256_i32gather_epi32(base, index, 4), out + i, tintLanes);
        fx = _mm256_add_epi32(fx, stepX8);
        fy = _mm256_add_epi32(fy, stepY8);
    }
    if (i < n && room - i >= 8) {
        // The lanes past the row's end are not read.
        const __m256i lanes = FirstLanes(n - i);
        const __m256i index =
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(fy, 16), pitch), _mm256_srai_epi32(fx, 16));
        Blend8Tail<IsTinted>(_mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, index, lanes, 4), out + i,
                             tintLanes, lanes);
        return;
    }
    sampler.fx += static_cast<std::int64_t>(i) * sampler.stepX;
    sampler.fy += static_cast<std::int64_t>(i) * sampler.stepY;
    BlendSampled<IsTinted>(sampler, out + i, n - i, tint);
}

#undef FERN_AVX2

bool DetectAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

#endif

/// Whether the eight-pixel paths run: on processors that have them, unless a test asked for
/// the portable path.
bool& WidePathsEnabled() {
#if defined(FERN_COMPOSITOR_AVX2)
    static bool enabled = DetectAvx2();
#else
    static bool enabled = false;
#endif
    return enabled;
}

bool IsStraight(const SourceMap& map) { return map.xStepX == 1.0 && map.xStepY == 0.0 && map.yStepX == 0.0; }
bool IsStraightMirrored(const SourceMap& map) {
    return map.xStepX == -1.0 && map.xStepY == 0.0 && map.yStepX == 0.0;
}

/// One target row of a straight draw at the picture's own size: source row `sy`, target
/// columns [x0, x1); column X reads source column X + offset, or offset - X when mirrored.
struct StraightRow {
    int sy = 0, x0 = 0, x1 = 0, offset = 0;
};

/// The straight row at target row `y`; false when it draws nothing. Drawing and the opaque
/// cover both work from this, so a covered pixel is exactly one the later draw writes.
inline bool StraightRowAt(const SourceMap& map, bool mirrored, PixelRect c, PixelRect clip, int y, StraightRow& r) {
    const double baseX = map.originX + y * map.yStepX;
    const double baseY = map.originY + y * map.yStepY;
    if (!(baseY >= c.y0 && baseY < c.y1)) return false;
    if (!(baseX > -1e9 && baseX < 1e9)) return false;  // placed absurdly far away
    r.sy = FloorToInt(baseY);
    r.offset = FloorToInt(baseX);
    if (mirrored) {
        r.x0 = std::max(clip.x0, r.offset - c.x1 + 1);
        r.x1 = std::min(clip.x1, r.offset - c.x0 + 1);
    } else {
        r.x0 = std::max(clip.x0, c.x0 - r.offset);
        r.x1 = std::min(clip.x1, c.x1 - r.offset);
    }
    return r.x1 > r.x0;
}

/// Target columns [from, to) of a straight row.
template <bool IsTinted, bool Wide>
__attribute__((always_inline)) inline void BlendStraight(const std::uint32_t* src, std::uint32_t* row, int from,
                                                         int to, int offset, bool mirrored, int rowWidth,
                                                         PixelTint tint) {
    if (!mirrored) {
#if defined(FERN_COMPOSITOR_AVX2)
        if constexpr (Wide) {
            BlendRunAvx2<IsTinted>(src + from + offset, row + from, to - from, rowWidth - from, tint);
            return;
        }
#endif
        BlendRun<IsTinted>(src + from + offset, row + from, to - from, tint);
        return;
    }
    // Mirrored: the row's run read backwards (no mirrored copy of the picture is kept).
#if defined(FERN_COMPOSITOR_AVX2)
    if constexpr (Wide) {
        BlendReversedRunAvx2<IsTinted>(src + (offset - from), row + from, to - from, rowWidth - from, tint);
        return;
    }
#endif
    constexpr int kChunk = 512;
    std::uint32_t reversed[kChunk];
    for (; from < to; from += kChunk) {
        const int n = std::min(kChunk, to - from);
        const std::uint32_t* at = src + (offset - from);
        for (int i = 0; i < n; ++i) reversed[i] = at[-i];
        BlendRun<IsTinted>(reversed, row + from, n, tint);
    }
}

template <bool IsTinted, bool Wide>
__attribute__((always_inline)) inline void CompositeRows(const SourcePixels& source, const TargetPixels& target,
                                                         PixelRect clip, const SourceMap& map, PixelTint tint,
                                                         int firstRow, int endRow, const RowSkips& skips) {
    const PixelRect c = source.content;
    // A straight picture at its own size (the common case: rasterised at the size it is
    // drawn), or the same mirrored left to right: whole runs of source pixels, no sampling.
    const bool unit = IsStraight(map);
    const bool mirroredUnit = IsStraightMirrored(map);
    const std::int64_t stepX = ToFixed(map.xStepX);
    const std::int64_t stepY = ToFixed(map.xStepY);
    const double inverseX = InverseStep(map.xStepX), inverseY = InverseStep(map.xStepY);
    // The gather works in 32-bit lanes: the sample coordinates and eight steps of them must fit.
    constexpr std::int64_t kLaneLimit = std::int64_t{1} << 28;
    [[maybe_unused]] const bool fitsGather = source.width < 32768 && source.height < 32768 &&
                            static_cast<std::int64_t>(source.pitch) * source.height < (std::int64_t{1} << 31) &&
                            std::abs(stepX) < kLaneLimit && std::abs(stepY) < kLaneLimit;
    if (unit || mirroredUnit) {
        for (int y = firstRow; y < endRow; ++y) {
            StraightRow r;
            if (!StraightRowAt(map, mirroredUnit, c, clip, y, r)) continue;
            std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
            const std::uint32_t* src = source.pixels + static_cast<std::ptrdiff_t>(r.sy) * source.pitch;
            const PixelSpan skip = skips.At(y);
            if (skip.empty() || skip.x1 <= r.x0 || skip.x0 >= r.x1) {
                BlendStraight<IsTinted, Wide>(src, row, r.x0, r.x1, r.offset, mirroredUnit, target.width, tint);
                continue;
            }
            if (skip.x0 > r.x0)
                BlendStraight<IsTinted, Wide>(src, row, r.x0, skip.x0, r.offset, mirroredUnit, target.width, tint);
            if (skip.x1 < r.x1)
                BlendStraight<IsTinted, Wide>(src, row, skip.x1, r.x1, r.offset, mirroredUnit, target.width, tint);
        }
        return;
    }
    // Sampled rows are set up a batch at a time, then drawn: each row's setup is a long chain of
    // arithmetic that the processor overlaps with the next rows' only while no drawing (with
    // branches it cannot foresee) stands between them.
    struct RowStart {
        int y, x0, x1;
        std::int64_t fx, fy;
    };
    constexpr int kBatch = 32;
    RowStart starts[kBatch];
    for (int batchStart = firstRow; batchStart < endRow; batchStart += kBatch) {
        const int batchEnd = std::min(endRow, batchStart + kBatch);
        int count = 0;
        for (int y = batchStart; y < batchEnd; ++y) {
            const double baseX = map.originX + y * map.yStepX;
            const double baseY = map.originY + y * map.yStepY;
            double loX, hiX, loY, hiY;
            if (!SolveSpan(baseX, inverseX, c.x0, c.x1, loX, hiX)) continue;
            if (!SolveSpan(baseY, inverseY, c.y0, c.y1, loY, hiY)) continue;
            // One column of slack on each side: the sampler's test has the last word.
            double lo = std::max({loX, loY, static_cast<double>(clip.x0) + 1.0}) - 1.0;
            double hi = std::min({hiX, hiY, static_cast<double>(clip.x1) - 1.0}) + 1.0;
            if (!(hi > lo)) continue;
            const int x0 = std::max(clip.x0, FloorToInt(lo));
            const int x1 = std::min(clip.x1, CeilToInt(hi));
            if (x1 <= x0) continue;
            starts[count++] = {y, x0, x1, ToFixed(baseX + x0 * map.xStepX), ToFixed(baseY + x0 * map.xStepY)};
        }
        for (int k = 0; k < count; ++k) {
            const RowStart& start = starts[k];
            int x0 = start.x0, x1 = start.x1;
            RowSampler sampler{source.pixels, source.pitch, c, start.fx, start.fy, stepX, stepY};
            sampler.Trim(x0, x1);
            if (x1 <= x0) continue;
            std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(start.y) * target.pitch;
#if defined(FERN_COMPOSITOR_AVX2)
            if constexpr (Wide) {
                if (fitsGather) {
                    BlendSampledAvx2<IsTinted>(sampler, row + x0, x1 - x0, target.width - x0, tint);
                    continue;
                }
            }
#endif
            BlendSampled<IsTinted>(sampler, row + x0, x1 - x0, tint);
        }
    }
}

#if defined(FERN_COMPOSITOR_AVX2)
/// The whole row loop compiled for AVX2, so that no row switches between the two kinds of
/// vector code (which costs a stall each time).
template <bool IsTinted>
__attribute__((target("avx2"))) void CompositeRowsAvx2(const SourcePixels& source, const TargetPixels& target,
                                                       PixelRect clip, const SourceMap& map, PixelTint tint,
                                                       int firstRow, int endRow, const RowSkips& skips) {
    CompositeRows<IsTinted, true>(source, target, clip, map, tint, firstRow, endRow, skips);
}
#endif

/// BlendFill's rule on one pixel: the target's channels scaled by `inverse` / 255 (truncated),
/// plus the premultiplied colour. No channel can carry into the next: the sum is at most 255.
inline std::uint32_t FillOver(std::uint32_t dst, std::uint32_t premultiplied, std::uint32_t inverse) {
    std::uint32_t scaled = 0;
    for (int shift = 0; shift < 32; shift += 8) scaled |= ((dst >> shift) & 0xFFu) * inverse / 255u << shift;
    return scaled + premultiplied;
}

#if defined(__SSE2__) || defined(FERN_COMPOSITOR_AVX2)
/// x / 255 truncated on eight 16-bit lanes (each at most 255 * 255), exact over that range.
inline __m128i FloorDiv255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

__attribute__((always_inline)) inline void FillRun(std::uint32_t* out, int n, std::uint32_t premultiplied,
                                                   std::uint32_t inverse) {
    int i = 0;
#if defined(__SSE2__) || defined(FERN_COMPOSITOR_AVX2)
    const __m128i zero = _mm_setzero_si128();
    const __m128i inv = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i add = _mm_set1_epi32(static_cast<int>(premultiplied));
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i lo = FloorDiv255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv));
        const __m128i hi = FloorDiv255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(_mm_packus_epi16(lo, hi), add));
    }
#endif
    for (; i < n; ++i) out[i] = FillOver(out[i], premultiplied, inverse);
}

#if defined(FERN_COMPOSITOR_AVX2)
__attribute__((target("avx2"))) void FillRowsAvx2(const TargetPixels& target, PixelRect r, std::uint32_t premultiplied,
                                                  std::uint32_t inverse) {
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi16(1);
    const __m256i inv = _mm256_set1_epi16(static_cast<short>(inverse));
    const __m256i add = _mm256_set1_epi32(static_cast<int>(premultiplied));
    const auto part = [&](__m256i x) __attribute__((target("avx2"))) {
        x = _mm256_mullo_epi16(x, inv);
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)), 8);
    };
    for (int y = r.y0; y < r.y1; ++y) {
        std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + r.x0;
        const int n = r.x1 - r.x0;
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
            const __m256i packed = _mm256_packus_epi16(part(_mm256_unpacklo_epi8(d, zero)), part(_mm256_unpackhi_epi8(d, zero)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_add_epi8(packed, add));
        }
        FillRun(out + i, n - i, premultiplied, inverse);
    }
}
#endif

} // namespace

SourceMap SourceMap::ForRect(int sourceW, int sourceH, double x, double y, double w, double h, bool mirrorX,
                             bool mirrorY, double screenDegrees, double pivotX, double pivotY) {
    // Forward, a picture point l (relative to the rectangle) lands on screen at
    // P + R(-degrees) (origin + l - P); y points down, so turning counter-clockwise on screen
    // is a negative angle here. Inverted: l = R(degrees) (q - P) + P - origin, at pixel
    // centres q = (X + 0.5, Y + 0.5).
    SourceMap m;
    const double kx = sourceW / w, ky = sourceH / h;
    if (screenDegrees == 0.0) {
        // Exact for the common unturned case, so that a picture drawn at its own size maps
        // pixel to pixel (xStepX exactly 1).
        m.xStepX = kx;
        m.yStepX = 0.0;
        m.originX = kx * (0.5 - x);
        m.xStepY = 0.0;
        m.yStepY = ky;
        m.originY = ky * (0.5 - y);
    } else {
        const double a = -screenDegrees * 0.017453292519943295;
        const double cs = std::cos(a), sn = std::sin(a);
        const double lx0 = cs * (0.5 - pivotX) + sn * (0.5 - pivotY) + pivotX - x;
        const double ly0 = -sn * (0.5 - pivotX) + cs * (0.5 - pivotY) + pivotY - y;
        m.xStepX = kx * cs;
        m.yStepX = kx * sn;
        m.originX = kx * lx0;
        m.xStepY = -ky * sn;
        m.yStepY = ky * cs;
        m.originY = ky * ly0;
    }
    if (mirrorX) {
        m.xStepX = -m.xStepX;
        m.yStepX = -m.yStepX;
        m.originX = sourceW - m.originX;
    }
    if (mirrorY) {
        m.xStepY = -m.xStepY;
        m.yStepY = -m.yStepY;
        m.originY = sourceH - m.originY;
    }
    return m;
}

PixelRect ContentBounds(const SourcePixels& source) {
    PixelRect r{source.width, source.height, 0, 0};
    for (int y = 0; y < source.height; ++y) {
        const std::uint32_t* row = source.pixels + static_cast<std::ptrdiff_t>(y) * source.pitch;
        int first = 0;
        while (first < source.width && (row[first] >> 24) == 0) ++first;
        if (first == source.width) continue;
        int last = source.width - 1;
        while ((row[last] >> 24) == 0) --last;
        r.x0 = std::min(r.x0, first);
        r.x1 = std::max(r.x1, last + 1);
        r.y0 = std::min(r.y0, y);
        r.y1 = y + 1;
    }
    return r.empty() ? PixelRect{} : r;
}

namespace {

/// What CompositeMapped visits: the content and clip cut to the source and the target, and the
/// target rows [firstRow, endRow) the content can reach. False when nothing can be drawn.
bool PrepareRows(const SourcePixels& source, const TargetPixels& target, const SourceMap& map, PixelTint tint,
                 SourcePixels& src, PixelRect& clip, int& firstRow, int& endRow) {
    if (!source.pixels || !target.pixels || tint.a == 0) return false;
    src = source;
    src.content = {std::max(0, source.content.x0), std::max(0, source.content.y0),
                   std::min(source.width, source.content.x1), std::min(source.height, source.content.y1)};
    clip = {std::max(0, clip.x0), std::max(0, clip.y0), std::min(target.width, clip.x1),
            std::min(target.height, clip.y1)};
    if (src.content.empty() || clip.empty()) return false;
    // The rows to visit: the target-space bounds of the content's corners, found by inverting
    // the map.
    const double det = map.xStepX * map.yStepY - map.yStepX * map.xStepY;
    if (!(std::abs(det) > 1e-12)) return false;
    double minY = std::numeric_limits<double>::infinity(), maxY = -minY;
    for (int corner = 0; corner < 4; ++corner) {
        double sx = (corner & 1) ? src.content.x1 : src.content.x0;
        double sy = (corner & 2) ? src.content.y1 : src.content.y0;
        double Y = ((sy - map.originY) * map.xStepX - (sx - map.originX) * map.xStepY) / det;
        minY = std::min(minY, Y);
        maxY = std::max(maxY, Y);
    }
    if (!std::isfinite(minY) || !std::isfinite(maxY)) return false;
    firstRow = static_cast<int>(std::max<double>(clip.y0, std::floor(minY) - 1.0));
    endRow = static_cast<int>(std::min<double>(clip.y1, std::ceil(maxY) + 1.0));
    return endRow > firstRow;
}

} // namespace

std::vector<PixelSpan> OpaqueRows(const SourcePixels& source) {
    std::vector<PixelSpan> rows(static_cast<std::size_t>(std::max(0, source.height)));
    for (int y = 0; y < source.height; ++y) {
        const std::uint32_t* row = source.pixels + static_cast<std::ptrdiff_t>(y) * source.pitch;
        PixelSpan best;
        for (int x = 0; x < source.width;) {
            if ((row[x] >> 24) != 0xFFu) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < source.width && (row[x] >> 24) == 0xFFu) ++x;
            if (x - start > best.x1 - best.x0) best = {start, x};
        }
        rows[static_cast<std::size_t>(y)] = best;
    }
    return rows;
}

PixelSpan DrawnRows(const SourcePixels& source, const TargetPixels& target, PixelRect clip, const SourceMap& map,
                    PixelTint tint) {
    SourcePixels src;
    int firstRow = 0, endRow = 0;
    if (!PrepareRows(source, target, map, tint, src, clip, firstRow, endRow)) return {};
    return {firstRow, endRow};
}

PixelRect SourceArea(const SourcePixels& source, const TargetPixels& target, PixelRect clip, const SourceMap& map) {
    clip = {std::max(0, clip.x0), std::max(0, clip.y0), std::min(target.width, clip.x1),
            std::min(target.height, clip.y1)};
    if (clip.empty() || source.width <= 0 || source.height <= 0) return {};
    double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
    for (int corner = 0; corner < 4; ++corner) {
        const double X = (corner & 1) ? clip.x1 - 1 : clip.x0;
        const double Y = (corner & 2) ? clip.y1 - 1 : clip.y0;
        const double sx = map.originX + X * map.xStepX + Y * map.yStepX;
        const double sy = map.originY + X * map.xStepY + Y * map.yStepY;
        minX = std::min(minX, sx);
        maxX = std::max(maxX, sx);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return {0, 0, source.width, source.height};
    auto cut = [](double v, int hi) { return static_cast<int>(std::clamp(v, -1.0, static_cast<double>(hi))); };
    const PixelRect r{std::max(0, cut(std::floor(minX) - 1.0, source.width)),
                      std::max(0, cut(std::floor(minY) - 1.0, source.height)),
                      std::min(source.width, cut(std::floor(maxX) + 2.0, source.width)),
                      std::min(source.height, cut(std::floor(maxY) + 2.0, source.height))};
    return r.empty() ? PixelRect{} : r;
}

void AddOpaqueCover(const SourcePixels& source, const TargetPixels& target, PixelRect clip, const SourceMap& map,
                    PixelTint tint, PixelSpan* cover) {
    // A pixel of full alpha under a tint of full alpha stays fully opaque, and "over" then
    // writes the tinted source whatever was there.
    if (tint.a != 255 || !source.opaqueRows || !cover) return;
    const bool mirrored = IsStraightMirrored(map);
    if (!IsStraight(map) && !mirrored) return;
    SourcePixels src;
    int firstRow = 0, endRow = 0;
    if (!PrepareRows(source, target, map, tint, src, clip, firstRow, endRow)) return;
    for (int y = firstRow; y < endRow; ++y) {
        StraightRow r;
        if (!StraightRowAt(map, mirrored, src.content, clip, y, r)) continue;
        const PixelSpan o = source.opaqueRows[r.sy];
        if (o.empty()) continue;
        PixelSpan t = mirrored ? PixelSpan{r.offset - o.x1 + 1, r.offset - o.x0 + 1}
                               : PixelSpan{o.x0 - r.offset, o.x1 - r.offset};
        t = {std::max(t.x0, r.x0), std::min(t.x1, r.x1)};
        if (t.empty()) continue;
        PixelSpan& c = cover[y];
        if (c.empty())
            c = t;
        else if (t.x0 <= c.x1 && c.x0 <= t.x1)
            c = {std::min(c.x0, t.x0), std::max(c.x1, t.x1)};
        else if (t.x1 - t.x0 > c.x1 - c.x0)
            c = t;
    }
}

void CompositeMapped(const SourcePixels& source, const TargetPixels& target, PixelRect clip, const SourceMap& map,
                     PixelTint tint, const RowSkips& skips) {
    SourcePixels src;
    int firstRow = 0, endRow = 0;
    if (!PrepareRows(source, target, map, tint, src, clip, firstRow, endRow)) return;
#if defined(FERN_COMPOSITOR_AVX2)
    if (WidePathsEnabled()) {
        if (tint.isWhite())
            CompositeRowsAvx2<false>(src, target, clip, map, tint, firstRow, endRow, skips);
        else
            CompositeRowsAvx2<true>(src, target, clip, map, tint, firstRow, endRow, skips);
        return;
    }
#endif
    if (tint.isWhite())
        CompositeRows<false, false>(src, target, clip, map, tint, firstRow, endRow, skips);
    else
        CompositeRows<true, false>(src, target, clip, map, tint, firstRow, endRow, skips);
}

void BlendFill(const TargetPixels& target, PixelRect rect, PixelTint color) {
    if (!target.pixels) return;
    rect = {std::max(0, rect.x0), std::max(0, rect.y0), std::min(target.width, rect.x1),
            std::min(target.height, rect.y1)};
    if (rect.empty()) return;
    const std::uint32_t a = color.a;
    const std::uint32_t premultiplied =
        (a << 24) | (color.r * a / 255u << 16) | (color.g * a / 255u << 8) | (color.b * a / 255u);
    const std::uint32_t inverse = 255u - a;
#if defined(FERN_COMPOSITOR_AVX2)
    if (WidePathsEnabled()) {
        FillRowsAvx2(target, rect, premultiplied, inverse);
        return;
    }
#endif
    for (int y = rect.y0; y < rect.y1; ++y)
        FillRun(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + rect.x0, rect.x1 - rect.x0,
                premultiplied, inverse);
}

void SetWideCompositing(bool enabled) {
#if defined(FERN_COMPOSITOR_AVX2)
    WidePathsEnabled() = enabled && DetectAvx2();
#else
    (void)enabled;
#endif
}

bool WideCompositing() { return WidePathsEnabled(); }

} // namespace fern::engine
