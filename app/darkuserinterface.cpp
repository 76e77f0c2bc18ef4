/*
 * Answers the generator's and folder checks' callbacks with modal dark message boxes. Each text
 * arrives as Windows-1252 bytes and goes through FromCp1252 before it is shown. Each button the
 * box returns is mapped back to the interface's own result.
 */
#include "app/darkuserinterface.h"

#include "darkkit/blackmessagebox.h"
#include "model/cp1252.h"

namespace {

/// Warnings a box lists before it only counts the rest.
constexpr size_t kWarningsShown = 6;

} // namespace

void CDarkUserInterface::ShowMessage(MessageKind kind, const std::string& text)
{
    // Every kind other than Information gets the warning icon.
    const unsigned icon = kind == MessageKind::Information ? MessageBox::IconInformation : MessageBox::IconWarning;
    DarkMessageBox(FromCp1252(text), MessageBox::Ok | icon);
}

bool CDarkUserInterface::AskYesNo(const std::string& text)
{
    return DarkMessageBox(FromCp1252(text), MessageBox::YesNo | MessageBox::IconQuestion) == MessageBox::IdYes;
}

IUserInterface::ExistingSketch CDarkUserInterface::AskExistingSketch(const std::string& text)
{
    const int answer = DarkMessageBox(FromCp1252(text), MessageBox::YesNoCancel | MessageBox::IconQuestion, QString(),
        { QStringLiteral("&Update"), QStringLiteral("&Replace"), QStringLiteral("&Cancel") });
    // The three custom captions sit on the Yes, No and Cancel slots, so Yes means Update and No
    // means Replace; any other result, such as Escape, cancels.
    switch (answer) {
    case MessageBox::IdYes: return ExistingSketch::Update;
    case MessageBox::IdNo: return ExistingSketch::Replace;
    default: return ExistingSketch::Cancel;
    }
}

void CDarkUserInterface::ShowWarnings(const std::string& heading, const std::vector<std::string>& warnings)
{
    QString text = FromCp1252(heading);
    for (size_t i = 0; i < warnings.size() && i < kWarningsShown; ++i)
        text += QStringLiteral("\n\n\u2022 ") + FromCp1252(warnings[i]);
    // With 9 warnings, the first 6 are listed, then one line reads "and 3 more".
    if (warnings.size() > kWarningsShown)
        text += QStringLiteral("\n\n\u2022 and %1 more: compare the sketch with its .ino.bak.")
                    .arg(warnings.size() - kWarningsShown);
    DarkMessageBox(text, MessageBox::Ok | MessageBox::IconWarning);
}
