/*
 * Counts held tokens: acquire raises the count, releasing or destroying a token lowers it, and the
 * listener hears both. Tokens reach the source through a weak link, so one that outlives it is
 * released without effect.
 */
#include "nxkit/core/TokenSource.h"

#include <utility>

namespace NX3 {

Token::Token(std::weak_ptr<Internal::TokenSourceLink> link)
    : held(true)
    , link(std::move(link))
{
}

// The exchange leaves the moved-from token not held, so its destructor does not lower the count
// again.
Token::Token(Token&& other) noexcept
    : held(std::exchange(other.held, false))
    , link(std::move(other.link))
{
}

Token& Token::operator=(Token&& other) noexcept
{
    if (this != &other) {
        release();
        held = std::exchange(other.held, false);
        link = std::move(other.link);
    }
    return *this;
}

Token::~Token() { release(); }

void Token::release()
{
    if (!held)
        return;
    // Cleared before the source is told, so a listener that releases this token again finds
    // nothing to do.
    held = false;
    if (const auto source = link.lock())
        source->source->changeCount(-1);
}

TokenSource::TokenSource()
    : link(std::make_shared<Internal::TokenSourceLink>(Internal::TokenSourceLink { this }))
{
}

TokenSource::~TokenSource()
{
    listener = nullptr;
    link.reset();
}

void TokenSource::setListener(std::function<void(int64_t)> listener) { this->listener = std::move(listener); }

Token TokenSource::acquire()
{
    changeCount(1);
    return Token(link);
}

void TokenSource::changeCount(int64_t delta)
{
    count += delta;
    if (listener)
        listener(count);
}

} // namespace NX3
