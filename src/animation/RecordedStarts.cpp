#include "animation/RecordedStarts.h"

#include "engine/core/Transform.h"
#include "engine/ui/LayoutRect.h"

LocalPositionStart::LocalPositionStart(engine::Transform* object)
    : object(object), start(object->localPosition) {}

WorldPositionStart::WorldPositionStart(engine::Transform* object)
    : object(object), start(object->position()) {}

WorldPositionTarget::WorldPositionTarget(engine::Transform* object, engine::Vector3 target)
    : object(object), start(object->position()), target(target) {}

AnchoredPositionStart::AnchoredPositionStart(engine::LayoutRect* rect)
    : rect(rect), start(rect->anchoredPosition) {}
