/*
 * Routes the generator's messages to the standard streams, converting each Windows-1252 string to
 * UTF-8 and ending it with a newline.
 */
#include "cli/streamuserinterface.h"

#include "model/cp1252.h"

#include <cstdio>

namespace {

void Print(std::FILE* stream, const std::string& text)
{
    // Writes the converted bytes with their exact size, not as a C string, then adds the newline.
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
    // The question is printed for the record and always answered No.
    Print(stderr, text);
    return false;
}

IUserInterface::ExistingSketch CStreamUserInterface::AskExistingSketch(const std::string& text)
{
    // With --update or --overwrite given, the preset answer is returned without printing the
    // question.
    if (m_existing == ExistingSketch::Cancel)
        Print(stderr, text + "\nmlgen: pass --update or --overwrite to go on");
    return m_existing;
}

void CStreamUserInterface::ShowWarnings(const std::string& heading, const std::vector<std::string>& warnings)
{
    Print(stderr, heading);
    for (const std::string& warning : warnings)
        Print(stderr, "warning: " + warning);
}
