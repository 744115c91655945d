#pragma once
// A dictionary whose save in place was cut short by a kill or a power cut
// holds its old words behind a mark at its end (see InPlaceRewrite): it
// gets them back before anything reads it. Only under the lock of its
// directory, which a save under way holds, so that no save still running
// is taken for one cut short.
#include <string>
#include <string_view>

#include "platform/file_handle.hpp"
#include "platform/file_layer.hpp"

namespace rizevevi {

enum class SaveLock { to_take, held };

// `file` is the dictionary open for reading, at its start; where it holds a
// save cut short, the file at `host_path` gets its old words back, and
// `file` reads them. A failure is fatal_access_error(name).
void recover_interrupted_save(FileLayer& files, FileHandle& file, const std::string& host_path,
                              std::string_view name, SaveLock lock);

}  // namespace rizevevi
