// Memory for millions of records, on large pages where the system has them. A frame of 16 million sprites holds
// gigabytes; in 4 KiB pages the kernel spends about a third of a second per gigabyte giving them back, which a
// render stopped by the user would wait for, and as much again touching them first. In 2 MiB pages both take
// milliseconds. Elsewhere, or when no large page is free, the memory is the same, in small pages.
#pragma once

#include <cstddef>
#include <vector>

namespace Orvane {

inline constexpr std::size_t kLargePageBytes = std::size_t(2) << 20;

// Asks for large pages under the whole large pages inside [data, data + bytes); best done before the memory is
// first touched. Nothing happens where the system takes no such advice.
void adviseLargePages(void* data, std::size_t bytes);

// Reserves room for `count` records and advises it.
template <typename T>
void reserveOnLargePages(std::vector<T>& records, std::size_t count) {
    records.reserve(count);
    adviseLargePages(records.data(), records.capacity() * sizeof(T));
}

// Memory for `bytes`, starting on a large page and advised when it spans one (throws std::bad_alloc); hand it back
// with the same size.
void* allocateOnLargePages(std::size_t bytes);
void freeOnLargePages(void* data, std::size_t bytes) noexcept;

}  // namespace Orvane
