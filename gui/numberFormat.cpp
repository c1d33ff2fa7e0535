// Number texts of the interface.
#include "gui/numberFormat.h"

#include <cstdio>

std::string formatOneDecimal(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}
