// The whole text of a file the tests read back (a program's captured output); empty when absent.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hvtest {

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace hvtest
