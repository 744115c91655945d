// The cases of fixtures/saves/: the files of a run's directory before it,
// the keys typed and the files after it, byte for byte, each run with the
// document under one name (written back by rename) and under two (written
// back in place), as fixtures/saves/README.md describes them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/program_run.hpp"
#include "support/screen_text.hpp"

namespace rizevevi::testing {
namespace {

const std::filesystem::path save_cases = std::filesystem::path(RIZEVEVI_FIXTURES) / "saves";

std::string bytes_of(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << "no " << path;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Each file of a folder of the case, by name; none when it has no such folder.
std::map<std::string, std::string> files_in(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = bytes_of(entry.path());
  }
  return files;
}

std::string optional_file(const std::filesystem::path& path) {
  return std::filesystem::exists(path) ? bytes_of(path) : "";
}

// The keys as typed: each line feed of the file is Enter.
std::string keys_of(const std::string& name) {
  std::string keys = optional_file(save_cases / name / "keys");
  std::replace(keys.begin(), keys.end(), '\n', '\r');
  return keys;
}

std::vector<std::string> arguments_of(const std::string& name) {
  std::vector<std::string> arguments;
  std::istringstream in(optional_file(save_cases / name / "options"));
  for (std::string line; std::getline(in, line);) arguments.push_back(line);
  arguments.emplace_back("doc.txt");
  return arguments;
}

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(save_cases)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class SaveCase : public ::testing::TestWithParam<std::string> {};

TEST_P(SaveCase, LeavesExactlyTheseFiles) {
  const std::string& name = GetParam();
  const std::map<std::string, std::string> before = files_in(save_cases / name / "before");
  const std::map<std::string, std::string> expected_after = files_in(save_cases / name / "after");
  ASSERT_TRUE(before.contains("doc.txt"));
  ASSERT_TRUE(expected_after.contains("doc.txt"));
  for (const bool in_place : {false, true}) {
    SCOPED_TRACE(in_place ? "in place" : "by rename");
    ProgramRun program;
    for (const auto& [file, bytes] : before) program.dir.write(file, bytes);
    std::map<std::string, std::string> expected = expected_after;
    if (in_place) {
      ASSERT_EQ(::link(program.dir.file("doc.txt").c_str(), program.dir.file("second.txt").c_str()), 0);
      expected["second.txt"] = expected["doc.txt"];
    }
    program.terminal.type(keys_of(name));
    try {
      EXPECT_EQ(program.run(arguments_of(name)), exit_completed) << dump(program.screen());
    } catch (const ScriptExhausted&) {
      FAIL() << "more key waits than keys\n" << dump(program.screen());
    }
    EXPECT_EQ(program.terminal.keys_left(), 0u);
    std::vector<std::string> expected_names;
    expected_names.reserve(expected.size());
    for (const auto& [file, bytes] : expected) expected_names.push_back(file);
    EXPECT_EQ(program.dir.names(), expected_names);
    for (const auto& [file, bytes] : expected) {
      if (program.dir.exists(file)) {
        EXPECT_EQ(program.dir.read(file), bytes) << file;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveCase, ::testing::ValuesIn(case_names()),
                         [](const auto& case_info) { return case_info.param; });

}  // namespace
}  // namespace rizevevi::testing
