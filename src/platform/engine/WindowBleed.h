#pragma once
#include "platform/engine/Component.h"

namespace engine {

// Marks scenery that reaches the window's edges. Every screen is laid out on the 9:16 reference
// screen, and a window of another shape shows it centred with room left over on two sides; the
// images of an object with this component (its own, not its children's) also fill that room.
// Everything else stays within the screen.
class WindowBleed : public Component {
public:
    enum class Fill {
        kMirrored,      // the screen's picture again, mirrored across each edge by turns: rich art
        kEdgeStretched  // the picture's outermost row or column drawn out: skies, gradients
    };
    Fill fill = Fill::kMirrored;
};

}  // namespace engine
