#pragma once

#include <string_view>

// Whether `text` is an address the HTTP client may fetch: "http://" or "https://" (in any case)
// and a host, with no blank or control character anywhere. Addresses a server hands over (a
// portrait, a picture) are checked with this before anything is fetched or stored.
bool isWebAddress(std::string_view text);
