#pragma once

#include <cstddef>
#include <functional>

// The most bytes that `work` has on the heap at one time. Linking this replaces operator new.
std::size_t PeakHeapOf(const std::function<void()>& work);
