/*
 * Keeps a block's parameter rows and moves them between the model, the properties control and
 * archives.
 */
#include "model/graphparameter.h"

#include "model/archive.h"
#include "model/designlimits.h"

int CGraphParameter::AddEntry(
    const std::string& text, double value, double minimum, double maximum, int32_t kind, double extra)
{
    m_entries.push_back(CParamEntry { text, value, minimum, maximum, extra, kind });
    // The index of the new row, which is its position for every later lookup.
    return GetCount() - 1;
}

double CGraphParameter::GetValue(int i) const
{
    return InRange(i) ? m_entries[i].value : 0.0;
}

std::string CGraphParameter::GetText(int i) const
{
    return InRange(i) ? m_entries[i].text : std::string();
}

bool CGraphParameter::IsChecked(int i) const
{
    // A checkbox added with maximum 1 reads checked only at exactly 1.0; an out-of-range index
    // reads unchecked.
    return InRange(i) && m_entries[i].value == m_entries[i].maximum;
}

void CGraphParameter::FillControl(IParamControl& control)
{
    control.SetRowCount(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        CParamEntry& entry = m_entries[i];
        // Button rows are reset to 0 before they are shown, so a press still stored from the last
        // read never shows as pressed.
        if (entry.kind == ParamKind::Button)
            entry.value = 0;
        control.SetRow(i, entry);
    }
    control.SetRowCount(GetCount());
}

void CGraphParameter::ReadControl(IParamControl& control)
{
    // Reads only the rows both sides have; text is taken only where the control reports a text
    // row, cut to 511 characters.
    for (int i = 0; i < GetCount() && i < control.RowCount(); ++i) {
        CParamEntry& entry = m_entries[i];
        entry.value = control.RowValue(i);
        // Resetting the control's button after taking its value means each press is read once.
        if (entry.kind == ParamKind::Button)
            control.SetRowValue(i, 0);
        if (control.RowKind(i) == ParamKind::Text)
            entry.text = control.RowText(i).substr(0, kMaxTextLength);
    }
}

void CGraphParameter::Serialize(CArchive& ar)
{
    // Smallest entry on file: an empty text, four doubles and two int32.
    constexpr size_t kMinEntryBytes = 1 + 4 * 8 + 2 * 4;
    if (ar.IsStoring()) {
        ar.WriteInt32(GetCount());
    } else {
        m_entries.clear();
        // The count read is checked against the smallest entry size and
        // DesignLimits::kMaxParameters before the vector is sized.
        m_entries.resize(ar.ReadCount(kMinEntryBytes, DesignLimits::kMaxParameters, "parameter entries"));
    }
    for (CParamEntry& entry : m_entries) {
        ar.String(entry.text);
        ar.Double(entry.value);
        ar.Double(entry.minimum);
        ar.Double(entry.maximum);
        ar.Double(entry.extra);
        ar.Int32(entry.kind);
        // A reserved field: 0 is written, and whatever is read back is dropped.
        int32_t reserved = 0;
        ar.Int32(reserved);
    }
}
