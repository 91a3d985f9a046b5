#pragma once

#include "engine/clipboard.h"

// The desktop clipboard's plain text. On X11 the text stays available to other programs only
// while this process runs.
class CQtClipboard : public IClipboard {
public:
    bool SetText(const std::string& text) override;
    std::string GetText() override;
};
