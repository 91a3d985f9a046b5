#pragma once

#include <QDialog>

class CAppSettings;
class CSkinResources;
class QButtonGroup;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

// "Proxy Server for Network Access": how the rate download reaches the rate server. The
// connection mode (UseProxy: direct, the system's proxy, or both tried in turn) and a proxy
// address of the user's own (ProxyServer) that stands in for the system's. OK stores both at
// once; Cancel leaves the settings as they were. OK is refused while the address is neither
// empty nor a plain "http://host:port".
class CProxyDialog : public QDialog {
public:
    CProxyDialog(CAppSettings& settings, CSkinResources& skin, QWidget* parent = nullptr);

    // The texts of the dialog.
    static constexpr const char* kCaption = "Proxy Server for Network Access";
    static constexpr const char* kAddressHint =
        "Leave it empty to use the system's proxy (http_proxy).";
    static constexpr const char* kAddressInvalid =
        "Enter a plain address such as http://proxy.example.com:8080.";

private:
    void OnAddressEdited();
    void Store();

    CAppSettings& m_settings;
    QButtonGroup* m_modes = nullptr;
    QLineEdit* m_address = nullptr;
    QLabel* m_note = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
