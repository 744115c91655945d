// A whole run of the program over any document, answered by any keys: it
// ends with status 0 or 2, gives the extended memory back, leaves a backup
// that holds the document's bytes, writes every line end as CR LF
// and, after a completed run, leaves no temporary file.
//
// Input: a count and that many keys (a zero byte is an extended key whose
// scan code is the next byte), a byte whose low bit puts a user.dic beside
// the dictionary, whose next two bits give --compounds and --skip-urls, whose
// fourth asks for ranked offers, whose fifth puts a vocra.frq beside the
// dictionary and whose sixth reads everything as UTF-8, then the document's
// bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "fuzz_check.hpp"
#include "support/dos_text.hpp"
#include "support/generated_case.hpp"
#include "support/program_run.hpp"

namespace rizevevi::fuzz {
namespace {

// Every carriage return stands before a line feed and every line feed after one.
bool line_ends_are_crlf(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

void run_through(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  testing::ProgramRun program;
  for (std::size_t keys = input.ConsumeIntegralInRange<std::size_t>(0, 64); keys > 0; --keys) {
    const auto code = input.ConsumeIntegral<std::uint8_t>();
    const auto scan = code == 0 ? input.ConsumeIntegral<std::uint8_t>() : std::uint8_t{0};
    program.terminal.add({KeyPress{code, scan}});
  }
  for (const KeyPress& key : testing::closing_keys()) program.terminal.add({key});
  const auto choices = input.ConsumeIntegral<std::uint8_t>();
  const bool user_dictionary = (choices & 1) != 0, levels = (choices & 16) != 0;
  std::vector<std::string> arguments;
  if ((choices & 2) != 0) arguments.emplace_back("--compounds");
  if ((choices & 4) != 0) arguments.emplace_back("--skip-urls");
  if ((choices & 8) != 0) arguments.emplace_back("--ranked");
  if ((choices & 32) != 0) arguments.emplace_back("--utf8");
  arguments.emplace_back("doc.txt");
  const std::string document = input.ConsumeRemainingBytesAsString();

  program.dir.write("doc.txt", document);
  std::vector<std::string> words = testing::generated_dictionary();
  program.dir.write("vocra.dic", testing::dictionary_file(words));
  if (user_dictionary) program.dir.write("user.dic", "HOUSSE\r\nrecieve\r\n");
  if (levels) {
    std::ranges::sort(words);
    std::string lines;
    for (std::size_t i = 0; i < words.size(); ++i) lines += words[i] + " " + std::to_string(i % 100) + "\n";
    program.dir.write("vocra.frq", lines);
  }

  int status = -1;
  try {
    status = program.run(arguments);
  } catch (const testing::ScriptExhausted&) {
    require(false, "the run ends at the closing keys");
  }
  require(status == exit_completed || status == exit_fatal, "the status is 0 or 2");
  require(program.blocks_left() == 0, "the extended memory is given back");
  require(program.dir.exists("doc.!S!"), "the backup is made");
  require(program.dir.read("doc.!S!") == document, "the backup holds the document's bytes");
  if (status == exit_completed) {
    require(!program.dir.exists("vocra.$$$"), "a completed run leaves no temporary file");
    require(line_ends_are_crlf(program.dir.read("doc.txt")), "every line end of the document is CR LF");
  }
}

}  // namespace
}  // namespace rizevevi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rizevevi::fuzz::run_through(data, size);
  return 0;
}
