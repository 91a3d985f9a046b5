#pragma once

// Makes the faces that skins name available to the process: "Tahoma" comes with Debian's
// fonts-wine outside fontconfig's path. Missing files are skipped; text then falls back to the
// system's sans face.
//
// Reading the font configuration, the faces and the list of families takes a good part of
// start-up, and nothing needs a font until the first text is drawn: once the application object
// exists, BeginRegisteringSkinFonts() does that work on a worker thread while the settings and
// the skin load. RegisterSkinFonts() waits for it, or does it itself when none was begun; both
// may be called any number of times.
void BeginRegisteringSkinFonts();
void RegisterSkinFonts();
