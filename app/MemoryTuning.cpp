#include "MemoryTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora {

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Fixed limits also stop the library from raising them on its own.
    // Blocks from 8 MB up (a list of 40,000 sites) are still mapped and
    // returned one by one, and at most 32 MB of free memory stays kept.
    mallopt(M_MMAP_THRESHOLD, 8 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
}

}  // namespace velmora
