#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"

// The map's section designs as templates "Map/Section_<n>" (n from 1), built from
// assets/map/sections.json: the design's picture, its 20 level nodes (face, number, stars,
// lock) and, for the first design, the start area below it.
class MapSectionTemplates {
public:
    static constexpr const char* kLayoutAsset = "map/sections.json";
    static constexpr float kPaddingHeight = 1100.0f;  // the start area below section 1

    // The template paths, in design order; empty when the layout cannot be read.
    static std::vector<std::string> Paths();
    static std::string PathOf(int design) { return "Map/Section_" + std::to_string(design + 1); }
    // The marker's picture and size.
    static std::string MarkerSprite();
    static engine::Vector2 MarkerSize();
    static void Register();
};
