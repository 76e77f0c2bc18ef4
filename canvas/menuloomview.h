#pragma once

#include <QWidget>

class CMenuloomDoc;

/// The canvas: shows the document's design in the main window's client
/// area and repaints whenever the document says the design changed.
class CMenuloomView : public QWidget {
    Q_OBJECT
public:
    explicit CMenuloomView(CMenuloomDoc& document, QWidget* parent = nullptr);

    CMenuloomDoc& Document() { return m_document; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CMenuloomDoc& m_document;
};
