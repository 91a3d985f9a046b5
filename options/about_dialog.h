#pragma once

#include <QDialog>

// The About box: the application's icon, name and version, and an OK button.
class CAboutDialog : public QDialog {
public:
    explicit CAboutDialog(QWidget* parent = nullptr);
};
