// A scratch directory for each test of the file functions, removed afterwards.
#pragma once

#include "tempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class TempTree : public ::testing::Test {
protected:
    // Creates the file (and its directories) under the root; returns its path.
    std::string file(const std::string& rel, const std::string& bytes = "") { return m_dir.write(rel, bytes); }
    std::string dir(const std::string& rel) { return m_dir.dir(rel); }
    std::string at(const std::string& rel = "") const { return rel.empty() ? m_dir.path() : m_dir.path(rel); }

    amb::test::TempDir m_dir;
    const std::filesystem::path root{m_dir.path()};
};
