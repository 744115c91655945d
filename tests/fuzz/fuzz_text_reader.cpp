// The text-mode reader over any bytes, read line by line at changing limits,
// sometimes with a read that fails part way.
//
// Input: one byte that may put 64 KB of plain text in front of the rest, so
// that what follows straddles the end of the reader's first buffer; a count
// and that many limits, used in turn; the number of the file's read to fail
// (0 for none); then the file's bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.hpp"
#include "platform/host_file_layer.hpp"
#include "support/dos_text.hpp"
#include "support/failing_file_layer.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi::fuzz {
namespace {

constexpr std::size_t reader_buffer = 64 * 1024;

// The reads the failing file layer makes of the file, in order: a line at a
// time, never reaching across one of its 64 KB reads of the host file. One
// more read finds the end.
std::vector<std::string> reads_of(const std::string& bytes) {
  std::vector<std::string> reads;
  for (std::size_t chunk = 0; chunk < bytes.size(); chunk += reader_buffer) {
    std::string_view rest = std::string_view(bytes).substr(chunk, reader_buffer);
    while (!rest.empty()) {
      const std::size_t line_feed = rest.find('\n');
      const std::size_t size = line_feed == std::string_view::npos ? rest.size() : line_feed + 1;
      reads.emplace_back(rest.substr(0, size));
      rest.remove_prefix(size);
    }
  }
  return reads;
}

// The copy of the file writes what the reading gave, every line end as CR
// LF, and notes the line ends a reading notes: through the failing layer,
// which reads a line at a time and fails the same read, and from the host
// 64 KB at a time. `open` opens the file afresh, each time with its own plan.
template <typename Open>
void copy_through(Open&& open, TempDir& dir, const std::string& read, bool read_fails) {
  std::optional<TextStream> reader = open();
  std::optional<TextStream> from = open();
  HostFileLayer host_files(dir.path());
  std::optional<TextStream> to = host_files.open(dir.file("copy.txt"), OpenMode::create);
  require(reader && from && to, "the files open");
  reader->note_line_ends();
  while (reader->read_line(200)) {
  }
  from->note_line_ends();
  require(from->copy_text_to(*to), "the copy writes");
  require(to->close(), "the copy closes");
  require(from->read_failed() == read_fails, "the copy meets the failed read");
  require(dir.read("copy.txt") == testing::crlf(read), "the copy writes what was read, with CR LF");
  require(from->line_ends().ends == reader->line_ends().ends, "the copy notes the line ends");
  require(from->line_ends().final_ctrl_z == reader->line_ends().final_ctrl_z, "the copy notes the Ctrl-Z");
}

void read_through(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto lead = input.ConsumeIntegral<std::uint8_t>();
  std::vector<std::size_t> limits(input.ConsumeIntegralInRange<std::size_t>(1, 8));
  for (std::size_t& limit : limits) {
    const auto chosen = input.ConsumeIntegral<std::uint8_t>();
    limit = chosen == 255 ? 2 * reader_buffer : chosen;
  }
  if (limits.back() < 2) limits.back() = 2;
  const auto failing_read = input.ConsumeIntegralInRange<int>(0, 40);
  std::string bytes;
  if ((lead & 0x80) != 0) bytes.assign(reader_buffer - (lead & 0x7f), 'p');
  bytes += input.ConsumeRemainingBytesAsString();

  TempDir dir;
  dir.write("file.txt", bytes);
  FailingFileLayer files(dir.path());
  if (failing_read > 0) files.faults().add({FileFault::Operation::read, "file.txt", failing_read});
  std::optional<TextStream> stream = files.open(dir.file("file.txt"), OpenMode::read);
  require(stream.has_value(), "the file opens");

  // A read below the limit of 2 is refused before it counts as a read.
  const std::string expected = testing::text_read_from(bytes);
  std::string read;
  for (std::size_t turn = 0;; ++turn) {
    const std::size_t limit = limits[turn % limits.size()];
    const std::optional<std::string> piece = stream->read_line(limit);
    if (limit < 2) {
      require(!piece, "a limit below 2 gives nothing");
      continue;
    }
    if (!piece) break;
    require(!piece->empty(), "a piece holds a character");
    require(piece->size() <= limit - 1, "a piece fits its limit");
    require(piece->find('\r') == std::string::npos, "no carriage return is given out");
    const std::size_t line_feed = piece->find('\n');
    require(line_feed == std::string::npos || line_feed + 1 == piece->size(),
            "a piece stops after its line feed");
    require(expected.compare(read.size(), piece->size(), *piece) == 0,
            "pieces give the file's text in order");
    read += *piece;
    if (line_feed == std::string::npos && piece->size() < limit - 1) {
      require(read == expected || stream->read_failed(),
              "a short piece without a line end comes only at the end or at a failed read");
    }
  }
  const std::vector<std::string> reads = reads_of(bytes);
  if (failing_read > 0 && static_cast<std::size_t>(failing_read) <= reads.size() + 1) {
    std::string before;
    for (int i = 0; i + 1 < failing_read; ++i) before += reads[i];
    require(stream->read_failed(), "the failed read is reported");
    require(read == testing::text_read_from(before), "what was read before the failure is given out");
  } else {
    require(!stream->read_failed(), "no read failed");
    require(read == expected, "the pieces are the whole text");
  }
  require(!stream->read_line(80), "nothing more is read after the end or a failure");

  std::vector<std::unique_ptr<FailingFileLayer>> layers;
  copy_through(
      [&]() {
        layers.push_back(std::make_unique<FailingFileLayer>(dir.path()));
        if (failing_read > 0)
          layers.back()->faults().add({FileFault::Operation::read, "file.txt", failing_read});
        return layers.back()->open(dir.file("file.txt"), OpenMode::read);
      },
      dir, read, stream->read_failed());
  if (!stream->read_failed()) {
    HostFileLayer host_files(dir.path());
    copy_through([&]() { return host_files.open(dir.file("file.txt"), OpenMode::read); }, dir, read, false);
  }
}

}  // namespace
}  // namespace rizevevi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rizevevi::fuzz::read_through(data, size);
  return 0;
}
