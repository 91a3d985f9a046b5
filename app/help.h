#pragma once

#include <functional>
#include <string>

class QUrl;

// Opens "Numvex.htm" of the application folder appFolder (ending in '/') at the anchor after '#'
// in topic ("file:Numvex.htm#BG Default"); always 1. When the file is missing or nothing on the
// desktop can open it, a message box names the file.
int OpenHelp(const std::string& appFolder, const char* topic);

// Where help files go: the desktop's browser unless tests record them instead. The opener
// answers false when nothing could open the file.
using HelpOpener = std::function<bool(const QUrl&)>;
void SetHelpOpener(HelpOpener opener);
