#pragma once

#include <string>
#include <utility>

#include "config/app_settings.h"
#include "engine/calc_utilities.h"
#include "engine/calculator.h"
#include "engine/expression_evaluator.h"
#include "engine/number_formatter.h"
#include "engine/locale_data.h"
#include "platform/registry_store_qt.h"

// One start of the application as the settings see it: a calculator over its own evaluator,
// formatter and utilities, and the settings over a store in settingsFile. Nothing is loaded yet.
struct SettingsEngine {
    explicit SettingsEngine(const std::string& settingsFile, LocaleData localeData = LocaleData())
        : locale(std::move(localeData)),
          formatter(locale),
          calculator(evaluator, formatter, utilities),
          store(settingsFile),
          settings(store, calculator) {}

    CFixedLocale locale;
    CExpressionEvaluator evaluator;
    CNumberFormatter formatter;
    CCalcUtilities utilities;
    CCalculator calculator;
    CQtRegistryStore store;
    CAppSettings settings;
};
