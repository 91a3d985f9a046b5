/*
 * Moves the application's settings between the registry store, the fields of CAppSettings and the
 * calculator. Everything is driven by kSettingRows: a row's kind decides how its value is read,
 * defaulted and written, and its member pointer or engine setting says where it lives.
 * LoadSettings walks the rows in table order and falls back to defaults for absent values;
 * SaveSettings walks them grouped by key. Engine settings have no field here, so they are set on
 * and read from the calculator directly.
 */
#include "config/app_settings.h"

#include "config/settings_table.h"
#include "engine/calculator.h"

#include <algorithm>
#include <cstring>

using namespace settings_table;

namespace {

std::string KeyPath(const char* key) {
    return std::string("SOFTWARE\\Tarnwell\\Numvex\\") + key;
}

// Each menu entry is stored as a value of its own, the row's name followed by a number from 0: a
// name "X" gives "X0", "X1" and so on. Loading and saving both build the names here, so they
// cannot drift apart.
std::string MenuItemName(const SettingRow& row, int i) {
    return row.valueName + std::to_string(i);
}

// The settings that live in the engine rather than in fields of their own.
void SetEngineValue(CCalculator& calculator, EngineSetting setting, int value) {
    switch (setting) {
        case EngineSetting::kBase:
            // The base belongs to a calculation mode, so it matters which mode is in force when
            // this is called.
            calculator.SetBaseForMode(value);
            break;
        case EngineSetting::kNotation:
            calculator.SetNotation(value);
            break;
        case EngineSetting::kRepeatedEquals:
            calculator.SetRepeatedEquals(value);
            break;
        case EngineSetting::kCalcMode:
            calculator.SetCalcMode(value);
            break;
        case EngineSetting::kStackSize:
            calculator.SetStackSize(value);
            break;
        case EngineSetting::kNone:
            break;
    }
}

// The counterpart of SetEngineValue. A setting added to one switch needs a case in the other, or
// it would be loaded but saved as 0.
int GetEngineValue(const CCalculator& calculator, EngineSetting setting) {
    switch (setting) {
        case EngineSetting::kBase:
            return calculator.GetNumberBase();
        case EngineSetting::kNotation:
            return calculator.GetNotation();
        case EngineSetting::kRepeatedEquals:
            return calculator.GetRepeatedEquals();
        case EngineSetting::kCalcMode:
            return calculator.GetCalcMode();
        case EngineSetting::kStackSize:
            return calculator.GetStackSize();
        case EngineSetting::kNone:
            break;
    }
    return 0;
}

}  // namespace

CAppSettings::CAppSettings(IRegistryStore& store, CCalculator& calculator)
    : m_registry(store), m_calculator(calculator) {}

// Resets each row whose bit is in mask; with mask 6, rows with bit 2 or bit 4 are reset. A row
// with bit 0 never matches, which is why LoadSettings handles those itself.
void CAppSettings::ApplyDefaults(uint32_t mask) {
    for (const SettingRow& row : kSettingRows) {
        if ((row.defaultBit & mask) == 0) {
            continue;
        }
        switch (row.kind) {
            case SettingKind::kText:
                this->*row.text = row.defaultText;
                break;
            case SettingKind::kNumber:
            case SettingKind::kDatePart:
                this->*row.number = row.defaultValue;
                break;
            case SettingKind::kMenuItems:
                for (int i = 0; i < kSavedMenuItems; ++i) {
                    // The default menu is simply 1, 2, 3 and so on, one more than the position.
                    MenuItem[i] = i + 1;
                }
                break;
            case SettingKind::kMemory:
                // Only the text kept here is cleared; the calculator's own memory changes when
                // LoadSettings passes the text on.
                m_memoryText.clear();
                break;
            // Engine rows have no field to reset. Their default is applied in LoadSettings, so
            // calling this method alone leaves the calculator as it is.
            case SettingKind::kEngine:
                break;
        }
    }
}

void CAppSettings::LoadSettings() {
    for (const SettingRow& row : kSettingRows) {
        const std::string key = KeyPath(row.key);
        // A value without a bit of its own takes its default directly.
        auto missing = [&] {
            if (row.defaultBit != 0) {
                ApplyDefaults(row.defaultBit);
            } else if (row.number != nullptr) {
                this->*row.number = row.defaultValue;
            } else if (row.text != nullptr) {
                this->*row.text = row.defaultText;
            }
        };
        int32_t number = 0;
        std::string text;
        switch (row.kind) {
            case SettingKind::kText:
                if (m_registry.ReadString(key.c_str(), row.valueName, &text, kIniFileBufferSize)) {
                    this->*row.text = text;
                } else {
                    missing();
                }
                break;
            case SettingKind::kNumber:
            case SettingKind::kDatePart:
                if (m_registry.ReadDword(key.c_str(), row.valueName, &number)) {
                    // A date part keeps only its low 16 bits: a stored 65543 (0x10007) becomes 7.
                    // Other numbers are taken whole.
                    this->*row.number =
                        row.kind == SettingKind::kDatePart ? (number & 0xFFFF) : number;
                } else {
                    missing();
                }
                break;
            case SettingKind::kEngine: {
                // The default goes through the same setter as a stored value, so the calculator is
                // set in either case and nothing of its earlier state remains for this setting.
                const int value = m_registry.ReadDword(key.c_str(), row.valueName, &number)
                                      ? number
                                      : row.defaultValue;
                SetEngineValue(m_calculator, row.engine, value);
                break;
            }
            case SettingKind::kMenuItems: {
                // The listed entries only; the first missing one resets the whole menu.
                const int count = std::min(NumberOfWindows, kMenuItemSlots);
                for (int i = 0; i < count; ++i) {
                    if (!m_registry.ReadDword(key.c_str(), MenuItemName(row, i).c_str(), &number)) {
                        missing();
                        // Leaves only the loop over the entries; going on would mix stored entries
                        // into the menu just reset.
                        break;
                    }
                    MenuItem[i] = number;
                }
                break;
            }
            case SettingKind::kMemory:
                if (m_registry.ReadString(key.c_str(), row.valueName, &text,
                                          kMemoryTextBufferSize)) {
                    m_memoryText = text;
                } else {
                    missing();
                }
                // m_memoryText is passing storage shared by the memory rows, so each text has to
                // reach the calculator before the next row overwrites it.
                m_calculator.SetMemoryText(row.memory, m_memoryText);
                break;
        }
    }
}

void CAppSettings::SaveSettings() {
    // The outer loop fixes the order in which keys are written. A row whose key is not in
    // kSaveOrder is never saved, so a new key has to be added there as well as to the table.
    for (const char* saveKey : kSaveOrder) {
        for (const SettingRow& row : kSettingRows) {
            // Compares the characters, since equal names in the two tables need not share an
            // address.
            if (std::strcmp(row.key, saveKey) != 0) {
                continue;
            }
            const std::string key = KeyPath(row.key);
            switch (row.kind) {
                case SettingKind::kText: {
                    const std::string& text = this->*row.text;
                    m_registry.WriteString(key.c_str(), row.valueName, text.c_str(),
                                           static_cast<int>(text.size()));
                    break;
                }
                case SettingKind::kNumber:
                case SettingKind::kDatePart:
                    m_registry.WriteDword(key.c_str(), row.valueName, this->*row.number);
                    break;
                case SettingKind::kEngine:
                    m_registry.WriteDword(key.c_str(), row.valueName,
                                          GetEngineValue(m_calculator, row.engine));
                    break;
                case SettingKind::kMenuItems:
                    // Writes the full saved range whatever NumberOfWindows is, while loading reads
                    // only the listed entries.
                    for (int i = 0; i < kSavedMenuItems; ++i) {
                        m_registry.WriteDword(key.c_str(), MenuItemName(row, i).c_str(),
                                              MenuItem[i]);
                    }
                    break;
                case SettingKind::kMemory:
                    // The calculator holds the current memory, so its text is fetched afresh here;
                    // m_memoryText alone could be left over from another row.
                    m_calculator.GetStoredMemoryText(&m_memoryText, row.memory);
                    m_registry.WriteString(key.c_str(), row.valueName, m_memoryText.c_str(),
                                           static_cast<int>(m_memoryText.size()));
                    break;
            }
        }
    }
    // Failed writes are not reported; the next start falls back to defaults.
    m_registry.Flush();
}
