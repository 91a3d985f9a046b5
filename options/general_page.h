#pragma once

#include <string>

#include <QWidget>

#include "options/options_context.h"

class CAppSettings;
class CCalculator;
class QButtonGroup;
class QCheckBox;

// The "General" tab: display, sound, scrolling and history settings, each taking effect the
// moment it is clicked, and the buttons for the download's proxy, the About box and the memory
// viewer.
class CGeneralPage : public QWidget {
public:
    explicit CGeneralPage(const OptionsContext& context, QWidget* parent = nullptr);

    // The memory viewer's text: "Memory1: " to "Memory5: ", each followed by that memory in the
    // current number base, one a line.
    static std::string MemoryText(CCalculator& calculator);

private:
    void ShowMemory();
    void ShowAbout();
    // The download's connection: how it reaches the rate server and through which proxy.
    void ShowProxy();

    CAppSettings& m_settings;
    CCalculator& m_calculator;
    CSkinResources& m_skin;
    IOptionsHost& m_host;
    QButtonGroup* m_scrolling = nullptr;
};
