#pragma once

namespace velmora {

// The list commands build and drop buffers of a few megabytes each time a
// list is shown. By default the C library hands such memory back to the
// system at once and the next command faults it in again page by page, which
// costs more than the work done in it; this keeps it for reuse. Call once,
// first thing in main.
void keepFreedMemoryForReuse();

}  // namespace velmora
