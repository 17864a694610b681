#pragma once

#include <map>
#include <string>

// The text fields of a service request. The map's byte order of keys is the order in which the
// form is written.
using Fields = std::map<std::string, std::string>;
