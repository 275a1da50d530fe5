// A file mapped into memory can shrink while it is mapped, when another program truncates or
// rewrites it; touching a page past its new end then raises SIGBUS, which would end the program.
// The guard catches that signal for the mappings registered with it and puts zero-filled pages
// in place of those the file lost, so a reader sees zeros there (a damaged file, which every
// reader handles) and carries on. Signals for other addresses go where they went before.
#pragma once

#include <cstddef>

// Registers a mapping; false (nothing registered) when the guard is full or unavailable, in
// which case the caller reads the file instead of mapping it.
bool GuardMapping(void* begin, std::size_t size);
// Called before the mapping is removed.
void ReleaseMapping(void* begin);
