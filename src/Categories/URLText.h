#pragma once

#include <optional>
#include <string>

// The body of a GET of `url` as text, waiting on the calling thread for at most 10 seconds.
// Nothing when no reply arrives, the reply is not a success (2xx), or its body is empty or not
// UTF-8.
std::optional<std::string> textOfURL(const std::string& url);
