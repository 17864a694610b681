#pragma once

#include <string>

// A player's position or length as "mm:ss" of whole seconds (the fraction is cut off). Minutes
// go on counting past the hour, so 3725 s read "62:05"; less than 0 reads "00:00".
std::string formatPlayTime(double seconds);
