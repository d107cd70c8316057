#pragma once
#include <vector>

namespace sdl {

// A rectangle with y down (texture pixels, or a box measured from its top-left corner).
struct SliceRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool operator==(const SliceRect&) const = default;
};

// Border widths: left, top, right, bottom.
struct SliceBorders {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

struct SlicePiece {
    SliceRect source;  // in the texture
    SliceRect dest;    // in the destination box
};

// The nine pieces of a sliced image: corners keep their size (borders times `borderScale`), edges
// stretch along one axis and the middle along both. When the box is too small for two borders
// they shrink together in proportion. Empty pieces are left out.
std::vector<SlicePiece> NineSlice(SliceRect dest, float textureWidth, float textureHeight,
                                  SliceBorders textureBorders, float borderScale);

}  // namespace sdl
