#pragma once
#include <QString>

// A party's phone as the messaging links need it: the international number in ASCII digits, without
// "+" or "00". People type phones in many ways; what is taken:
// - Arabic-Indic (٠-٩) and Eastern Arabic-Indic (۰-۹) digits, read as 0-9;
// - blanks, dashes and brackets, dropped wherever they stand;
// - a leading "+" or "00": the number is international already;
// - a leading single "0": a national number, the "0" replaced by the country code;
// - any other number is taken as it stands.
// Anything else left that is not a digit makes the phone unusable, and says why.
namespace phone {

struct Number {
    QString digits;  // the international number; empty when unusable
    QString problem; // why it is unusable, for the user; empty when usable
    bool usable() const { return problem.isEmpty(); }
};

// `countryCode` replaces a national number's leading "0" (digits only, e.g. "20").
Number normalise(const QString& typed, const QString& countryCode);
// The same with the compiled-in country code.
Number normalise(const QString& typed);

} // namespace phone
