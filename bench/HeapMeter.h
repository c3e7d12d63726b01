#pragma once
// Heap bytes in use, from the allocator's own statistics: counts every
// malloc and operator new of all three parsers alike, including mmapped
// large blocks.

#include <cstddef>
#include <malloc.h>

inline std::size_t HeapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
