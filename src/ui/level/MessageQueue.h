#pragma once
// A level's chat messages in document order with a cursor: the level flow hands them out one by one
// (at the start of play and after each move) and tells the chat how many are still unread. Owned by
// the level's LevelData.
#include <cstddef>
#include <vector>

#include "ui/level/MessageData.h"

class MessageQueue {
public:
    // Empties the list; the unread count is left as it was until the next Reset.
    void Clear();
    void Add(MessageData messageData);
    // Cursor on the first message; every message counts as unread.
    void Reset();
    // The next message, or none when all were handed out.
    const MessageData* GetNext();
    int CountLeft() const { return _countNewLeft; }
    // Every message counts as handed out (the full chat shows them all).
    void SkipAll();
    const std::vector<MessageData>& GetList() const { return _list; }
    bool HasMessages() const { return !_list.empty(); }

private:
    std::vector<MessageData> _list;
    size_t _current = 0;  // index of the next message; past the end means none
    int _countNewLeft = 0;
};
