#pragma once

namespace engine {

// The interface as a whole. Layout normally catches up once per frame before drawing; code that
// must read final positions in the same frame forces it.
class Canvas {
public:
    // Applies every pending layout rebuild now.
    static void ForceUpdateCanvases();
};

}  // namespace engine
