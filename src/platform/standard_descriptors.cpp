#include "platform/standard_descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <initializer_list>

namespace rizevevi {

// Left open for the life of the process, as the descriptors it stands for
// would have been. A descriptor that cannot be had stays closed: the next
// open then takes it, as before.
void take_closed_standard_descriptors() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    const int other_way = fd == STDIN_FILENO ? O_WRONLY : O_RDONLY;
    const int taken = ::open("/dev/null", other_way);
    if (taken != fd && taken >= 0) ::close(taken);
  }
}

}  // namespace rizevevi
