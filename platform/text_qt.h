#pragma once

#include <string>

#include <QString>

// The edge between the system's Windows-1252 texts and Qt's Unicode strings.
QString FromSystemText(const std::string& text);
QString FromSystemText(const char* text);
std::string ToSystemText(const QString& text);
