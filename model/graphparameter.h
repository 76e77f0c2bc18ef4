#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CArchive;

/// The kinds of parameter row the blocks use. The properties control knows
/// a few more that no block uses; files may hold any value.
namespace ParamKind {
constexpr int32_t CheckBox = 1;
constexpr int32_t Caption = 2;
constexpr int32_t Options = 3;
constexpr int32_t Text = 7;
constexpr int32_t DropDown = 8;
constexpr int32_t Note = 10;
constexpr int32_t Button = 12;
constexpr int32_t Integer = 16;
} // namespace ParamKind

/// One row of a block's parameter list.
struct CParamEntry {
    std::string text;
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    /// Presentation value the properties control interprets per kind.
    double extra = 0;
    int32_t kind = 0;

    bool operator==(const CParamEntry&) const = default;
};

/// What the parameter list needs of the properties control, which lives in
/// a widget layer the model does not know.
class IParamControl {
public:
    virtual ~IParamControl() = default;
    virtual int RowCount() const = 0;
    virtual void SetRowCount(int count) = 0;
    virtual void SetRow(int index, const CParamEntry& entry) = 0;
    virtual int32_t RowKind(int index) const = 0;
    virtual double RowValue(int index) const = 0;
    virtual void SetRowValue(int index, double value) = 0;
    virtual std::string RowText(int index) const = 0;
};

/// A block's ordered parameter list. Entries are addressed by position: the
/// order a block class adds them in is a contract with the generator, the
/// drawing code and the file format. Readers never fail on a missing entry.
class CGraphParameter {
public:
    virtual ~CGraphParameter() = default;

    /// Longest text a row keeps after editing.
    static constexpr size_t kMaxTextLength = 511;

    int AddEntry(const std::string& text, double value, double minimum, double maximum, int32_t kind, double extra = 0);
    void Clear() { m_entries.clear(); }
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    double GetValue(int i) const;
    std::string GetText(int i) const;
    /// True when the value equals the maximum exactly.
    bool IsChecked(int i) const;

    /// Loads every entry into the control; a pressed button shows as idle.
    void FillControl(IParamControl& control);
    /// Takes values and edited texts back; each button press arrives once.
    void ReadControl(IParamControl& control);

    void Serialize(CArchive& ar);

    const std::vector<CParamEntry>& Entries() const { return m_entries; }
    std::vector<CParamEntry>& Entries() { return m_entries; }

private:
    bool InRange(int i) const { return i >= 0 && i < GetCount(); }

    std::vector<CParamEntry> m_entries;
};
