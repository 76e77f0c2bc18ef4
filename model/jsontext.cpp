/*
 * Writes Windows-1252 text and doubles as JSON fragments and reads the doubles back bit for bit,
 * carrying NaN payloads, infinities and negative zero as strings.
 */
#include "model/jsontext.h"

#include "model/cp1252.h"

#include <QJsonValue>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr uint64_t kDefaultNaNBits = 0x7FF8000000000000ull;

} // namespace

std::string JsonString(std::string_view cp1252)
{
    const QByteArray utf8 = FromCp1252(cp1252).toUtf8();
    std::string out = "\"";
    // Bytes at 0x80 and above are parts of UTF-8 sequences and are copied unchanged; only bytes
    // below 0x20 need escaping.
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string JsonDouble(double value)
{
    if (std::isnan(value)) {
        const auto bits = std::bit_cast<uint64_t>(value);
        // The default NaN pattern is written as plain "NaN"; any other NaN keeps its 16 hex
        // digits, so its payload survives.
        if (bits == kDefaultNaNBits)
            return "\"NaN\"";
        char text[40];
        std::snprintf(text, sizeof text, "\"NaN:0x%016llx\"", static_cast<unsigned long long>(bits));
        return text;
    }
    if (std::isinf(value))
        return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    // Qt's JSON reader keeps integral numbers as integers, which drops the
    // sign of a negative zero; a string keeps it.
    if (value == 0 && std::signbit(value))
        return "\"-0.0\"";
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string out(text, result.ptr);
    // The shortest form of 3.0 is "3", which would read back as an integer, so ".0" is appended;
    // 2.5 and 1e+20 stay as they are.
    if (out.find_first_of(".e") == std::string::npos)
        out += ".0";
    return out;
}

std::optional<double> ParseJsonDouble(const QJsonValue& value)
{
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    if (text == QLatin1String("NaN"))
        return std::bit_cast<double>(kDefaultNaNBits);
    if (text == QLatin1String("Infinity"))
        return HUGE_VAL;
    if (text == QLatin1String("-Infinity"))
        return -HUGE_VAL;
    if (text == QLatin1String("-0.0"))
        return -0.0;
    if (text.startsWith(QLatin1String("NaN:0x"))) {
        bool ok = false;
        const qulonglong bits = text.mid(6).toULongLong(&ok, 16);
        const double parsed = std::bit_cast<double>(static_cast<uint64_t>(bits));
        // Hex text that does not parse, or bits that are not a NaN, fall through to nullopt.
        if (ok && std::isnan(parsed))
            return parsed;
    }
    return std::nullopt;
}
