// Number texts of the interface.
#pragma once

#include <string>

// The value with one decimal ("%.1f").
std::string formatOneDecimal(float value);
