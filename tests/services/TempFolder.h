/*
 * Each object claims a path built from the process id and a per-process counter, so test programs
 * running side by side never share a folder.
 */
#pragma once
// A fresh folder under the test temporary directory, removed again at the end of the test.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        _path = testing::TempDir() + "/vexmoor-services-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter++);
        // A leftover folder from an earlier process with the same id must not lend its files.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};
