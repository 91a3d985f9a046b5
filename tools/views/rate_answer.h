#pragma once

#include <string>

// What the rate server's answer becomes. A rate file (the rate file reader finds a usable rate
// in it) is kept as sent. The central bank's daily feed becomes a rate file of the table's
// currencies, merged over the rate file held at heldPath (MakeRateFile), with address as its
// source; today is the local date ("YYYY-MM-DD", empty when unknown). Empty when the answer is
// refused: anything else, or a feed MakeRateFile turns down, so the held file stays.
std::string RateFileFromAnswer(const std::string& answer, const std::string& heldPath,
                               const std::string& address, const std::string& today);
