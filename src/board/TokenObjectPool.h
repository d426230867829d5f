#pragma once
// Keeps the token objects, star marks and isolated marks so that nothing is created or destroyed while
// a level is played. Owned by the Board; every pooled object lives under the game world.
// Taking from an empty pool is a programming error: it asserts in debug builds, and otherwise logs an
// error and returns none without touching the pool.
#include <cstddef>
#include <vector>

#include "board/GameToken.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine
class ILevelFlow;
class SpriteManager;

class TokenObjectPool {
public:
    TokenObjectPool(ILevelFlow* levelController, engine::SceneObject* gameWorld);
    TokenObjectPool(const TokenObjectPool&) = delete;
    TokenObjectPool& operator=(const TokenObjectPool&) = delete;

    // Creates free tokens up to count, or destroys the oldest free ones down to count; with isolation on
    // for the level, also makes sure count isolated marks exist.
    void SetTokenPoolSize(int count);
    GameToken* GetToken(GameToken::TypeEnum type);
    void AddToken(GameToken* token);
    engine::SpriteRenderer* GetIsolatedMark(GameToken* token);
    void AddIsolatedMark(GameToken* token, engine::SpriteRenderer* mark);
    engine::SpriteRenderer* GetStarMark(GameToken* token);
    void AddStarMark(GameToken* token, engine::SpriteRenderer* mark);

    int FreeTokenCount() const { return int(_pool.size()); }
    int FreeStarMarkCount() const { return int(_starMarkPool.size()); }
    int FreeIsolatedMarkCount() const { return int(_isolatedMarkPool.size()); }

private:
    // First-in first-out queue over a ring of slots that only grows when objects are created, so
    // taking and returning never allocates.
    template <class T>
    class Queue {
    public:
        size_t size() const { return _count; }
        bool empty() const { return _count == 0; }
        void push(T value);
        T pop();
        // One more slot, made when an object is created outside the queue (a mark taken while the
        // queue is empty), so that its first return costs nothing.
        void grow();
        bool contains(T value) const;

    private:
        std::vector<T> _slots;
        size_t _head = 0;
        size_t _count = 0;
    };

    ILevelFlow* _levelController;
    engine::SceneObject* _gameWorld;
    Queue<GameToken*> _pool;
    Queue<engine::SpriteRenderer*> _isolatedMarkPool;
    Queue<engine::SpriteRenderer*> _starMarkPool;
    SpriteManager* _spriteManager;
    int _isolatedMarksCreated = 0;
};
