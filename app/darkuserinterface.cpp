#include "app/darkuserinterface.h"

#include "darkkit/blackmessagebox.h"
#include "model/cp1252.h"

void CDarkUserInterface::ShowMessage(MessageKind kind, const std::string& text)
{
    const unsigned icon = kind == MessageKind::Information ? MessageBox::IconInformation : MessageBox::IconWarning;
    DarkMessageBox(FromCp1252(text), MessageBox::Ok | icon);
}

bool CDarkUserInterface::AskYesNo(const std::string& text)
{
    return DarkMessageBox(FromCp1252(text), MessageBox::YesNo | MessageBox::IconQuestion) == MessageBox::IdYes;
}
