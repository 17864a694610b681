#pragma once

#include <filesystem>
#include <string_view>

// The apps the device has, told by the URL schemes they answer: the system's own (browser,
// telephone, mail, messages, maps), and the others listed in the file
// "InstalledAppSchemes.txt" in the data directory, one scheme a line ("weixin" or "weixin://"),
// blank lines and lines starting with "#" skipped. No file means no other app. A person or a
// test writes it to say which apps the headless phone has; it is read at each question, so a
// change counts at once.
//
//   InstalledAppSchemes::answers("kavoteacher");   // true once the file lists "kavoteacher://"
namespace InstalledAppSchemes {

std::filesystem::path file();
// Schemes compare without regard to case, as URLs do.
bool answers(std::string_view scheme);

}  // namespace InstalledAppSchemes
