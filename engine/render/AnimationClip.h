#pragma once
// A small keyframed clip (assets/Clips/*.json), played by Animation and Animator:
//   {"$type": "AnimationClip", "name": "ChestOpen", "loop": false,
//    "tracks": [{"path": "Lid", "property": "rotation",
//                "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.5, "v": [-110, 0, 0]}]}]}
// `path` names a descendant of the playing object ("" is the object itself). Properties:
// "position", "rotation" (Euler degrees), "scale" (all local, three values) and "color" (the
// first renderer's material colour, four values). Values between keys are linear.
#include <string>
#include <vector>

#include "engine/scene/Asset.h"

namespace bh {

class GameObject;

struct ClipKey {
    BH_STRUCT(ClipKey)
public:
    float t = 0;
    std::vector<float> v;
};

enum class ClipProperty : int { Position, Rotation, Scale, Color, Unknown };

struct ClipTrack {
    BH_STRUCT(ClipTrack)
public:
    std::string path;
    std::string property;
    std::vector<ClipKey> keys;

    ClipProperty kind() const;
};

class AnimationClip : public Asset {
    BH_TYPE(AnimationClip, Asset)
public:
    std::string name;
    bool loop = false;
    // Seconds; 0 takes the time of the last key.
    float length = 0;
    std::vector<ClipTrack> tracks;

    float duration() const;
    // The clip's name, else the last segment of its path.
    std::string displayName() const;
    // Writes every track's value at `time` (seconds from the clip's start) onto `root` and
    // its descendants. Tracks whose object is missing are skipped (logged once per clip).
    // Each call finds a track's object by its path and a colour track's renderer by a
    // component look-up: fine for the few short clips the game plays, not for many objects
    // animated at once.
    void Sample(GameObject* root, float time) const;

private:
    mutable bool warned_ = false;
};

}  // namespace bh
