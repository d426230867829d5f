#include "services/OpensCounter.h"

#include "services/Settings.h"

void OpensCounter::Awake() {
    Settings::RecordOpen();
}
