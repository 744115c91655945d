#include "control/document_guard.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "check/document_write_back.hpp"
#include "platform/fatal_exit.hpp"

namespace rizevevi {

namespace {

bool is_dictionary(FileLayer& files, const HostDosView& dos, const std::string& dos_path,
                   const std::string& document_name) {
  const std::optional<std::string> host_path = dos.host_path(dos_path);
  return host_path && files.same_file(*host_path, document_name);
}

// As many bytes as fill the buffer, fewer only at the end of the file;
// nothing when a read fails.
std::optional<std::size_t> read_full(FileHandle& file, std::span<char> into) {
  std::size_t got = 0;
  while (got < into.size()) {
    const std::optional<std::size_t> read = file.read(into.subspan(got));
    if (!read) return std::nullopt;
    if (*read == 0) break;
    got += *read;
  }
  return got;
}

// Whether the document's bytes are a proper beginning of a leftover
// vocra.$$$: what a copy in place leaves when it is cut short, the checked
// text whole in vocra.$$$ and the old text in the backup. A backup of the
// stub would replace the one whole copy of the old text. An empty document
// tells nothing (any leftover begins with it), and a file that cannot be
// read through is taken for no such leftover.
bool cut_short_in_place(FileLayer& files, const std::string& document_name) {
  if (!files.exists(temporary_name)) return false;
  const std::unique_ptr<FileHandle> temporary = files.open_handle(temporary_name, OpenMode::read);
  if (!temporary) return false;
  const std::unique_ptr<FileHandle> document = files.open_handle(document_name, OpenMode::read);
  if (!document) return false;
  std::array<char, 4096> document_bytes{};
  std::array<char, 4096> temporary_bytes{};
  for (bool first = true;; first = false) {
    const std::optional<std::size_t> got = read_full(*document, document_bytes);
    const std::optional<std::size_t> expected = read_full(*temporary, temporary_bytes);
    if (!got || !expected || (first && *got == 0)) return false;
    if (*got < document_bytes.size()) {
      const auto document_end = document_bytes.begin() + static_cast<std::ptrdiff_t>(*got);
      return *expected > *got && std::equal(document_bytes.begin(), document_end, temporary_bytes.begin());
    }
    if (*expected < *got || document_bytes != temporary_bytes) return false;
  }
}

}  // namespace

// The lock is asked for here and taken when check_document creates
// vocra.$$$, after the backup: the backup copy comes first, as it always
// has. Two runs that start within that moment of each other both pass this
// test; the later one then fails to lock vocra.$$$ and ends in its access
// error with only its backup written, the document never touched.
void refuse_unsafe_document(FileLayer& files, const HostDosView& dos, const Dictionaries& dictionaries,
                            const std::string& document_name) {
  if (is_dictionary(files, dos, dictionaries.dictionary_path, document_name) ||
      is_dictionary(files, dos, dictionaries.user_dictionary_path, document_name)) {
    fatal_access_error(document_name);
  }
  if (files.in_use(temporary_name) || cut_short_in_place(files, document_name)) {
    fatal_access_error(temporary_name);
  }
}

}  // namespace rizevevi
