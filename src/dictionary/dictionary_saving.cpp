#include <memory>
#include <string>

#include "dictionary/dictionary_files.hpp"
#include "platform/fatal_exit.hpp"
#include "platform/own_file.hpp"

namespace rizevevi {

namespace {

// The save never leaves a half-written dictionary: each file is written in
// full to a new file beside it, made exclusively under a name no other file
// has (see FileLayer::create_beside), and only when both are complete do
// they take the old files' places, keeping the old files' mode, owner and
// group. A failure on the way removes the new files and leaves the old ones
// whole. A target that exists but cannot be opened for writing (a read-only
// file, a directory) is refused as DOS refused to rewrite it. A dictionary
// reached through a symbolic link is replaced where the link leads, so the
// link keeps serving.
class ReplacementFile {
 public:
  // `name` is the file's name in the messages of a refusal.
  ReplacementFile(FileLayer& files, std::string target, std::string_view name)
      : files_(files), target_(files.link_target(target)), name_(name) {
    std::optional<FileStatus> old;
    if (files_.exists(target_)) {
      const std::unique_ptr<FileHandle> existing = files_.open_handle(target_, OpenMode::read_write);
      if (existing) old = existing->status();
      if (!old) fatal_access_error(name_);
    }
    std::optional<CreatedFile> created = files_.create_beside(target_);
    if (!created) fatal_access_error(name_);
    new_path_ = std::move(created->host_path);
    const std::optional<FileStatus> made = created->file->status();
    if (!made || (old && created->file->match_permissions(*old) == PermissionsMatch::failed)) {
      files_.remove(new_path_);
      fatal_access_error(name_);
    }
    made_ = *made;
    stream_.emplace(std::move(created->file), new_path_);
  }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile() {
    if (stream_) stream_->close();
    if (!replaced_) remove_own(files_, new_path_, made_);
  }

  void write(std::string_view text) {
    if (!stream_->write(text)) fatal_error(disk_write_error);
  }
  // The new file is complete only once it is on the disk and closed: a
  // rename of a file the disk does not hold yet could leave an empty
  // dictionary after a power cut.
  void close() {
    const bool synced = stream_->sync();
    const bool closed = stream_->close();
    stream_.reset();
    if (!synced || !closed) fatal_error(disk_write_error);
  }
  void replace_target() {
    if (!files_.replace(new_path_, target_, "")) fatal_access_error(name_);
    replaced_ = true;
  }
  // The rename itself is on the disk once the directory is.
  void sync_directory() {
    if (!files_.sync_directory_of(target_)) fatal_error(disk_write_error);
  }

 private:
  FileLayer& files_;
  std::string target_;
  std::string new_path_;
  FileStatus made_;
  std::string_view name_;
  std::optional<TextStream> stream_;
  bool replaced_ = false;
};

std::string host_path_or_refuse(const HostDosView& dos, const std::string& dos_path,
                                std::string_view name) {
  std::optional<std::string> host_path = dos.host_path(dos_path);
  if (!host_path) fatal_access_error(name);
  return std::move(*host_path);
}

// Lines go to the file a piece at a time, so that no dictionary is ever held
// whole as one string; every piece ends with a line.
class LineWriter {
 public:
  explicit LineWriter(ReplacementFile& file) : file_(file) {}
  void line(std::string_view word) {
    piece_.append(word);
    piece_ += '\n';
    if (piece_.size() >= piece_bytes) flush();
  }
  void flush() {
    if (!piece_.empty()) file_.write(piece_);
    piece_.clear();
  }

 private:
  static constexpr std::size_t piece_bytes = 64 * 1024;
  ReplacementFile& file_;
  std::string piece_;
};

void write_main_dictionary(ReplacementFile& file, MainDictionary& dictionary) {
  LineWriter out(file);
  dictionary.scan([&out](MainDictionary::Window window) {
    out.line(MainDictionary::word_in(window));
    return ScanStep::next;
  });
  out.flush();
}

// The list's words in their order, then the lines whose word found no room;
// the lines behind what the loading read follow from the old file.
void write_user_dictionary(ReplacementFile& file, const Dictionaries& dictionaries) {
  LineWriter out(file);
  for (const std::string& word : dictionaries.user_words.words()) out.line(word);
  for (const std::string& line : dictionaries.unlisted_user_lines) out.line(line);
  out.flush();
}

// The lines of the old user.dic behind the reads the loading took, copied as
// they stand, a line without its line end given one, so that no user word is
// lost by a rewrite and none is held in memory. The old file is read before
// the new one takes its place.
void copy_rest_of_user_dictionary(FileLayer& files, const std::string& host_path, std::size_t reads_taken,
                                  ReplacementFile& out) {
  constexpr std::size_t copy_limit = 64 * 1024;
  std::optional<TextStream> in = files.open(host_path, OpenMode::read);
  if (!in) fatal_access_error("user.dic");
  for (std::size_t read = 0; read < reads_taken && in->read_line(dictionary_line_limit); ++read) {
  }
  bool open_line = false;
  while (const std::optional<std::string> piece = in->read_line(copy_limit)) {
    out.write(*piece);
    open_line = piece->back() != '\n';
  }
  if (in->read_failed()) fatal_access_error("user.dic");
  if (open_line) out.write("\n");
}

}  // namespace

// Both new files are written before either replaces its old file, so a
// failure before the renames leaves both old files whole. The main
// dictionary's text never changes in a run; it is rewritten with the user's.
SaveResult save_dictionaries(FileLayer& files, const HostDosView& dos, Dictionaries& dictionaries) {
  if (!dictionaries.dictionary_modified) return SaveResult::unmodified;

  ReplacementFile main_dictionary(
      files, host_path_or_refuse(dos, dictionaries.dictionary_path, "vocra.dic"), "vocra.dic");
  write_main_dictionary(main_dictionary, dictionaries.main_dictionary);
  main_dictionary.close();

  const std::string user_host_path = host_path_or_refuse(dos, dictionaries.user_dictionary_path, "user.dic");
  if (dictionaries.user_dictionary_unread && files.exists(user_host_path)) fatal_access_error("user.dic");
  ReplacementFile user_dictionary(files, user_host_path, "user.dic");
  write_user_dictionary(user_dictionary, dictionaries);
  if (dictionaries.user_reads_before_rest) {
    copy_rest_of_user_dictionary(files, user_host_path, *dictionaries.user_reads_before_rest, user_dictionary);
  }
  user_dictionary.close();

  main_dictionary.replace_target();
  user_dictionary.replace_target();
  main_dictionary.sync_directory();
  user_dictionary.sync_directory();
  return SaveResult::written;
}

}  // namespace rizevevi
