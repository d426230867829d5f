/*
 * Lends out token objects and the star and isolated marks shown on them, and takes them back for
 * reuse, each kind through its own ring queue. Taking one pops an object, resets its look and
 * updates the current level data, if there is any; returning it reverses that update and pushes
 * the object back. SetTokenPoolSize has to run before GetToken, which creates nothing itself,
 * whereas the two mark getters create a mark when their queue is empty.
 */
#include "board/TokenObjectPool.h"

#include <algorithm>
#include <cassert>

#include "board/ILevelFlow.h"
#include "board/LevelData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "services/Config.h"
#include "services/SpriteManager.h"

using engine::SceneObject;
using engine::SpriteRenderer;

// Called by push on a full ring and by the mark getters after creating a mark. With slots [C, A,
// B], _head 1 and _count 3 the result is [A, B, C, empty] with _head 0.
template <class T>
void TokenObjectPool::Queue<T>::grow() {
    // Re-lays the ring out in order with one more slot.
    std::vector<T> grown;
    grown.reserve(_slots.size() + 1);
    for (size_t i = 0; i < _count; ++i) grown.push_back(_slots[(_head + i) % _slots.size()]);
    grown.resize(_slots.size() + 1, T{});
    _slots = std::move(grown);
    _head = 0;
}

template <class T>
void TokenObjectPool::Queue<T>::push(T value) {
    // A ring with no slots also counts as full (0 == 0), so grow runs first and the modulo below
    // has a size of at least one.
    if (_count == _slots.size()) grow();
    _slots[(_head + _count) % _slots.size()] = value;
    ++_count;
}

// The caller has to test empty() first, as nothing is checked here: on an empty queue the unsigned
// _count would wrap around.
template <class T>
T TokenObjectPool::Queue<T>::pop() {
    T value = _slots[_head];
    _slots[_head] = T{};
    _head = (_head + 1) % _slots.size();
    --_count;
    return value;
}

template <class T>
bool TokenObjectPool::Queue<T>::contains(T value) const {
    for (size_t i = 0; i < _count; ++i)
        if (_slots[(_head + i) % _slots.size()] == value) return true;
    return false;
}

TokenObjectPool::TokenObjectPool(ILevelFlow* levelController, SceneObject* gameWorld)
    : _levelController(levelController),
      _gameWorld(gameWorld),
      _spriteManager(&SpriteManager::GetInstance()) {}

void TokenObjectPool::SetTokenPoolSize(int count) {
    // Only free tokens are counted: with 10 on the board and 54 free, a count of 64 creates 10
    // more.
    while (int(_pool.size()) < count) {
        auto* object = SceneObject::Create("Token", _gameWorld);
        object->Transform().LocalScale = {1, 1, 1};
        object->AddComponent<SpriteRenderer>();
        auto* token = object->AddComponent<GameToken>();
        token->Setup(this, _spriteManager);
        _pool.push(token);
    }
    while (int(_pool.size()) > count) SceneObject::Destroy(&_pool.pop()->SceneObject());
    // Every token of the board could be isolated at once: with isolation on, the marks are made now
    // rather than in the middle of a round.
    LevelData* levelData = _levelController->GetLevelData();
    if (levelData && levelData->IsolatedTokensEnabled) {
        // This counter includes marks in use, unlike the token loops above, and is never lowered,
        // so a smaller count later leaves the marks alone.
        while (_isolatedMarksCreated < count) {
            auto* mark = SceneObject::Create("IsolatedMark", _gameWorld)->AddComponent<SpriteRenderer>();
            ++_isolatedMarksCreated;
            mark->SceneObject().SetActive(false);
            _isolatedMarkPool.push(mark);
        }
    }
}

GameToken* TokenObjectPool::GetToken(GameToken::TypeEnum type) {
    if (_pool.empty()) {
        // The negated string literal is false, so the assert fires with its text; with NDEBUG the
        // log line and the null return remain.
        assert(!"TokenObjectPool::GetToken: no free token");
        engine::Log::Error("TokenObjectPool: no free token left; the pool is smaller than the board");
        return nullptr;
    }
    GameToken* token = _pool.pop();
    token->SetType(type);
    // A returned token keeps the scale, rotation and alpha its last use left, so they are reset
    // here; position and parent are left to the caller.
    token->Transform().LocalScale = {1, 1, 1};
    token->Transform().LocalRotation = engine::Quaternion::Identity();
    token->SetAlpha(1);
    if (auto* levelData = _levelController->GetLevelData()) levelData->MapGameToken(token);
    return token;
}

void TokenObjectPool::AddToken(GameToken* token) {
    if (!token) return;
    if (auto* levelData = _levelController->GetLevelData()) levelData->UnmapGameToken(token);
    // Returning a token twice would hand it out twice later; the second return is ignored.
    if (!_pool.contains(token)) _pool.push(token);
}

SpriteRenderer* TokenObjectPool::GetIsolatedMark(GameToken* token) {
    if (auto* levelData = _levelController->GetLevelData()) levelData->MapIsolatedToken(token);
    SpriteRenderer* mark = nullptr;
    if (!_isolatedMarkPool.empty()) {
        mark = _isolatedMarkPool.pop();
        mark->SceneObject().SetActive(true);
    } else {
        mark = SceneObject::Create("IsolatedMark", _gameWorld)->AddComponent<SpriteRenderer>();
        _isolatedMarkPool.grow();
        ++_isolatedMarksCreated;
    }
    mark->Sprite = _spriteManager ? _spriteManager->GetIsolatedMarkSprite(3) : nullptr;
    auto color = Config::TokenColors.find(int(token->Type));
    mark->Color = color != Config::TokenColors.end() ? color->second : engine::Color::Black();
    auto& transform = mark->SceneObject().Transform();
    mark->SceneObject().SetParent(&token->SceneObject(), false);
    transform.LocalPosition = {0, 0, -1};
    transform.LocalRotation = engine::Quaternion::Identity();
    transform.LocalScale = {1, 1, 1};
    return mark;
}

void TokenObjectPool::AddIsolatedMark(GameToken* token, SpriteRenderer* mark) {
    if (auto* levelData = _levelController->GetLevelData()) levelData->UnmapIsolatedToken(token);
    if (!mark || _isolatedMarkPool.contains(mark)) return;
    mark->SceneObject().SetParent(_gameWorld, true);
    mark->SceneObject().SetActive(false);
    _isolatedMarkPool.push(mark);
}

SpriteRenderer* TokenObjectPool::GetStarMark(GameToken* token) {
    if (auto* levelData = _levelController->GetLevelData()) levelData->StarsLeft += 1;
    SpriteRenderer* mark = nullptr;
    if (!_starMarkPool.empty()) {
        mark = _starMarkPool.pop();
        mark->SceneObject().SetActive(true);
    } else {
        mark = SceneObject::Create("StarMark", _gameWorld)->AddComponent<SpriteRenderer>();
        _starMarkPool.grow();
    }
    mark->Sprite = _spriteManager ? _spriteManager->GetStarMarkSprite() : nullptr;
    // Starts with zero alpha and, below, zero scale, so the star stays invisible until both are
    // raised.
    mark->Color = engine::Color{1, 1, 1, 0};
    auto& transform = mark->SceneObject().Transform();
    mark->SceneObject().SetParent(&token->SceneObject(), false);
    transform.LocalPosition = {0.9f, -0.9f, -1};
    transform.LocalRotation = engine::Quaternion::Identity();
    transform.LocalScale = {0, 0, 0};
    return mark;
}

// StarsLeft moves by one per call here and in GetStarMark, whatever mark is passed, so the calls
// have to stay paired.
void TokenObjectPool::AddStarMark(GameToken* token, SpriteRenderer* mark) {
    (void)token;
    if (auto* levelData = _levelController->GetLevelData()) levelData->StarsLeft -= 1;
    // Not deactivated: an eliminated star keeps playing its own animation after its token is gone.
    if (!mark || _starMarkPool.contains(mark)) return;
    mark->SceneObject().SetParent(_gameWorld, true);
    // The queue hands out the mark returned longest ago first, which gives a star that is still
    // playing the most time before reuse.
    _starMarkPool.push(mark);
}
