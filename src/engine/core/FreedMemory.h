#pragma once

namespace fern::engine {

/// Hands the heap's free pages back to the system. A scene that goes leaves holes in the heap
/// among blocks that stay; the allocator keeps their pages resident until told otherwise.
/// A few milliseconds for a heap of tens of megabytes: for moments like a scene switch, not
/// for every frame. Does nothing where the C library offers no way to do it.
void ReturnFreedMemory();

} // namespace fern::engine
