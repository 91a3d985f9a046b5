#pragma once

#include <functional>

class QWidget;

// Calls end once when the process is asked to stop from outside: a TERM, HUP or INT signal, or
// the desktop session ending. end is expected to save and leave the event loop; a later request
// leaves every event loop again without calling end.
void EndWithSession(std::function<void()> end);

// Brings the application's window forward for another start: out of minimised, out of the
// notification area (the "Restore" command), and the modal dialog it shows, if any, on top.
void BringWindowForward(QWidget* window);
