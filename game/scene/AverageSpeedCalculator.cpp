/*
 * Keeps the last 59 velocity samples in ring buffers and averages them on demand. Each update
 * stores one sample and discards the running sums; the first getter afterwards walks back from the
 * newest sample, and later getters reuse or extend that walk.
 */
#include "game/scene/AverageSpeedCalculator.h"

namespace {

// Must stay in descending order, with the widest no larger than HISTORY: sumThrough steps through
// it by index, and the flag and reciprocal tables share that index.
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
        // The zeros count as real samples, so averages start low: after one sample of 10 the mean
        // over 5 is 2.
        m_linearHistory[i].SetZero();
        m_angularHistory[i] = 0.0f;
    }
    m_next = 0;
    forgetSums();
    return this;
}

void AverageSpeedCalculator::update()
{
    m_linearHistory[m_next] = m_body->GetLinearVelocity();
    m_angularHistory[m_next] = m_body->GetAngularVelocity();
    m_next = (m_next + 1) % HISTORY;
    forgetSums();
}

void AverageSpeedCalculator::forgetSums()
{
    m_walked = 0;
    m_linearSum.SetZero();
    m_angularSum = 0.0f;
}

void AverageSpeedCalculator::sumThrough(int32_t window) const
{
    // walked in locals: the members would carry each sum through memory from one sample to the next
    int32_t walked = m_walked;
    if (walked >= kWindows[window])
        return;
    b2Vec2 linearSum = m_linearSum;
    float angularSum = m_angularSum;
    int32_t w = 3;
    // Finds the next window boundary not yet passed. With 5 samples walked, w becomes 2, so the
    // walk stores the mean at 14 on its way to 29.
    while (kWindows[w] <= walked)
        --w;
    // The newest sample is just before m_next; adding HISTORY keeps the value from going negative.
    // With m_next 0 and nothing walked this is slot 58.
    int32_t slot = (m_next + HISTORY - 1 - walked) % HISTORY;
    while (walked < kWindows[window]) {
        linearSum += m_linearHistory[slot];
        angularSum += m_angularHistory[slot];
        slot = slot == 0 ? HISTORY - 1 : slot - 1;
        ++walked;
        if (walked != kWindows[w])
            continue;
        m_linear[w] = kReciprocals[w] * linearSum;
        m_angular[w] = angularSum / static_cast<float>(kWindows[w]);
        --w;
    }
    m_walked = walked;
    m_linearSum = linearSum;
    m_angularSum = angularSum;
}

b2Vec2 AverageSpeedCalculator::linear(int32_t window) const
{
    if ((m_flags & kLinearFlags[window]) == 0)
        return b2Vec2_zero;
    sumThrough(window);
    return m_linear[window];
}

float AverageSpeedCalculator::angular(int32_t window) const
{
    if ((m_flags & kAngularFlags[window]) == 0)
        return 0.0f;
    sumThrough(window);
    return m_angular[window];
}

bool AverageSpeedCalculator::isInFlight() const
{
    const b2Vec2 recent = getLinear5();
    // If either flag is missing, its mean is zero, the dot product is 0 and the answer is false.
    return (recent.y > 2.0f || recent.y < -3.0f) && b2Dot(recent, getLinear29()) > 0.0f;
}
