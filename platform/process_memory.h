#pragma once

// How the process holds its memory. The program runs a handful of threads that are asleep
// most of the time (the display connection's, the session bus's, the font worker at start-up,
// a download now and then); the C library would give each its own allocation arena, and keep
// in each the pages of what it freed.

// One arena for every thread. Call before any thread starts.
void UseOneAllocationArena();

// Gives the pages of freed memory back to the system: for a moment when much that was
// allocated has just been freed, such as the end of start-up.
void ReleaseFreeMemory();
