#include "game/track/Ball.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflect.h"

BH_REFLECT(Ball) {
    b.Field("rigidbodys", &Ball::rigidbodys);
    b.Field("m_renderer", &Ball::m_renderer);
}

void Ball::Start() {
    rigidbodys = GetComponent<bh::Rigidbody>();
    m_renderer = GetComponent<bh::Renderer>();
}

void Ball::GoalCheck() {
    if (bh::Renderer* r = m_renderer.get()) r->material()->color = bh::Color{1, 1, 1, 1};
}

void Ball::ResultGoalpress(float BallEndPower) {
    if (bh::Rigidbody* body = rigidbodys.get()) {
        body->AddForce({0, 0, BallEndPower}, bh::ForceMode::Impulse);
    }
}
