#pragma once

#include <functional>
#include <string>

// Plain diagnostic lines without levels, as the original writes them. Never pass a secret.
void logLine(const std::string& line);

// Tests capture the lines; an empty sink restores standard error.
void setLogSink(std::function<void(const std::string&)> sink);
