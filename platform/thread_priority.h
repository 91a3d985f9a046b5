#pragma once

// Lowers the calling thread's scheduling priority a little below that of the user interface, for
// background work such as a download. Does nothing where the system does not allow it.
void LowerCurrentThreadPriority();
