#pragma once

#include <QDialog>

class CSkinResources;

// The About box: the application's icon, name and version, and an OK button.
class CAboutDialog : public QDialog {
public:
    explicit CAboutDialog(CSkinResources& skin, QWidget* parent = nullptr);
};
