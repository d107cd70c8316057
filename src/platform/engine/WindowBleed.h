#pragma once
#include "platform/engine/Component.h"

namespace engine {

// Marks scenery that reaches the window's edges. Every screen is laid out on the 9:16 reference
// screen, and a window of another shape shows it centred with room left over on two sides; the
// images of an object with this component (its own, not its children's) also fill that room.
// Everything else stays within the screen. Content that goes on above and below the screen (the
// map scrolled in its view) is drawn there as it lies instead, children included.
class WindowBleed : public Component {
public:
    enum class Fill {
        kMirrored,      // the screen's picture again, mirrored across each edge by turns: rich art
        kEdgeStretched, // the picture's outermost row or column drawn out: skies, gradients
        kContinued      // above and below the screen, the object and its children where they lie
                        // (a scroll view reaching the screen's edge runs on to the window's edge);
                        // beside it, its own picture mirrored
    };
    Fill fill = Fill::kMirrored;
};

}  // namespace engine
