#pragma once
// What must hold before the backup copy may write anything.
#include <string>

#include "dictionary/dictionaries.hpp"
#include "platform/dos_view.hpp"
#include "platform/file_layer.hpp"

namespace rizevevi {

// A document that is vocra.dic or user.dic (the same file, by any name) is
// refused with its access error: the dictionary save would overwrite its
// corrections. A vocra.$$$ locked by a run in progress in this directory is
// refused with the access error of vocra.$$$, so that the second run touches
// nothing of the first's, its backup included; so is a document that is
// vocra.$$$ itself, which the run would empty before reading it. So are a
// document that cannot be opened for writing and a vocra.$$$ that cannot be
// made, each with its access error, as the write-back would refuse them
// after every prompt was answered.
void refuse_unsafe_document(FileLayer& files, const DosView& dos, const Dictionaries& dictionaries,
                            const std::string& document_name);

}  // namespace rizevevi
