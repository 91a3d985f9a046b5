#pragma once

#include "config/registry.h"

#include <array>
#include <cstdint>
#include <string>

class CCalculator;
class IRegistryStore;

// Every persistent user setting. The main window loads them once at start and saves them once
// at exit; in between, views and option pages read and write the fields directly. The number
// base, notation, repeated-equals flag, calc mode, stack size and memories live in the
// calculator and are only handed over at load and save. Fields bear their registry value names.
class CAppSettings {
public:
    // Bits of ApplyDefaults, one for each group of values that has a default of its own.
    enum DefaultBit : uint32_t {
        kDefaultIniFile = 0x1,
        kDefaultRegionalSettings = 0x2,
        kDefaultRegionalCurrency = 0x4,
        kDefaultClearType = 0x10,
        kDefaultSelectedWindow = 0x40,
        kDefaultNumberOfWindows = 0x80,
        kDefaultMenuItems = 0x100,
        kDefaultDownloadDate = 0x200,
        kDefaultAutoDownload = 0x400,
        kDefaultCurrencyFrom = 0x800,
        kDefaultCurrencyTo = 0x1000,
        kDefaultCurrencyFromSelect = 0x2000,
        kDefaultConvertorSection = 0x4000,
        kDefaultConvertorFrom = 0x8000,
        kDefaultConvertorTo = 0x10000,
        kDefaultConvertorFromSelect = 0x20000,
        kDefaultPlaySounds = 0x40000,
        kDefaultScrolling = 0x80000,
        kDefaultMemoryText = 0x100000,
        kDefaultPercentage = 0x200000,
        kDefaultNumPeople = 0x400000,
    };

    static constexpr int kMenuItemSlots = 20;
    static constexpr int kSavedMenuItems = 9;
    static constexpr int kIniFileBufferSize = 256;
    // Large enough for any memory's decimal text, so no memory is lost between runs.
    static constexpr int kMemoryTextBufferSize = 32;

    // Settings kept in store, handing engine values to calculator (both borrowed).
    CAppSettings(IRegistryStore& store, CCalculator& calculator);

    // Reads every value, giving each missing one its default, and hands the engine its values.
    void LoadSettings();
    // Writes every value, including all nine menu entries whatever NumberOfWindows says.
    void SaveSettings();
    // Gives the fields selected by the DefaultBit values in mask their defaults.
    void ApplyDefaults(uint32_t mask);

    // General
    std::string IniFile;  // skin file name inside "Skins\"
    int RegionalSettings = 0;
    int RegionalCurrency = 0;
    int ClearType = 0;
    int PlaySounds = 0;
    int Scrolling = 0;  // 0 Normal, 1 Fast, 2 Slow, 3 Off
    // Every calculation goes on the history tape. On until the settings say otherwise, so
    // nothing before LoadSettings reads it as an order to clear the tape.
    int KeepHistory = 1;
    // The main window's rectangle; only left and top are stored (left -1: no position).
    int WindowPositionLeft = 0;
    int WindowPositionTop = 0;
    int WindowPositionRight = 0;
    int WindowPositionBottom = 0;
    // Menu
    int SelectedWindow = 0;
    int NumberOfWindows = 0;
    std::array<int, kMenuItemSlots> MenuItem{};
    // Currency: the last successful rate download (16-bit parts) and the converter's choices.
    int Download_Day = 0;
    int Download_Month = 0;
    int Download_Year = 0;
    int AutoDownload = 0;
    int CurrencyFrom = 0;
    int CurrencyTo = 0;
    int CurrencyFromSelect = 0;
    int UseProxy = 0;  // 0 direct, 1 proxy, 2 both
    int UseConMgr = 0;
    int UseWireless = 0;
    // Address of the rates (http or https, a path ending in "/currency.ini" or a ".xml" feed).
    std::string RateServer;
    // The central bank's daily reference rates.
    static constexpr const char* kDefaultRateServer =
        "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml";
    // The download's proxy in place of the environment's ("http://host:port"); empty for the
    // environment's. Checked before use, like RateServer.
    std::string ProxyServer;
    // Convertor
    int ConvertorSection = 0;
    int ConvertorFrom = 0;
    int ConvertorTo = 0;
    int ConvertorFromSelect = 0;
    // TipCalc
    int Percentage = 0;
    int NumPeople = 0;

private:
    CRegistry m_registry;
    CCalculator& m_calculator;
    std::string m_memoryText;  // moves each memory to and from the store
};
