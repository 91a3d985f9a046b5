#pragma once

#include "options/group_table.h"
#include "skin/skin_context.h"

class CAppSettings;
class CCalculator;
class CCurrencyConverter;
class CCurrencyDownloader;
class IOptionsHost;
struct CRateDownloadState;

// What the options sheet and its pages work with (all borrowed): the settings and the engine
// they change, the window's skin, the main window (through its one interface), the Groups
// page's order of this run, and the currency table with its download.
struct OptionsContext {
    CAppSettings& settings;
    CCalculator& calculator;
    SkinContext skin;
    IOptionsHost& host;
    GroupOrder& groupOrder;
    CCurrencyConverter& currency;
    CCurrencyDownloader& downloader;
    CRateDownloadState& rateState;
};
