#pragma once

#include <string>

#include "config/app_settings.h"
#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/expression_evaluator.h"
#include "engine/history_tape.h"
#include "engine/number_formatter.h"
#include "platform/click_sound.h"
#include "platform/registry_store_qt.h"
#include "skin/group_menu.h"
#include "skin/skin_context.h"
#include "skin/skin_resources.h"
#include "skin/slide_effect.h"
#include "tools/core/currency_converter.h"
#include "tools/views/currency_downloader.h"
#include "tools/views/rate_download_view.h"

class ILocale;

// The objects the application makes once, at start-up, in this one place: the engine, the
// settings, the skin with its slide and group menu, the currency table and its download, and the
// click sound, and the history tape. The main window and, through it, every panel, view and
// options page borrow them. Tests make their own, over a settings file and an application folder
// of their own.
struct AppObjects {
    // appFolder holds Skins/ and Currency/ (ends in '/'); settingsFile empty means the desktop's
    // own settings, and the history tape in the user's data folder; with a settings file of its
    // own, the tape lies beside it. The formatter takes a snapshot of locale.
    AppObjects(const std::string& appFolder, const std::string& settingsFile,
               const ILocale& locale);
    AppObjects(const AppObjects&) = delete;
    AppObjects& operator=(const AppObjects&) = delete;

    SkinContext Skin() { return {skin, slide, groupMenu}; }

    std::string appFolder;
    CExpressionEvaluator evaluator;
    CNumberFormatter formatter;
    CCalcUtilities utilities;
    CCalculator calculator;
    CQtRegistryStore store;
    CAppSettings settings;
    CSkinResources skin;
    CSlideEffect slide;
    SkinGroupMenu groupMenu;
    CCurrencyConverter currency;
    CCurrencyDownloader downloader;
    CRateDownloadState rateState;
    CClickSound clickSound;
    CHistoryTape history;
};

// Where the desktop's history tape is kept: History.txt in the user's data folder.
std::string UserHistoryFile();
