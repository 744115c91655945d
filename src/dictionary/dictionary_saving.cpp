#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
// whole. Where the directory takes no new entries, each file is rewritten
// in place instead, from its start, cut off behind its new end and synced:
// a dictionary whose text has not changed is thus never shorter at any
// moment. A target that exists but cannot be opened for writing (a
// read-only file, a directory) is refused as DOS refused to rewrite it. A
// dictionary reached through a symbolic link is replaced where the link
// leads, so the link keeps serving.
class ReplacementFile {
 public:
  // `name` is the file's name in the messages of a refusal.
  ReplacementFile(FileLayer& files, const std::string& target, std::string_view name)
      : files_(files), target_(files.link_target(target)), name_(name) {
    std::unique_ptr<FileHandle> existing;
    std::optional<FileStatus> old;
    if (files_.exists(target_)) {
      existing = files_.open_handle(target_, OpenMode::read_write);
      if (existing) old = existing->status();
      if (!old) fatal_access_error(name_);
    }
    if (existing && !files_.directory_writable(target_)) {
      stream_.emplace(std::move(existing), target_);
      in_place_ = true;
      return;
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
    if (!in_place_ && !replaced_) remove_own(files_, new_path_, made_);
  }

  void write(std::string_view text) {
    if (!stream_->write(text)) fatal_error(disk_write_error);
  }
  // The new text is complete only once it is on the disk and closed: a
  // rename of a file the disk does not hold yet could leave an empty
  // dictionary after a power cut.
  void close() {
    const bool cut = !in_place_ || stream_->cut_here();
    const bool synced = cut && stream_->sync();
    const bool closed = stream_->close();
    stream_.reset();
    if (!synced || !closed) fatal_error(disk_write_error);
  }
  void replace_target() {
    if (in_place_) return;
    if (!files_.replace(new_path_, target_)) fatal_access_error(name_);
    replaced_ = true;
  }
  // The rename itself is on the disk once the directory is.
  void sync_directory() {
    if (!in_place_ && !files_.sync_directory_of(target_)) fatal_error(disk_write_error);
  }

 private:
  FileLayer& files_;
  std::string target_;
  std::string new_path_;
  FileStatus made_;
  std::string_view name_;
  std::optional<TextStream> stream_;
  bool in_place_ = false;
  bool replaced_ = false;
};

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

// What user.dic is to hold: what it holds now, since another run may have
// saved its words after this one began, with this run's additions that it
// does not hold yet. The lines a loading reads come as the words it makes
// of them (a long line in two, a word cut at a zero byte), as DOS rewrote
// them; the lines behind those, which no loading reads, come as they stand.
struct UserDictionaryText {
  std::vector<std::string> words;
  std::string rest;
};

// Nothing when there is no user.dic; one that is no regular file, or cannot
// be read whole, is refused, since its words would be lost.
UserDictionaryText merged_user_dictionary(FileLayer& files, const std::string& host_path,
                                          const Dictionaries& dictionaries) {
  UserDictionaryText text;
  if (files.exists(host_path)) {
    const std::optional<FileStatus> found = files.status(host_path);
    std::optional<TextStream> in;
    if (found && found->regular()) in = files.open(host_path, OpenMode::read);
    if (!in) fatal_access_error("user.dic");
    while (text.words.size() < max_user_words) {
      const std::optional<std::string> piece = in->read_line(dictionary_line_limit);
      if (!piece) break;
      text.words.emplace_back(word_of(*piece));
    }
    constexpr std::size_t rest_limit = 64 * 1024;
    while (const std::optional<std::string> piece = in->read_line(rest_limit)) text.rest += *piece;
    if (in->read_failed()) fatal_access_error("user.dic");
    if (!text.rest.empty() && text.rest.back() != '\n') text.rest += '\n';
  }
  const std::set<std::string, std::less<>> held(text.words.begin(), text.words.end());
  const auto& listed = dictionaries.user_words.words();
  for (std::size_t i = dictionaries.user_words_loaded; i < listed.size(); ++i) {
    if (!held.contains(listed[i])) text.words.push_back(listed[i]);
  }
  return text;
}

}  // namespace

// Both new files are written before either replaces its old file, so a
// failure before the renames leaves both old files whole. The main
// dictionary's text never changes in a run; it is rewritten with the user's.
// Runs that share a user.dic save one at a time, each adding its words to
// what the one before left there.
SaveResult save_dictionaries(FileLayer& files, const DosView& dos, Dictionaries& dictionaries) {
  if (!dictionaries.dictionary_modified) return SaveResult::unmodified;

  const std::string user_path = user_dictionary_file(dos, dictionaries);
  const std::optional<UniqueFd> one_save_at_a_time = files.lock_directory_of(user_path);
  if (!one_save_at_a_time) fatal_access_error("user.dic");

  ReplacementFile main_dictionary(files, main_dictionary_file(dictionaries), "vocra.dic");
  write_main_dictionary(main_dictionary, dictionaries.main_dictionary);
  main_dictionary.close();

  const UserDictionaryText user_text = merged_user_dictionary(files, user_path, dictionaries);
  ReplacementFile user_dictionary(files, user_path, "user.dic");
  LineWriter out(user_dictionary);
  for (const std::string& word : user_text.words) out.line(word);
  out.flush();
  if (!user_text.rest.empty()) user_dictionary.write(user_text.rest);
  user_dictionary.close();

  main_dictionary.replace_target();
  user_dictionary.replace_target();
  main_dictionary.sync_directory();
  user_dictionary.sync_directory();
  return SaveResult::written;
}

}  // namespace rizevevi
