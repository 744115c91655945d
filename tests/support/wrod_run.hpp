#pragma once
// A whole run on the smallest document with one unknown word, "This is a
// wrod", beside a vocra.dic that knows its other words and the correction.
#include <string_view>

#include "support/program_run.hpp"

namespace rizevevi::testing {

struct WrodRun : ProgramRun {
  static constexpr std::string_view document = "This is a wrod\n";
  static constexpr std::string_view dictionary = "A\r\nIS\r\nTHIS\r\nWORD\r\n";
  // The document as the run writes it back with wrod corrected to word.
  static constexpr std::string_view corrected = "This is a word\r\n";

  // The document under that name in dir, and the dictionary as vocra.dic.
  explicit WrodRun(std::string_view document_name = "doc.txt");
};

}  // namespace rizevevi::testing
