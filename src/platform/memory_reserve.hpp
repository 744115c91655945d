#pragma once
// Room held back for the way out of a failed allocation. Throwing
// std::bad_alloc takes memory of its own: libstdc++ allocates the exception
// with malloc, else from an emergency pool that it mallocs as it is loaded and
// goes without when that fails, as it does when the process starts close to
// its address-space limit; with neither, the throw ends in std::terminate.
// While a reserve is installed, a failed operator new gives the room back
// before it throws, so that the exception and the orderly ending after it
// find some.
//
// A failure that is caught and survived (a word without room) spends the
// reserve; later ones throw with what malloc and the emergency pool have.
// The pool is there whenever a reserve larger than its allocation (about
// 200 KB of heap from a fresh start) could be taken after it.
#include <cstddef>
#include <new>
#include <optional>

#include "platform/zeroed_memory.hpp"

namespace rizevevi {

class MemoryReserve {
 public:
  // Takes `bytes` of address space, left untouched so that they cost no
  // memory, and installs the new-handler that gives them back; destruction
  // restores the handler and the reserve installed before.
  explicit MemoryReserve(std::size_t bytes);
  ~MemoryReserve();
  MemoryReserve(const MemoryReserve&) = delete;
  MemoryReserve& operator=(const MemoryReserve&) = delete;

  // False when the room could not be taken, and once a failed allocation has
  // spent it.
  bool held() const { return room_.has_value(); }

 private:
  static void give_back_and_throw();

  std::optional<ZeroedMemory> room_;
  std::new_handler previous_handler_;
  MemoryReserve* previous_reserve_;
};

}  // namespace rizevevi
