#include "platform/sdl/NineSlice.h"

#include <algorithm>

namespace sdl {
namespace {

// Edges of the three bands along one axis: start, after the first border, before the last, end.
struct Bands {
    float at[4];
};

Bands SourceBands(float size, float first, float last) {
    first = std::clamp(first, 0.0f, size);
    last = std::clamp(last, 0.0f, size - first);
    return {{0.0f, first, size - last, size}};
}

Bands DestBands(float start, float size, float first, float last) {
    const float borders = first + last;
    if (borders > size && borders > 0.0f) {
        const float shrink = size / borders;
        first *= shrink;
        last *= shrink;
    }
    return {{start, start + first, start + size - last, start + size}};
}

}  // namespace

std::vector<SlicePiece> NineSlice(SliceRect dest, float textureWidth, float textureHeight, SliceBorders b,
                                  float borderScale) {
    const Bands sx = SourceBands(textureWidth, b.left, b.right);
    const Bands sy = SourceBands(textureHeight, b.top, b.bottom);
    const Bands dx = DestBands(dest.x, dest.w, (sx.at[1] - sx.at[0]) * borderScale, (sx.at[3] - sx.at[2]) * borderScale);
    const Bands dy = DestBands(dest.y, dest.h, (sy.at[1] - sy.at[0]) * borderScale, (sy.at[3] - sy.at[2]) * borderScale);
    std::vector<SlicePiece> pieces;
    pieces.reserve(9);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SliceRect src{sx.at[col], sy.at[row], sx.at[col + 1] - sx.at[col], sy.at[row + 1] - sy.at[row]};
            const SliceRect dst{dx.at[col], dy.at[row], dx.at[col + 1] - dx.at[col], dy.at[row + 1] - dy.at[row]};
            if (src.w <= 0.0f || src.h <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) {
                continue;
            }
            pieces.push_back({src, dst});
        }
    }
    return pieces;
}

}  // namespace sdl
