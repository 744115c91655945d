#include "platform/memory_reserve.hpp"

#include <utility>

namespace rizevevi {

namespace {
// The new-handler is a plain function, so it finds the reserve here: the
// innermost MemoryReserve alive, set and cleared by its owner alone.
MemoryReserve* installed = nullptr;
}  // namespace

MemoryReserve::MemoryReserve(std::size_t bytes)
    : room_(ZeroedMemory::allocate(bytes)),
      previous_handler_(std::set_new_handler(&give_back_and_throw)),
      previous_reserve_(std::exchange(installed, this)) {}

MemoryReserve::~MemoryReserve() {
  installed = previous_reserve_;
  std::set_new_handler(previous_handler_);
}

// Throws rather than return for operator new to try again: an allocation
// that then fitted in the room given back would go on using it, and the
// failure after it would find none.
void MemoryReserve::give_back_and_throw() {
  if (installed != nullptr) installed->room_.reset();
  throw std::bad_alloc();
}

}  // namespace rizevevi
