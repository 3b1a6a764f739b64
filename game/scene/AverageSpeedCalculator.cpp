#include "game/scene/AverageSpeedCalculator.h"

namespace {

const int32_t kWindows[4] = {59, 29, 14, 5};
const int32_t kLinearFlags[4] = {AverageSpeedCalculator::LINEAR_59, AverageSpeedCalculator::LINEAR_29,
                                 AverageSpeedCalculator::LINEAR_14, AverageSpeedCalculator::LINEAR_5};
const int32_t kAngularFlags[4] = {AverageSpeedCalculator::ANGULAR_59, AverageSpeedCalculator::ANGULAR_29,
                                  AverageSpeedCalculator::ANGULAR_14, AverageSpeedCalculator::ANGULAR_5};
// the float reciprocals the linear means multiply by
const float kReciprocals[4] = {0.016949153f, 0.03448276f, 0.071428575f, 0.2f};

} // namespace

AverageSpeedCalculator* AverageSpeedCalculator::create(b2Body* body, int32_t flags)
{
    auto* calculator = new AverageSpeedCalculator();
    calculator->initWith(body, flags);
    calculator->autorelease();
    return calculator;
}

AverageSpeedCalculator* AverageSpeedCalculator::initWith(b2Body* body, int32_t flags)
{
    ZObject::init();
    m_body = body;
    m_flags = flags;
    for (int32_t i = 0; i < HISTORY; ++i) {
        m_linearHistory[i].SetZero();
        m_angularHistory[i] = 0.0f;
    }
    m_next = 0;
    return this;
}

void AverageSpeedCalculator::update()
{
    m_linearHistory[m_next] = m_body->GetLinearVelocity();
    m_angularHistory[m_next] = m_body->GetAngularVelocity();
    m_next = (m_next + 1) % HISTORY;

    // the windows nest (5 in 14 in 29 in 59): one walk from the newest sample back through the widest window
    // asked for gives every sum, added in the same order as window by window
    int32_t deepest = -1;
    for (int32_t w = 0; w < 4; ++w) {
        m_linear[w].SetZero();
        m_angular[w] = 0.0f;
        if (deepest < 0 && (m_flags & (kLinearFlags[w] | kAngularFlags[w])) != 0)
            deepest = w;
    }
    if (deepest < 0)
        return;
    b2Vec2 linearSum(0.0f, 0.0f);
    float angularSum = 0.0f;
    int32_t slot = m_next;
    int32_t w = 3;
    for (int32_t k = 1; k <= kWindows[deepest]; ++k) {
        slot = slot == 0 ? HISTORY - 1 : slot - 1;
        linearSum += m_linearHistory[slot];
        angularSum += m_angularHistory[slot];
        if (k != kWindows[w])
            continue;
        if ((m_flags & kLinearFlags[w]) != 0)
            m_linear[w] = kReciprocals[w] * linearSum;
        if ((m_flags & kAngularFlags[w]) != 0)
            m_angular[w] = angularSum / static_cast<float>(kWindows[w]);
        --w;
    }
}

bool AverageSpeedCalculator::isInFlight() const
{
    const b2Vec2 recent = getLinear5();
    return (recent.y > 2.0f || recent.y < -3.0f) && b2Dot(recent, getLinear29()) > 0.0f;
}
