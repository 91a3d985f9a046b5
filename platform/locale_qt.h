#pragma once

#include <QLocale>

#include "engine/locale_data.h"

// The user's regional conventions, read from a QLocale (the system's by default).
class CQtLocale : public ILocale {
public:
    explicit CQtLocale(const QLocale& locale = QLocale::system());
    LocaleData Data() const override { return m_data; }

    static LocaleData FromQLocale(const QLocale& locale);

private:
    LocaleData m_data;
};
