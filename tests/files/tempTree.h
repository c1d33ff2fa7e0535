// A scratch directory for one test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TempTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
            ("amb_files_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Creates the file (and its directories) under the root; returns its path.
    std::string file(const std::string& rel, const std::string& bytes = "")
    {
        std::filesystem::path p = root / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string dir(const std::string& rel)
    {
        std::filesystem::create_directories(root / rel);
        return (root / rel).string();
    }
    std::string at(const std::string& rel = "") const { return rel.empty() ? root.string() : (root / rel).string(); }

    std::filesystem::path root;
};
