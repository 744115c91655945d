// The document read as UTF-8 over any bytes: no piece and no page ends
// inside a character, each piece is as long as its limit lets a whole
// character end it, and the pieces joined, or the pages, are the document's
// text; a copy of the rest after some pieces gives the rest whole.
//
// Input: one byte that may put 64 KB of plain text in front of the rest, so
// that what follows straddles the end of the reader's first buffer, and
// chooses the host's reads (64 KB at a time) or the failing layer's (a line
// at a time); the limit of a read; how many pieces to read before the copy;
// then the file's bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "check/page_reader.hpp"
#include "fuzz_check.hpp"
#include "platform/host_file_layer.hpp"
#include "support/dos_text.hpp"
#include "support/failing_file_layer.hpp"
#include "support/temp_dir.hpp"
#include "text/utf8.hpp"

namespace rizevevi::fuzz {
namespace {

constexpr std::size_t reader_buffer = 64 * 1024;

bool is_boundary(std::string_view text, std::size_t at) { return utf8_boundary_before(text, at) == at; }

void cut_document(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto lead = input.ConsumeIntegral<std::uint8_t>();
  // Below five bytes a piece may be too short for a character of four.
  const std::size_t limit =
      input.ConsumeBool() ? piece_limit : input.ConsumeIntegralInRange<std::size_t>(5, 300);
  const auto pieces_before_copy = input.ConsumeIntegralInRange<std::size_t>(0, 20);
  std::string bytes;
  if ((lead & 0x80) != 0) bytes.assign(reader_buffer - (lead & 0x3f), 'p');
  bytes += input.ConsumeRemainingBytesAsString();
  const std::string expected = testing::text_read_from(bytes);

  TempDir dir;
  dir.write("file.txt", bytes);
  FailingFileLayer failing_files(dir.path());
  HostFileLayer host_files(dir.path());
  FileLayer& files = (lead & 0x40) != 0 ? static_cast<FileLayer&>(host_files) : failing_files;
  const auto open = [&] {
    std::optional<TextStream> stream = files.open(dir.file("file.txt"), OpenMode::read);
    require(stream.has_value(), "the file opens");
    stream->keep_characters_whole();
    return std::move(*stream);
  };

  TextStream stream = open();
  std::string read;
  while (const std::optional<std::string> piece = stream.read_line(limit)) {
    require(!piece->empty() && piece->size() <= limit - 1, "a piece holds a character and fits its limit");
    require(expected.compare(read.size(), piece->size(), *piece) == 0,
            "pieces give the file's text in order");
    read += *piece;
    require(is_boundary(expected, read.size()), "no piece ends inside a character");
    if (piece->back() != '\n' && read.size() < expected.size()) {
      const std::size_t next = decode_utf8(std::string_view(expected).substr(read.size())).size;
      require(piece->size() + next > limit - 1, "a piece stops short only of a character it has no room for");
    }
  }
  require(!stream.read_failed() && read == expected, "the pieces are the whole text");

  TextStream pages = open();
  std::string paged;
  for (bool more = true; more;) {
    std::string page;
    more = read_page_text(pages, "file.txt", page, TextEncoding::utf8);
    paged += page;
    require(is_boundary(expected, paged.size()), "no page ends inside a character");
  }
  require(paged == expected, "the pages are the whole text");

  TextStream partly = open();
  std::string taken;
  for (std::size_t i = 0; i < pieces_before_copy; ++i) {
    const std::optional<std::string> piece = partly.read_line(limit);
    if (!piece) break;
    taken += *piece;
  }
  std::optional<TextStream> copy = host_files.open(dir.file("copy.txt"), OpenMode::create);
  require(copy && partly.copy_text_to(*copy) && copy->close(), "the rest is copied");
  require(testing::crlf(taken) + dir.read("copy.txt") == testing::crlf(expected),
          "the pieces and the copy of the rest are the whole text");
}

}  // namespace
}  // namespace rizevevi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rizevevi::fuzz::cut_document(data, size);
  return 0;
}
