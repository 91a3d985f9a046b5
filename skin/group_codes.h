#pragma once

#include <array>

// What each group code of the user's group list shows: a panel of buttons in the band below the
// display, or one of the three tool views covering the upper part of the window.
enum class GroupWindowKind {
    kNone,
    kGroupPanel,
    kTipCalculator,
    kUnitConverter,
    kCurrencyConverter,
};

struct GroupCodeInfo {
    int code;
    GroupWindowKind kind;
    const char* section;  // skin section of a group panel, or the view's name
    const char* menuText;
    const char* helpAnchor;
};

constexpr int kFirstGroupCode = 1;
constexpr int kLastGroupCode = 14;
// The codes the application treats apart: the three tool views and the custom groups, whose
// panels always exist because the Customize page edits them.
constexpr int kTipCalculatorCode = 5;
constexpr int kUnitConverterCode = 7;
constexpr int kCurrencyConverterCode = 8;
constexpr int kFirstCustomCode = 9;
constexpr int kLastCustomCode = 11;

// clang-format off
constexpr std::array<GroupCodeInfo, 14> kGroupCodes = {{
    {1,  GroupWindowKind::kGroupPanel,        "Default",         "Default",             "BG Default"},
    {2,  GroupWindowKind::kGroupPanel,        "Algebra",         "Algebra",             "BG Algebra"},
    {3,  GroupWindowKind::kGroupPanel,        "Trig1",           "Trigonometry 1",      "BG Trig1"},
    {4,  GroupWindowKind::kGroupPanel,        "Trig2",           "Trigonometry 2",      "BG Trig2"},
    {5,  GroupWindowKind::kTipCalculator,     "TipCalculator",   "Tip Calculator",      "TipCalc"},
    {6,  GroupWindowKind::kGroupPanel,        "Memory",          "Memory",              "BG Memory"},
    {7,  GroupWindowKind::kUnitConverter,     "UnitConverter",   "Unit Converter",      "Unit"},
    {8,  GroupWindowKind::kCurrencyConverter, "Currency",        "Currency Converter",  "Currency"},
    {9,  GroupWindowKind::kGroupPanel,        "Custom1",         "Custom 1",            "Custom"},
    {10, GroupWindowKind::kGroupPanel,        "Custom2",         "Custom 2",            "Custom"},
    {11, GroupWindowKind::kGroupPanel,        "Custom3",         "Custom 3",            "Custom"},
    {12, GroupWindowKind::kGroupPanel,        "BaseConversions", "Base Conversions",    "BG Base"},
    {13, GroupWindowKind::kGroupPanel,        "Constants",       "Constants",           "BG Constants"},
    {14, GroupWindowKind::kGroupPanel,        "StatsConversion", "Stats & Conversions", "BG Stats"},
}};
// clang-format on

// What a code outside 1..14 stands for: no window, menu text "NULL", the help's contents.
constexpr GroupCodeInfo kUnknownGroupCode = {0, GroupWindowKind::kNone, "", "NULL",
                                             "Main_Contents"};

constexpr const GroupCodeInfo& GroupCode(int code) {
    return code >= kFirstGroupCode && code <= kLastGroupCode ? kGroupCodes[code - 1]
                                                             : kUnknownGroupCode;
}
