#pragma once

#include "config/app_settings.h"

#include <cstdint>

namespace settings_table {

// How a stored value reaches its place.
enum class SettingKind {
    kText,       // a text field
    kNumber,     // an integer field
    kDatePart,   // an integer field that keeps 16 bits
    kEngine,     // a calculator setting, handed over at load and read back at save
    kMenuItems,  // "MenuItem0", "MenuItem1", ... into MenuItem
    kMemory,     // one calculator memory, through the memory text
};

enum class EngineSetting { kNone, kBase, kNotation, kRepeatedEquals, kCalcMode, kStackSize };

struct SettingRow {
    const char* key;        // below "SOFTWARE\Tarnwell\Numvex\"
    const char* valueName;  // the prefix of the numbered names for kMenuItems
    SettingKind kind;
    int defaultValue;
    const char* defaultText;
    uint32_t defaultBit;  // 0: the default is given directly when the value is missing
    int CAppSettings::*number;
    std::string CAppSettings::*text;
    EngineSetting engine;
    int memory;  // memory index for kMemory
};

constexpr SettingRow Text(const char* key, const char* name, const char* def, uint32_t bit,
                          std::string CAppSettings::*field) {
    return {key, name, SettingKind::kText, 0, def, bit, nullptr, field, EngineSetting::kNone, 0};
}
constexpr SettingRow Number(const char* key, const char* name, int def, uint32_t bit,
                            int CAppSettings::*field, SettingKind kind = SettingKind::kNumber) {
    return {key, name, kind, def, "", bit, field, nullptr, EngineSetting::kNone, 0};
}
constexpr SettingRow Engine(const char* name, int def, EngineSetting setting) {
    return {"Calculator", name, SettingKind::kEngine, def, "", 0, nullptr, nullptr, setting, 0};
}
constexpr SettingRow Memory(const char* name, int index) {
    return {"Memory", name,    SettingKind::kMemory, 0,    "", CAppSettings::kDefaultMemoryText,
            nullptr,  nullptr, EngineSetting::kNone, index};
}

// Every stored value in load order. Saving walks the same rows key by key in kSaveOrder, so the
// two orders and the defaults come from this one place.
constexpr SettingRow kSettingRows[] = {
    Text("General", "IniFile", "default.ini", CAppSettings::kDefaultIniFile,
         &CAppSettings::IniFile),
    Number("General", "RegionalSettings", 0, CAppSettings::kDefaultRegionalSettings,
           &CAppSettings::RegionalSettings),
    Number("General", "RegionalCurrency", 1, CAppSettings::kDefaultRegionalCurrency,
           &CAppSettings::RegionalCurrency),
    Number("General", "ClearType", 1, CAppSettings::kDefaultClearType, &CAppSettings::ClearType),
    Number("General", "PlaySounds", 1, CAppSettings::kDefaultPlaySounds, &CAppSettings::PlaySounds),
    Number("General", "Scrolling", 0, CAppSettings::kDefaultScrolling, &CAppSettings::Scrolling),
    Number("General", "KeepHistory", 1, 0, &CAppSettings::KeepHistory),
    Number("Menu", "SelectedWindow", 0, CAppSettings::kDefaultSelectedWindow,
           &CAppSettings::SelectedWindow),
    Number("Menu", "NumberOfWindows", 9, CAppSettings::kDefaultNumberOfWindows,
           &CAppSettings::NumberOfWindows),
    Number("General", "WindowPositionLeft", 0, 0, &CAppSettings::WindowPositionLeft),
    Number("General", "WindowPositionTop", 0, 0, &CAppSettings::WindowPositionTop),
    // The base goes first: it reaches the mode current when loading starts, then the mode
    // switches.
    Engine("CalcBase", 10, EngineSetting::kBase),
    Engine("Notation", 0, EngineSetting::kNotation),
    Engine("RepeatedEquals", 1, EngineSetting::kRepeatedEquals),
    Engine("CalcMode", 3, EngineSetting::kCalcMode),
    Engine("StackSize", 4, EngineSetting::kStackSize),
    {"Menu", "MenuItem", SettingKind::kMenuItems, 0, "", CAppSettings::kDefaultMenuItems, nullptr,
     nullptr, EngineSetting::kNone, 0},
    // A missing part resets all three, so a missing month also overwrites a day read before it.
    Number("Currency", "Download_Day", 1, CAppSettings::kDefaultDownloadDate,
           &CAppSettings::Download_Day, SettingKind::kDatePart),
    Number("Currency", "Download_Month", 6, CAppSettings::kDefaultDownloadDate,
           &CAppSettings::Download_Month, SettingKind::kDatePart),
    Number("Currency", "Download_Year", 2004, CAppSettings::kDefaultDownloadDate,
           &CAppSettings::Download_Year, SettingKind::kDatePart),
    Number("Currency", "AutoDownload", 1, CAppSettings::kDefaultAutoDownload,
           &CAppSettings::AutoDownload),
    Number("Currency", "From", 0, CAppSettings::kDefaultCurrencyFrom, &CAppSettings::CurrencyFrom),
    Number("Currency", "To", 1, CAppSettings::kDefaultCurrencyTo, &CAppSettings::CurrencyTo),
    Number("Currency", "FromSelect", 1, CAppSettings::kDefaultCurrencyFromSelect,
           &CAppSettings::CurrencyFromSelect),
    Number("Currency", "UseProxy", 2, 0, &CAppSettings::UseProxy),
    Number("Currency", "UseConMgr", 1, 0, &CAppSettings::UseConMgr),
    Number("Currency", "UseWireless", 1, 0, &CAppSettings::UseWireless),
    // The rate file's address; the downloader checks it before use and falls back to its own
    // default, so whatever is stored here can never point it at another kind of address.
    Text("Currency", "RateServer", CAppSettings::kDefaultRateServer, 0, &CAppSettings::RateServer),
    // The proxy of connection mode 1; checked before use the same way, empty for the
    // environment's.
    Text("Currency", "ProxyServer", "", 0, &CAppSettings::ProxyServer),
    Number("Convertor", "Section", 0, CAppSettings::kDefaultConvertorSection,
           &CAppSettings::ConvertorSection),
    Number("Convertor", "From", 0, CAppSettings::kDefaultConvertorFrom,
           &CAppSettings::ConvertorFrom),
    Number("Convertor", "To", 1, CAppSettings::kDefaultConvertorTo, &CAppSettings::ConvertorTo),
    Number("Convertor", "FromSelect", 1, CAppSettings::kDefaultConvertorFromSelect,
           &CAppSettings::ConvertorFromSelect),
    Number("TipCalc", "Percentage", 0, CAppSettings::kDefaultPercentage, &CAppSettings::Percentage),
    Number("TipCalc", "NumPeople", 0, CAppSettings::kDefaultNumPeople, &CAppSettings::NumPeople),
    Memory("Memory1", 0),
    Memory("Memory2", 1),
    Memory("Memory3", 2),
    Memory("Memory4", 3),
    Memory("Memory5", 4),
};

// Keys in the order SaveSettings writes them; within a key, rows keep their load order.
constexpr const char* kSaveOrder[] = {"General", "Menu",   "Currency",  "Convertor",
                                      "TipCalc", "Memory", "Calculator"};

}  // namespace settings_table
