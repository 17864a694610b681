#pragma once

#include "Platform/Reactive/Subject.h"

// Marks how long its owner lives: ended() completes when the Lifetime is destroyed (at once for
// subscriptions made after that). Owners keep one as a member to end their signals with them:
//
//   requestMessageCommand = std::make_shared<Command>([weak](const Value&) {
//       auto self = weak.lock();
//       return self ? self->requestMessage().takeUntil(self->lifetime.ended()) : Signal<Value>::empty();
//   });
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    Signal<Unit> ended() const { return end_.signal(); }

private:
    Subject<Unit> end_;
};
