#include "dictionary/dictionary_reader.hpp"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

namespace rizevevi {

namespace {

// As much as the text stream reads at a time.
constexpr std::size_t read_block_bytes = 64 * 1024;

// A file whose first bytes were read already: a read gives them first.
class ReadAheadFile final : public FileHandle {
 public:
  ReadAheadFile(std::string ahead, std::unique_ptr<FileHandle> file)
      : ahead_(std::move(ahead)), file_(std::move(file)) {}

  std::optional<std::size_t> read(std::span<char> into) override {
    if (taken_ == ahead_.size()) return file_->read(into);
    const std::size_t size = std::min(into.size(), ahead_.size() - taken_);
    std::copy_n(ahead_.data() + taken_, size, into.data());
    taken_ += size;
    return size;
  }
  bool write(std::string_view bytes) override { return file_->write(bytes); }
  bool flush() override { return file_->flush(); }
  bool close() override { return file_->close(); }
  bool sync() override { return file_->sync(); }
  bool start_writeback() override { return file_->start_writeback(); }
  // The bytes read ahead go with the position they stood for.
  bool rewind() override {
    if (!file_->rewind()) return false;
    ahead_.clear();
    taken_ = 0;
    return true;
  }
  bool truncate() override { return file_->truncate(); }
  bool cut_here() override { return file_->cut_here(); }
  std::optional<std::size_t> read_at(std::uint64_t offset, std::span<char> into) override {
    return file_->read_at(offset, into);
  }
  bool write_at(std::uint64_t offset, std::string_view bytes) override {
    return file_->write_at(offset, bytes);
  }
  bool reserve(std::uint64_t size) override { return file_->reserve(size); }
  bool cut_at(std::uint64_t size) override { return file_->cut_at(size); }
  bool lock() override { return file_->lock(); }
  PermissionsMatch match_permissions(const FileStatus& like) override {
    return file_->match_permissions(like);
  }
  std::optional<FileStatus> status() override { return file_->status(); }
  bool set_mode(mode_t mode) override { return file_->set_mode(mode); }
  std::optional<std::vector<ExtendedAttribute>> attributes() override { return file_->attributes(); }
  bool set_attributes(const std::vector<ExtendedAttribute>& attributes) override {
    return file_->set_attributes(attributes);
  }

 private:
  std::string ahead_;
  std::size_t taken_ = 0;
  std::unique_ptr<FileHandle> file_;
};

}  // namespace

DictionaryReader::DictionaryReader(std::unique_ptr<FileHandle> file, std::string host_path)
    : file_(std::move(file)), host_path_(std::move(host_path)) {}

// A failed read ends the reading: nothing is read after it, and the callers
// refuse the file, so the bytes of an unfinished line are not given out.
bool DictionaryReader::fill() {
  if (at_end_ || read_failed_) return false;
  // Room for a whole read behind the unfinished line kept, which is shorter
  // than a piece and its line end.
  if (buffer_.empty()) buffer_.resize(piece_room + read_block_bytes);
  const std::size_t kept = end_ - pos_;
  std::memmove(buffer_.data(), buffer_.data() + pos_, kept);
  pos_ = 0;
  end_ = kept;
  const std::optional<std::size_t> got = file_->read(std::span(buffer_).subspan(kept, read_block_bytes));
  if (!got) {
    read_failed_ = true;
    return false;
  }
  if (*got == 0) {
    at_end_ = true;
    return false;
  }
  end_ += *got;
  return true;
}

// A line starts where the stream takes over, so the stream starts as it
// would at the start of a file.
void DictionaryReader::hand_over() {
  saved_form_ = false;
  std::string ahead(buffer_.data() + pos_, end_ - pos_);
  pos_ = end_ = 0;
  stream_.emplace(std::make_unique<ReadAheadFile>(std::move(ahead), std::move(file_)), host_path_);
}

TextStream DictionaryReader::rest() && {
  if (!stream_) hand_over();
  return std::move(*stream_);
}

}  // namespace rizevevi
