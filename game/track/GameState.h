#pragma once
// The state of one attempt at a stage.
#include <cstdint>

enum class GameState : int32_t {
    Ready = 0,    // built, waiting for the tap (or running the revive countdown)
    Playing = 1,  // the run: rig and group move forward
    End = 2,      // the run is over; the end sequence or the revive offer runs
    GameEnd = 3,  // result decided; the result screen waits
};
