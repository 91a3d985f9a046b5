#pragma once

// Whether the desktop asks programs to leave out animations: GNOME's "enable-animations" off,
// GTK's "gtk-enable-animations" false, or KDE's animation speed set to instant. Read once and
// kept for the run.
bool DesktopWantsReducedMotion();
