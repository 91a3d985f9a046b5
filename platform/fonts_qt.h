#pragma once

// Makes the faces that skins name available to the process: "Tahoma" comes with Debian's
// fonts-wine outside fontconfig's path. Missing files are skipped; text then falls back to the
// system's sans face.
void RegisterSkinFonts();
