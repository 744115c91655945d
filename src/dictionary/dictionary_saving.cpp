#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "dictionary/dictionary_files.hpp"
#include "dictionary/dictionary_reader.hpp"
#include "dictionary/interrupted_save.hpp"
#include "platform/fatal_exit.hpp"
#include "platform/host_paths.hpp"
#include "platform/in_place_rewrite.hpp"
#include "platform/own_file.hpp"

namespace rizevevi {

namespace {

// Takes the pieces of a text in turn.
using Emit = std::function<void(std::string_view)>;

// The save never leaves a half-written dictionary: each file is written in
// full to a new file beside it, made exclusively under a name no other file
// has (see FileLayer::create_beside), and only when both are complete do
// they take the old files' places, keeping the old files' mode, owner and
// group. A failure on the way removes the new files and leaves the old ones
// whole. Where the directory takes no new entries, each file is rewritten
// in place instead, its old text kept behind the new until the new one is
// whole (see InPlaceRewrite). A target that exists but cannot be opened for writing (a
// read-only file, a directory) is refused as DOS refused to rewrite it. A
// dictionary reached through a symbolic link is replaced where the link
// leads, so the link keeps serving. A target that holds the very text the
// save would write is kept as it is: the save would leave it so.
class ReplacementFile {
 public:
  // Checks the target; `name` is the file's name in the messages of a
  // refusal. Where `loaded` is given, the target is to be that file still,
  // as it was then.
  ReplacementFile(FileLayer& files, const std::string& target, std::string_view name,
                  std::optional<FileStatus> loaded = std::nullopt)
      : files_(files), target_(files.link_target(target)), name_(name), loaded_(loaded) {
    if (files_.exists(target_)) {
      existing_ = files_.open_handle(target_, OpenMode::read_write);
      if (existing_) old_ = existing_->status();
      if (!old_) fatal_access_error(name_);
    }
  }
  // Whether the target is no longer the file that was loaded, or has been
  // written since: it is then another's, and left as it is. One that is
  // gone loses nothing by being written again.
  bool changed_since_loaded() const { return loaded_ && old_ && !old_->unchanged_since(*loaded_); }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile() {
    // A failure after the first byte changed gives the old text back.
    if (rewrite_ && !rewritten_) rewrite_->give_back();
    if (stream_) stream_->close();
    if (!new_path_.empty() && !replaced_) remove_own(files_, new_path_, made_);
  }

  // Whether the target holds exactly `text`, handed over piece by piece
  // (see LineWriter); it is then kept. A target that cannot be read is
  // taken to hold another text.
  bool keep_if_holding(const std::function<void(const Emit&)>& text) {
    if (!existing_) return false;
    TextComparison comparison(*existing_);
    text([&comparison](std::string_view piece) { comparison.expect(piece); });
    return comparison.matched_to_end();
  }

  // Opens what the new text, of `new_size` bytes, goes into: the target
  // itself where the directory takes no new entries, else a new file
  // beside it. In place, the room for it is reserved and the old text kept
  // behind it first (see InPlaceRewrite): where that cannot be done the
  // file stays as it was.
  void start(std::uint64_t new_size) {
    if (existing_ && !files_.directory_writable(target_)) {
      rewrite_ = InPlaceRewrite::begin(*existing_, new_size);
      if (!rewrite_) fatal_write_error(name_);
      return;
    }
    std::optional<CreatedFile> created = files_.create_beside(target_);
    if (!created) fatal_access_error(name_);
    const std::optional<FileStatus> made = created->file->status();
    if (!made || (old_ && created->file->match_permissions(*old_) == PermissionsMatch::failed)) {
      files_.remove(created->host_path);
      fatal_access_error(name_);
    }
    new_path_ = std::move(created->host_path);
    made_ = *made;
    existing_.reset();
    stream_.emplace(std::move(created->file), new_path_);
  }

  // Writes the bytes as they stand.
  void write_bytes(std::string_view bytes) {
    const bool written = rewrite_ ? rewrite_->write(bytes) : stream_->write_bytes(bytes);
    if (!written) fatal_write_error(name_);
  }
  // The new text is complete only once it is on the disk and closed: a
  // rename of a file the disk does not hold yet could leave an empty
  // dictionary after a power cut.
  void close() {
    if (rewrite_) {
      if (!rewrite_->finish()) fatal_write_error(name_);
      rewritten_ = true;
      const bool closed = existing_->close();
      existing_.reset();
      if (!closed) fatal_write_error(name_);
      return;
    }
    const bool synced = stream_->sync();
    const bool closed = stream_->close();
    stream_.reset();
    if (!synced || !closed) fatal_write_error(name_);
  }
  // A target changed while the new file was written keeps its text: the
  // new file goes.
  void replace_target() {
    if (new_path_.empty()) return;
    if (loaded_ && files_.exists(target_)) {
      const std::optional<FileStatus> now = files_.status(target_);
      if (!now) fatal_access_error(name_);
      if (!now->unchanged_since(*loaded_)) return;
    }
    if (!files_.replace(new_path_, target_)) fatal_access_error(name_);
    replaced_ = true;
  }
  // The rename itself is on the disk once the directory is.
  void sync_directory() {
    if (replaced_ && !files_.sync_directory_of(target_)) fatal_write_error(name_);
  }

 private:
  // A file's bytes from where it stands, against a text given piece by piece.
  class TextComparison {
   public:
    explicit TextComparison(FileHandle& file) : file_(file) {}
    void expect(std::string_view piece) {
      while (same_ && !piece.empty()) {
        if (pos_ == end_ && !fill()) {
          same_ = false;
          return;
        }
        const std::size_t size = std::min(piece.size(), end_ - pos_);
        same_ = piece.substr(0, size) == std::string_view(buffer_.data() + pos_, size);
        pos_ += size;
        piece.remove_prefix(size);
      }
    }
    // True when the file held the text and nothing behind it.
    bool matched_to_end() { return same_ && pos_ == end_ && !fill() && !failed_; }

   private:
    bool fill() {
      if (buffer_.empty()) buffer_.resize(block_bytes);
      const std::optional<std::size_t> got = file_.read(buffer_);
      failed_ = !got;
      pos_ = 0;
      end_ = got.value_or(0);
      return end_ > 0;
    }

    static constexpr std::size_t block_bytes = 64 * 1024;
    FileHandle& file_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool same_ = true;
    bool failed_ = false;
  };

  FileLayer& files_;
  std::string target_;
  std::string_view name_;
  std::optional<FileStatus> loaded_;
  std::unique_ptr<FileHandle> existing_;
  std::optional<FileStatus> old_;
  std::string new_path_;
  FileStatus made_;
  std::optional<TextStream> stream_;
  std::optional<InPlaceRewrite> rewrite_;
  bool rewritten_ = false;
  bool replaced_ = false;
};

// Lines go out a piece at a time, so that no dictionary is ever held whole
// as one string; every piece ends with a line. No word holds a line feed,
// so each line is its word and CR LF, as the text mode writes it.
class LineWriter {
 public:
  explicit LineWriter(const Emit& emit) : emit_(emit) {}
  void line(std::string_view word) {
    piece_.append(word).append("\r\n");
    if (piece_.size() >= piece_bytes) flush();
  }
  void flush() {
    if (!piece_.empty()) emit_(piece_);
    piece_.clear();
  }

 private:
  static constexpr std::size_t piece_bytes = 64 * 1024;
  const Emit& emit_;
  std::string piece_;
};

// Hands emit the text the save writes of the main dictionary, as LineWriter
// would: each word's whole window is copied, then its terminator and the
// byte behind it are overwritten by the line end, so that every copy has
// the one size of a window.
void main_dictionary_text(MainDictionary& dictionary, const Emit& emit) {
  constexpr std::size_t piece_bytes = 64 * 1024;
  std::vector<char> piece(piece_bytes + word_window + 2);
  std::size_t used = 0;
  dictionary.scan([&](MainDictionary::Window window) {
    const std::size_t size = MainDictionary::word_in(window).size();
    std::memcpy(piece.data() + used, window.data(), window.size());
    piece[used + size] = '\r';
    piece[used + size + 1] = '\n';
    used += size + 2;
    if (used >= piece_bytes) {
      emit(std::string_view(piece.data(), used));
      used = 0;
    }
    return ScanStep::next;
  });
  if (used > 0) emit(std::string_view(piece.data(), used));
}

// What user.dic is to hold: what it holds now, since another run may have
// saved its words after this one began, with this run's additions that it
// does not hold yet. The lines a loading reads come as the words it makes
// of them (a long line in two, a word cut at a zero byte), as DOS rewrote
// them; the lines behind those, which no loading reads, come as they stand.
struct UserDictionaryText {
  std::vector<std::string> words;
  std::string rest;
  // Whether user.dic holds this very text already.
  bool held_as_is = false;
};

// Nothing when there is no user.dic; one that is no regular file, or cannot
// be read whole, is refused, since its words would be lost.
UserDictionaryText merged_user_dictionary(FileLayer& files, const std::string& host_path,
                                          const Dictionaries& dictionaries) {
  UserDictionaryText text;
  if (files.exists(host_path)) {
    const std::optional<FileStatus> found = files.status(host_path);
    std::unique_ptr<FileHandle> file;
    if (found && found->regular()) file = files.open_handle(host_path, OpenMode::read);
    if (!file) fatal_access_error("user.dic");
    recover_interrupted_save(files, *file, host_path, "user.dic", SaveLock::held);
    DictionaryReader in(std::move(file), host_path);
    in.read_words([&text](std::string_view word) {
      text.words.emplace_back(word);
      return text.words.size() < max_user_words;
    });
    const bool read_whole = text.words.size() < max_user_words || in.at_end();
    if (in.read_failed()) fatal_access_error("user.dic");
    text.held_as_is = read_whole && in.in_saved_form();
    if (!read_whole) {
      TextStream rest = std::move(in).rest();
      constexpr std::size_t rest_limit = 64 * 1024;
      while (const std::optional<std::string> piece = rest.read_line(rest_limit)) text.rest += *piece;
      if (rest.read_failed()) fatal_access_error("user.dic");
      if (!text.rest.empty() && text.rest.back() != '\n') text.rest += '\n';
    }
  }
  const auto& listed = dictionaries.user_words.words();
  std::vector<std::string> added;
  if (listed.size() > dictionaries.user_words_loaded) {
    const std::unordered_set<std::string_view> held(text.words.begin(), text.words.end());
    for (std::size_t i = dictionaries.user_words_loaded; i < listed.size(); ++i) {
      if (!held.contains(listed[i])) added.push_back(listed[i]);
    }
  }
  if (!added.empty()) text.held_as_is = false;
  text.words.insert(text.words.end(), std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
  return text;
}

// The user's own user.dic, where vocra.dic is only read, is made with its
// directories at the first save that has a word to keep: false when there
// is nothing to write, no user.dic and no word added.
bool prepare_own_user_dictionary(FileLayer& files, const std::string& user_path,
                                 const Dictionaries& dictionaries) {
  const bool words_added = dictionaries.user_words.size() > dictionaries.user_words_loaded;
  if (user_path.empty()) {
    if (!words_added) return false;
    fatal_access_error("user.dic", "neither XDG_DATA_HOME nor HOME names a place to keep it");
  }
  if (!words_added && !files.exists(user_path)) return false;
  if (!files.make_directories(directory_of(user_path))) fatal_access_error("user.dic");
  return true;
}

// Hands emit the text the save writes of user.dic: each word on a line of
// its own, then the lines behind them as they stood, each line feed as CR LF.
void user_dictionary_text(const UserDictionaryText& text, const Emit& emit) {
  LineWriter out(emit);
  for (const std::string& word : text.words) out.line(word);
  out.flush();
  std::string_view rest = text.rest;
  std::string piece;
  while (!rest.empty()) {
    const std::size_t line_end = rest.find('\n');
    const std::size_t size = line_end == std::string_view::npos ? rest.size() : line_end;
    piece.assign(rest.substr(0, size));
    if (line_end != std::string_view::npos) piece += "\r\n";
    emit(piece);
    rest.remove_prefix(std::min(rest.size(), size + 1));
  }
}

// Writes the text into the file's replacement; the text is gone through
// once before to know its size, which a rewrite in place reserves.
void write_whole(ReplacementFile& file, const std::function<void(const Emit&)>& text) {
  std::uint64_t size = 0;
  text([&size](std::string_view piece) { size += piece.size(); });
  file.start(size);
  text([&file](std::string_view piece) { file.write_bytes(piece); });
  file.close();
}

}  // namespace

// Both new files are written before either replaces its old file, so a
// failure before the renames leaves both old files whole. The main
// dictionary's text never changes in a run; it is written again unless the
// file still holds the text it was loaded from in the form the save writes,
// and never over a vocra.dic rebuilt, edited or replaced since it was loaded.
// Runs that share a user.dic save one at a time, each adding its words to
// what the one before left there.
SaveResult save_dictionaries(FileLayer& files, const DosView& dos, Dictionaries& dictionaries) {
  if (!dictionaries.dictionary_modified) return SaveResult::unmodified;

  const std::string user_path = user_dictionary_file(dos, dictionaries);
  if (dictionaries.main_read_only && !prepare_own_user_dictionary(files, user_path, dictionaries)) {
    return SaveResult::written;
  }
  const std::optional<UniqueFd> one_save_at_a_time = files.lock_directory_of(user_path);
  if (!one_save_at_a_time) fatal_access_error("user.dic");

  // A vocra.dic that is only read is never opened for writing.
  std::optional<ReplacementFile> main_dictionary;
  if (!dictionaries.main_read_only) {
    main_dictionary.emplace(files, main_dictionary_file(dictionaries), "vocra.dic",
                            dictionaries.main_file_loaded);
  }
  const auto main_text = [&dictionaries](const Emit& emit) {
    main_dictionary_text(dictionaries.main_dictionary, emit);
  };
  if (main_dictionary) {
    const bool kept = main_dictionary->changed_since_loaded() ||
                      (dictionaries.main_file_in_saved_form && main_dictionary->keep_if_holding(main_text));
    if (!kept) write_whole(*main_dictionary, main_text);
  }

  const UserDictionaryText user_text = merged_user_dictionary(files, user_path, dictionaries);
  ReplacementFile user_dictionary(files, user_path, "user.dic");
  if (!user_text.held_as_is) {
    write_whole(user_dictionary, [&user_text](const Emit& emit) { user_dictionary_text(user_text, emit); });
  }

  if (main_dictionary) main_dictionary->replace_target();
  user_dictionary.replace_target();
  if (main_dictionary) main_dictionary->sync_directory();
  user_dictionary.sync_directory();
  return SaveResult::written;
}

}  // namespace rizevevi
