#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CMenuloomDoc;
class QDialog;
class QWidget;

/// Every dialog and message box the designer shows, built with the content
/// of an example project, so their pictures and their layout can be checked
/// without clicking through the program.
class CDialogCatalogue {
public:
    /// Loads the example the editors show; an empty or unreadable path
    /// leaves the editors of blocks the example would give out.
    explicit CDialogCatalogue(const QString& exampleProject);
    ~CDialogCatalogue();

    /// Short names, usable as file names, in the order they were listed.
    QStringList Names() const;
    /// The dialog of that name, laid out and ready to show; null for a name
    /// not listed.
    std::unique_ptr<QDialog> Make(const QString& name, QWidget* parent) const;

private:
    struct Entry {
        QString name;
        std::function<std::unique_ptr<QDialog>(QWidget* parent)> make;
    };
    void AddDialogs();
    void AddMessageBoxes();
    void AddMessage(const QString& name, const QString& text, unsigned type, const QStringList& buttonTexts = {});

    std::unique_ptr<CMenuloomDoc> m_document;
    std::vector<Entry> m_entries;
};
