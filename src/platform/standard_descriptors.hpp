#pragma once
// Standard input, output and error started closed. The first file the
// program opens would take the lowest free descriptor, so that the list
// meant for standard output would be written into a dictionary, or
// standard input would read one. Each closed one is taken first by
// /dev/null opened the other way round, so that its use still fails as on
// a closed descriptor (EBADF) and nothing of ours is reached through it.
namespace rizevevi {

void take_closed_standard_descriptors();

}  // namespace rizevevi
