// A fixture that gives each test its own temporary home, configuration folder
// and current directory, with PB_TOOL_Preferences and XDG_CONFIG_HOME unset,
// and puts the real ones back afterwards. Nothing touches the real home.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "harness/portable_process.h"

namespace lw::testing {

class IsolatedEnvironment : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = test::MakePrivateFolder("lw-settings-");
        home_ = root_ / "home";
        work_ = root_ / "work";
        std::filesystem::create_directories(home_);
        std::filesystem::create_directories(work_);

        savedDirectory_ = std::filesystem::current_path();
        for (Saved& saved : saved_) {
            saved.value = test::VariableValue(saved.name);
        }
        SetVariable("HOME", home_.string());
        SetVariable("XDG_CONFIG_HOME", std::nullopt);
        SetVariable("PB_TOOL_Preferences", std::nullopt);
        std::filesystem::current_path(work_);
    }

    void TearDown() override {
        std::filesystem::current_path(savedDirectory_);
        for (const Saved& saved : saved_) {
            SetVariable(saved.name, saved.value);
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    static void SetVariable(const char* name, const std::optional<std::string>& value) {
        test::SetVariable(name, value);
    }

    // Writes `content` byte for byte, creating the folders on the way.
    static void WriteFile(const std::filesystem::path& path, std::string_view content) {
        if (path.has_parent_path()) {
            std::filesystem::create_directories(path.parent_path());
        }
        std::ofstream(path, std::ios::binary) << content;
    }

    std::filesystem::path root_;
    std::filesystem::path home_;
    std::filesystem::path work_;  // the current directory during the test

  private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    Saved saved_[3] = {{"HOME", {}}, {"XDG_CONFIG_HOME", {}}, {"PB_TOOL_Preferences", {}}};
    std::filesystem::path savedDirectory_;
};

}  // namespace lw::testing
