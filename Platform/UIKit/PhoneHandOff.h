#pragma once

#include <string>

// What a person is told when the app hands something to the rest of the phone: a URL opened
// (a call, messages, mail, the maps, the store, the browser, another app), or a line a
// component gives (the maps showing a way, a share). The terminal prints these below the screen.
//
//   handOffOfURL("tel://4006060100", true);   // "placed a call to 4006060100"
//   handOffOfURL("kavoteacher://", false);    // "no app on the phone opens kavoteacher://"
std::string handOffOfURL(const std::string& url, bool opened);
