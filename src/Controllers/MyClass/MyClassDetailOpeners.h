#pragma once

#include <memory>
#include <string>

#include "Models/Items/MovieDetailModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "View-Models/Testing/TestOpening.h"

// What the class detail hands the pages it opens, taken from the tapped material.
namespace MyClassDetailOpeners {

// The stored file of a document or audio material.
std::string fileURLOf(const MyClassDetailModel& material);
// The video page's model of a video of the class named `className`, with the views the student
// has left (the limit less the views used; 0 or below when none are left).
std::shared_ptr<MovieDetailModel> movieDetailModelOf(const MyClassDetailModel& material,
                                                     const std::string& className);
// A test of the class as the test openers read it.
OpenedTest openedTestOf(const MyClassDetailModel& material);

}  // namespace MyClassDetailOpeners
