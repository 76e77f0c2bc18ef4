#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

/// Model strings are bytes in Windows-1252, the project file's code page, so
/// files round-trip byte for byte. These convert at the edges (UI, JSON,
/// file names). The five bytes Windows-1252 leaves undefined map to the C1
/// controls of the same value, so every byte string survives the trip.
QString FromCp1252(std::string_view bytes);

/// Every character must exist in Windows-1252; nullopt otherwise.
std::optional<std::string> ToCp1252(const QString& text);

/// Index of the first character Windows-1252 cannot store, -1 when it can
/// store them all. A character outside the Basic Multilingual Plane is
/// found at its first half.
qsizetype FirstNonCp1252(const QString& text);

/// Characters missing from Windows-1252 become '?', as the system's
/// conversion does.
std::string ToCp1252Lossy(const QString& text);

/// Upper-cases letters of Windows-1252, accented ones included.
std::string UpperCp1252(std::string_view bytes);
