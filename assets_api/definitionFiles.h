// The definition files the game ships with: each must be there and define something, or a saved
// world would load with its blocks, items and biomes gone and be saved over as such.
#pragma once

#include <string>
#include <vector>

// The shipped definition files, relative to the definitions directory (starting with '/').
const std::vector<std::string>& requiredDefinitionFiles();

// True when every shipped file is there and every definition file below the directory defines at
// least one name. Otherwise prints an error naming each faulty file and returns false.
bool checkDefinitionFiles(const std::string& directory);
