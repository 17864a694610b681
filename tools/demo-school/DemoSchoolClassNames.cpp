/*
 * Finds a class's name by going through a short fixed table of code and name pairs.
 */
#include "demo-school/DemoSchoolClassNames.h"

namespace {

const char* const kClasses[][2] = {
    {"C1503", "初三英语冲刺班"}, {"C1601", "高一数学提高班"}, {"C1602", "高一物理同步班"},
    {"C1604", "高一化学先修班"}, {"C1701", "高一数学暑假班"}, {"C1702", "高一英语暑假班"},
    {"C1703", "高一物理秋季班"}, {"C1704", "高一数学秋季班"}, {"C1705", "高二数学预科班"},
    {"C1706", "高一英语阅读班"},
};

}  // namespace

namespace DemoSchool {

std::string className(const std::string& code) {
    for (const auto& [known, name] : kClasses) {
        // `code` is a std::string, so this compares characters and not addresses.
        if (code == known) return name;
    }
    return {};
}

}  // namespace DemoSchool
