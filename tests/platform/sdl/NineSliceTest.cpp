#include "platform/sdl/NineSlice.h"

#include <gtest/gtest.h>

using sdl::NineSlice;
using sdl::SliceBorders;
using sdl::SliceRect;

namespace {

TEST(NineSliceTest, CornersKeepTheirScaledSizeAndTheMiddleStretches) {
    // A 100 x 80 texture with borders 10 left, 20 top, 30 right, 5 bottom, drawn at half scale.
    const auto pieces = NineSlice({50, 60, 400, 300}, 100, 80, {10, 20, 30, 5}, 0.5f);
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_EQ(pieces[0].source, (SliceRect{0, 0, 10, 20}));
    EXPECT_EQ(pieces[0].dest, (SliceRect{50, 60, 5, 10}));
    EXPECT_EQ(pieces[4].source, (SliceRect{10, 20, 60, 55}));
    EXPECT_EQ(pieces[4].dest, (SliceRect{55, 70, 400 - 5 - 15, 300 - 10 - 2.5f}));
    EXPECT_EQ(pieces[8].source, (SliceRect{70, 75, 30, 5}));
    EXPECT_EQ(pieces[8].dest, (SliceRect{50 + 400 - 15, 60 + 300 - 2.5f, 15, 2.5f}));
    // Together the pieces tile the box exactly.
    float area = 0.0f;
    for (const auto& p : pieces) {
        area += p.dest.w * p.dest.h;
    }
    EXPECT_FLOAT_EQ(area, 400.0f * 300.0f);
}

TEST(NineSliceTest, TooSmallABoxShrinksBothBordersInProportion) {
    const auto pieces = NineSlice({0, 0, 30, 100}, 100, 100, {40, 0, 20, 0}, 1.0f);
    ASSERT_EQ(pieces.size(), 2u);  // no middle column left, no top or bottom rows
    EXPECT_FLOAT_EQ(pieces[0].dest.w, 20.0f);
    EXPECT_FLOAT_EQ(pieces[1].dest.x, 20.0f);
    EXPECT_FLOAT_EQ(pieces[1].dest.w, 10.0f);
}

TEST(NineSliceTest, NoBordersIsOnePieceAndBordersPastTheTextureAreClamped) {
    const auto plain = NineSlice({0, 0, 10, 10}, 64, 64, {}, 1.0f);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].source, (SliceRect{0, 0, 64, 64}));
    const auto wide = NineSlice({0, 0, 200, 200}, 64, 64, {50, 0, 50, 0}, 1.0f);
    float sourceWidth = 0.0f;
    for (const auto& p : wide) {
        sourceWidth += p.source.w;
    }
    EXPECT_FLOAT_EQ(sourceWidth, 64.0f);
}

}  // namespace
