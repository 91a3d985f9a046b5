#pragma once

#include <QSettings>

class QIODevice;

// The settings file's format: the text QSettings' own INI format writes ("[%General]", quoted
// and escaped values, "@Variant(...)" and the like), which it reads back to the same values,
// but line by line. QSettings' reader lets one damaged line run on into the lines after it (a
// lone '"' opens a quote to the end of the file, a trailing '\' joins the next line, "[]" and
// "[unclosed" move the keys below into groups of their own), and its next save writes what it
// misread. Here a damaged line is skipped and costs nothing but itself.
namespace tolerant_ini {

// The format, registered on first use; files keep the ".conf" extension.
QSettings::Format Format();

// What Format() reads and writes; public for tests.
bool Read(QIODevice& device, QSettings::SettingsMap& map);
bool Write(QIODevice& device, const QSettings::SettingsMap& map);

}  // namespace tolerant_ini
