/*
 * Searches a transform subtree depth first and stops at the first RectTransform, so one call moves
 * the epoch at most once.
 */
#include "engine/core/LayoutEpoch.h"

#include "engine/core/Transform.h"

namespace engine {
namespace {

bool HasUi(const Transform& node) {
    if (node.isRectTransform()) {
        return true;
    }
    for (int i = 0; i < node.childCount(); ++i) {
        if (HasUi(*node.GetChild(i))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void LayoutEpoch::TouchIfUi(const Transform& root) {
    if (HasUi(root)) {
        Touch();
    }
}

}  // namespace engine
