#pragma once

#include <string>

// A person's swipe of paged content: day pages, a week strip, guide pages. Finds the visible
// view showing `text` and drags the nearest paged scroll view around it one page on (or back),
// far enough past half a page that it settles there. False when nothing shows the text, no
// paged view holds it, or an alert is in front.
//
//   ScreenInspector::turnPage("班号:C1601", true);
namespace ScreenInspector {

bool turnPage(const std::string& text, bool forward);

}  // namespace ScreenInspector
