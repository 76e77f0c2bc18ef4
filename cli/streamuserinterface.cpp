#include "cli/streamuserinterface.h"

#include "model/cp1252.h"

#include <cstdio>

namespace {

void Print(std::FILE* stream, const std::string& text)
{
    const QByteArray utf8 = FromCp1252(text).toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stream);
    std::fputc('\n', stream);
}

} // namespace

void CStreamUserInterface::ShowMessage(MessageKind kind, const std::string& text)
{
    Print(kind == MessageKind::Information ? stdout : stderr, text);
}

bool CStreamUserInterface::AskYesNo(const std::string& text)
{
    if (m_overwrite)
        return true;
    Print(stderr, text);
    return false;
}
