#pragma once

#include <optional>
#include <string>
#include <string_view>

class QJsonValue;

/// A JSON string literal of Windows-1252 bytes, as UTF-8.
std::string JsonString(std::string_view cp1252);

/// A double that reads back to the same bits: the shortest round-trip form,
/// always with a fraction or exponent so it reads as a double; non-finite
/// values as strings.
std::string JsonDouble(double value);

/// Reads what JsonDouble writes; nullopt for anything else.
std::optional<double> ParseJsonDouble(const QJsonValue& value);
