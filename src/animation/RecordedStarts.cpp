/*
 * Copies a position out of each object when the entry is built, so later moves of the object don't
 * change its start. The pointers are read at once and must not be null.
 */
#include "animation/RecordedStarts.h"

#include "engine/core/Transform.h"
#include "engine/ui/LayoutRect.h"

LocalPositionStart::LocalPositionStart(engine::Transform* object)
    : Object(object), Start(object->LocalPosition) {}

WorldPositionStart::WorldPositionStart(engine::Transform* object)
    : Object(object), Start(object->Position()) {}

WorldPositionTarget::WorldPositionTarget(engine::Transform* object, engine::Vector3 target)
    : Object(object), Start(object->Position()), Target(target) {}

AnchoredPositionStart::AnchoredPositionStart(engine::LayoutRect* rect)
    : Rect(rect), Start(rect->AnchoredPosition) {}
