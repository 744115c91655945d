#include "control/document_guard.hpp"

#include <optional>

#include "check/document_write_back.hpp"
#include "dictionary/dictionary_files.hpp"
#include "platform/fatal_exit.hpp"
#include "platform/own_file.hpp"

namespace rizevevi {

namespace {

bool is_dictionary(FileLayer& files, const std::string& host_path, const std::string& document_name) {
  return files.same_file(host_path, document_name);
}

}  // namespace

// The lock is asked for here and taken when check_document creates
// vocra.$$$, after the backup: the backup copy comes first, as it always
// has. Two runs that start within that moment of each other both pass this
// test; the later one then fails to lock vocra.$$$ and ends in its access
// error with only its backup written, the document never touched.
void refuse_unsafe_document(FileLayer& files, const DosView& dos, const Dictionaries& dictionaries,
                            const std::string& document_name) {
  if (is_dictionary(files, main_dictionary_file(dictionaries), document_name) ||
      is_dictionary(files, user_dictionary_file(dos, dictionaries), document_name) ||
      is_dictionary(files, user_dictionary_beside(dos, dictionaries), document_name)) {
    fatal_access_error(document_name, "a dictionary of this run");
  }
  if (files.same_file(temporary_name, document_name))
    fatal_access_error(temporary_name, "the document itself");
  if (files.in_use(temporary_name)) fatal_access_error(temporary_name, in_use_by_another_run);
  // What the write-back would refuse is refused before the backup, vocra.$$$
  // or a prompt: nobody answers every prompt only to see the work go.
  if (!files.open_handle(document_name, OpenMode::write_existing)) fatal_access_error(document_name);
  if (!own_file_can_be_made(files, temporary_name)) fatal_access_error(temporary_name);
}

}  // namespace rizevevi
