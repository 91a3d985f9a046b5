#pragma once

#include <string>

#include "tools/core/reference_rates.h"

// Reads the central bank's daily feed: an envelope holding a Cube, which holds a Cube with the
// attribute time ("YYYY-MM-DD"), which holds one empty Cube per currency with the attributes
// currency (three capital letters) and rate. The rates are read as ReadFeedRate reads them;
// whether they are usable is MakeRateFile's to judge. When the envelope holds several days the
// latest is taken. false for anything else: not XML, cut short, another root, no dated Cube, a
// currency outside a day or without its code or rate.
bool ReadReferenceRatesXml(const std::string& bytes, ReferenceRates* rates);
