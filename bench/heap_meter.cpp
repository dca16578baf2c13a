/*
 * Counts the heap bytes in use and their peak by replacing the global operator new and delete, so
 * that PeakHeapOf can measure what `work` allocates through them.
 */
#include "heap_meter.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

std::size_t bytes_in_use = 0;
std::size_t peak_bytes = 0;

}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  bytes_in_use += malloc_usable_size(block);
  peak_bytes = std::max(peak_bytes, bytes_in_use);
  return block;
}

void operator delete(void* block) noexcept {
  bytes_in_use -= malloc_usable_size(block);
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

std::size_t PeakHeapOf(const std::function<void()>& work) {
  // Restarting the peak from the current use leaves out earlier, higher peaks.
  const std::size_t before = peak_bytes = bytes_in_use;
  work();
  return peak_bytes - before;
}
