#include "game/track/TrackStage.h"

TrackStage* TrackStage::current_ = nullptr;

TrackStage* TrackStage::Current() {
    return current_;
}

void TrackStage::Enter(TrackStage* stage) {
    current_ = stage;
}

void TrackStage::Leave(TrackStage* stage) {
    if (current_ == stage) current_ = nullptr;
}
