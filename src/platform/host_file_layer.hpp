#pragma once
// The file layer on the host's own file system. A file with no write
// permission bit is read-only for every user, root included: opening it for
// writing fails.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_handle.hpp"
#include "platform/file_layer.hpp"

namespace rizevevi {

// Standard input as an open file, a descriptor of its own; it may be a pipe
// or a terminal, which no FileLayer open would take. Nothing when it is
// closed.
std::unique_ptr<FileHandle> open_standard_input();

class HostFileLayer final : public FileLayer {
 public:
  // `working_directory` is absolute; relative host paths are taken from it.
  explicit HostFileLayer(std::string working_directory);

  std::optional<TextStream> open(std::string_view host_path, OpenMode mode) override;
  std::unique_ptr<FileHandle> open_handle(std::string_view host_path, OpenMode mode) override;
  std::optional<CreatedFile> create_beside(std::string_view host_path) override;
  bool remove(std::string_view host_path) override;
  bool replace(std::string_view from, std::string_view to) override;
  bool exists(std::string_view host_path) const override;
  bool same_file(std::string_view a, std::string_view b) const override;
  std::string link_target(std::string_view host_path) const override;
  std::optional<FileStatus> status(std::string_view host_path) override;
  std::optional<FileStatus> entry_status(std::string_view host_path) override;
  bool in_use(std::string_view host_path) override;
  bool sync_directory_of(std::string_view host_path) override;
  bool make_directories(std::string_view host_path) override;
  bool directory_writable(std::string_view host_path) const override;
  std::optional<UniqueFd> lock_directory_of(std::string_view host_path) override;

  // A host path made absolute against the working directory.
  std::string absolute(std::string_view host_path) const;

 private:
  std::string working_directory_;
};

}  // namespace rizevevi
