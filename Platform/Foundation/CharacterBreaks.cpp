/*
 * Makes one root-locale iterator at a thread's first call and lends the same pointer afterwards; a
 * failed attempt stays null for that thread.
 */
#include "Platform/Foundation/CharacterBreaks.h"

#include <memory>

icu::BreakIterator* characterBreaks() {
    thread_local std::unique_ptr<icu::BreakIterator> characters = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return characters.get();
}
