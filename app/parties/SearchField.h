#pragma once
#include <QString>

// The field a party search looks in: "phone" when the query reads as a number, else "name".
// A number: with white space at either end ignored, an optional sign, then digits with an optional
// point and fraction (not both parts missing) and an optional exponent, or NaN / Infinity (with an
// optional sign). Only the choice ignores the white space; the query itself is sent as typed.
namespace party {
bool readsAsNumber(const QString& query);
QString searchField(const QString& query);
} // namespace party
