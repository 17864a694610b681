#pragma once

#include "support/DemoSchoolPraise.h"
#include "support/FakeSchoolServer.h"

// The demo school's favourites: the bound student has one of every kind (a class document, a
// channel's audio lesson, a channel's video and a class test), the account without a student code
// the two channel ones, the document and the audio lesson served where the app looks for them.
// Removing and adding again are kept per account for as long as the school runs; the list pages
// and filters by name as the school's service does.
namespace DemoSchool {

void seedFavourites(FakeSchoolServer& server, const ItemCounts& counts);

}  // namespace DemoSchool
