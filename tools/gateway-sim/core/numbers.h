// Telephone numbers and what a message to them costs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gateway_sim {

// The international form "+<digits>" of a number, or nothing when it is not one. Blanks,
// dots and dashes are dropped; "00" stands for "+"; a national number starting with "0"
// takes the given country prefix (digits, France when empty).
std::optional<std::string> InternationalNumber(std::string_view number,
                                               std::string_view country_prefix = {});

// Credits for one SMS part to an international number, from the calling code; nothing
// when the gateway has no route to that country.
std::optional<int> UnitCost(std::string_view international_number);

// Parts of an SMS text, counted as the program counts them (the GSM extension characters
// weigh two) so that the gateway's debit matches the program's estimate.
int SmsParts(std::string_view text);

}  // namespace gateway_sim
