#pragma once
// Text helpers the saved profile and the mission texts share: the keyless scrambler
// behind the tamper-evident values, and whole numbers with group separators.

#include <string>
#include <string_view>

namespace ProfileText {

// Deterministic and length-preserving; a profile written with one rule is unreadable
// with another, so the rule must never change once profiles exist.
std::string Scramble(std::string_view text);

// A whole number with group separators and no decimals ("25,000").
std::string WholeNumber(double value);

}  // namespace ProfileText
