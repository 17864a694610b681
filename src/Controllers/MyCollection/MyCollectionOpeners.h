#pragma once

#include <memory>
#include <string>

#include "Models/Items/MovieDetailModel.h"
#include "Models/Items/MyFileStore.h"
#include "View-Models/Testing/TestOpening.h"

// What the favourites hand the pages they open, taken from the tapped favourite.
namespace MyCollectionOpeners {

// The favourite's class, or its channel when it names no class.
std::string classNameOf(const MyFileStore& favourite);
// The stored file of a document or audio favourite.
std::string fileURLOf(const MyFileStore& favourite);
// The video page's model of a video favourite. Favourites carry no view limit, so the views left
// stay unknown.
std::shared_ptr<MovieDetailModel> movieDetailModelOf(const MyFileStore& favourite);
// A test favourite as the test openers read it.
OpenedTest openedTestOf(const MyFileStore& favourite);

}  // namespace MyCollectionOpeners
