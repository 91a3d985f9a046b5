#pragma once

#include <QString>

// Makes the faces that skins name available to the process: "Tahoma", the face skins name when
// they name none, comes with Debian's fonts-wine outside fontconfig's path. Missing files are
// skipped; text then falls back to the system's sans face.
//
// Reading the font configuration and the list of the system's faces takes a good part of
// start-up, and nothing needs a font until the first text is drawn: once the application object
// exists, BeginRegisteringSkinFonts() does that work on a worker thread while the settings and
// the skin load. RegisterSkinFonts() waits for it, or does it itself when none was begun, and
// then registers the files of the face asked for when the process carries them itself, once:
// a skin that names other faces never reads them. Both may be called any number of times.
void BeginRegisteringSkinFonts();
void RegisterSkinFonts(const QString& face = QString());
