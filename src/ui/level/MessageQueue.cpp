/*
 * Hands out a level's messages in order through a cursor; a cursor at the list's size means none
 * are left.
 */
#include "ui/level/MessageQueue.h"

void MessageQueue::Clear() {
    _list.clear();
    _current = 0;
}

void MessageQueue::Add(MessageData messageData) {
    bool cursorWasNone = _current >= _list.size();
    _list.push_back(std::move(messageData));
    // A cursor that was none stays none until the next Reset.
    if (cursorWasNone) _current = _list.size();
}

void MessageQueue::Reset() {
    _current = 0;
    _countNewLeft = int(_list.size());
}

// The pointer leads into the list, so it must not be used after Clear.
const MessageData* MessageQueue::GetNext() {
    if (_current >= _list.size()) return nullptr;
    const MessageData* message = &_list[_current++];
    --_countNewLeft;
    return message;
}

void MessageQueue::SkipAll() {
    _current = _list.size();
    _countNewLeft = 0;
}
