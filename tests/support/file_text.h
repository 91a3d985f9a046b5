#pragma once

#include <string>

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Replaces the file's bytes with text.
void WriteFile(const std::string& path, const std::string& text);
