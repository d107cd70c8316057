#include "platform/engine/Canvas.h"

#include "platform/engine/LayoutRebuilder.h"

namespace engine {

void Canvas::ForceUpdateCanvases() { LayoutRebuilder::RebuildPending(); }

}  // namespace engine
