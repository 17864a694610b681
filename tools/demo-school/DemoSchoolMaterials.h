#pragma once

#include <vector>

#include "Platform/Foundation/Value.h"

// What a class's page lists as its materials: the items of the study lists (资料, 视频 and 测试)
// that the class published, under the ids and with the dates, files and counts those lists give
// them, so that an item opened from either is the same item.
namespace DemoSchool {

// Every class's materials, newest first, made from the rows of the study lists as they are before
// any are counted.
std::vector<Value> classMaterials(const std::vector<Value>& resources, const std::vector<Value>& videos,
                                  const std::vector<Value>& tests);

}  // namespace DemoSchool
