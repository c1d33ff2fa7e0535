// Bounds on numbers read from the definition files, which are meant for editing: a value past
// its bound is pulled back to it with a warning naming the file and the definition, so that no
// later sum, difference or scaling of it can overflow.
#pragma once

#include <cstdint>
#include <string>

// The file (as listed) and the definition being loaded; the loader sets them before each
// definition, and an empty file clears them.
void setDefinitionBeingLoaded(const std::string& file, const std::string& definition);

// The value, or the nearest of low and high with a warning naming what the value is. A NaN
// becomes low.
std::int32_t boundDefinitionValue(std::int32_t value, std::int32_t low, std::int32_t high, const char* what);
float boundDefinitionValue(float value, float low, float high, const char* what);
