"""Physics layer names and the pairs that never collide."""
from .common import FINISH_BALL_LAYER, WALL_LAYER, put


def write_physics_settings():
    put("Settings/Physics", {
        "$type": "PhysicsSettings",
        "layers": [{"index": WALL_LAYER, "name": "Wall"},
                   {"index": FINISH_BALL_LAYER, "name": "FinishBall"}],
        # Dozens of balls are placed on top of each other at the goal: they must not
        # blow each other apart.
        "ignoredPairs": [{"a": "FinishBall", "b": "FinishBall"}],
    })
