// The definition files the game ships with: each must be there and define something, or a saved
// world would load with its blocks, items and biomes gone and be saved over as such.
#pragma once

#include "text/stringTree.h"

#include <memory>
#include <string>
#include <vector>

// The shipped definition files, relative to the definitions directory (starting with '/').
const std::vector<std::string>& requiredDefinitionFiles();

// One definition file as parsed: read once for the checks and the load.
struct DefinitionFile {
    std::string path;                       // as listed: relative to the directory, starting with '/'
    std::unique_ptr<amb::StringTree> tree;  // null when the file could not be read
    amb::StringTreeParser::Problem problem; // where malformed text stopped the parse
};

// Every definition file below the directory, in the listing's order, parsed.
std::vector<DefinitionFile> parseDefinitionFiles(const std::string& directory);

// True when every shipped file is there and every definition file below the directory defines at
// least one name. Otherwise prints an error naming each faulty file and returns false.
bool checkDefinitionFiles(const std::string& directory, const std::vector<DefinitionFile>& files);
bool checkDefinitionFiles(const std::string& directory);
