/*
 * Awake records the opening; the destructor clears the shared pointer only while it still refers
 * to this object.
 */
#include "services/OpensCounter.h"

#include "services/Config.h"
#include "services/Settings.h"

OpensCounter::~OpensCounter() {
    if (Config::OpensCounter == this) Config::OpensCounter = nullptr;
}

void OpensCounter::Awake() {
    Settings::RecordOpen();
}
