// Clamping of definition values with a warning that says where the value was read.
#include "assets_api/definitionBounds.h"

#include <cmath>
#include <cstdio>

namespace {

// Definitions are loaded on the main thread only, before any other thread starts.
std::string loadingFile;
// Kept only while a file name is set, and used to prefix warnings.
std::string loadingDefinition;

// With no file set, the warning leaves out the file and definition prefix.
void warn(const char* what, const std::string& value, const std::string& used)
{
    if (loadingFile.empty())
        std::printf("warning: %s %s is out of range; %s used\n", what, value.c_str(), used.c_str());
    else
        std::printf("warning: %s: %s: %s %s is out of range; %s used\n", loadingFile.c_str(), loadingDefinition.c_str(),
            what, value.c_str(), used.c_str());
}

} // namespace

// An empty file clears the definition name as well, so warnings go back to the short form.
void setDefinitionBeingLoaded(const std::string& file, const std::string& definition)
{
    loadingFile = file;
    loadingDefinition = file.empty() ? std::string() : definition;
}

// For example, 12000 with bounds −9999 and 9999 returns 9999 and warns "12000 is out of range;
// 9999 used".
std::int32_t boundDefinitionValue(std::int32_t value, std::int32_t low, std::int32_t high, const char* what)
{
    const std::int32_t bounded = value < low ? low : value > high ? high : value;
    if (bounded != value)
        warn(what, std::to_string(value), std::to_string(bounded));
    return bounded;
}

float boundDefinitionValue(float value, float low, float high, const char* what)
{
    // A NaN is turned into low.
    const float bounded = std::isnan(value) ? low : value < low ? low : value > high ? high : value;
    // The negated comparison also makes a NaN input warn, because a NaN compares unequal to
    // everything.
    if (!(bounded == value)) {
        char text[2][32];
        std::snprintf(text[0], sizeof text[0], "%g", static_cast<double>(value));
        std::snprintf(text[1], sizeof text[1], "%g", static_cast<double>(bounded));
        warn(what, text[0], text[1]);
    }
    return bounded;
}
