#pragma once
// Counts the launches of the game: records one opening when it is created. The menu creates it once
// per process on a persistent scene object named "OpensCounter" and keeps it in Config::OpensCounter;
// that object owns it, and the counter clears Config::OpensCounter when it goes.
#include "engine/core/Component.h"

class OpensCounter : public engine::Behaviour {
public:
    ~OpensCounter() override;
    void Awake() override;
};
