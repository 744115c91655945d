/*
 * Writes the document and its dictionary into the run's directory.
 */
#include "support/wrod_run.hpp"

namespace rizevevi::testing {

WrodRun::WrodRun(std::string_view document_name) {
  dir.write(document_name, document);
  dir.write("vocra.dic", dictionary);
}

}  // namespace rizevevi::testing
