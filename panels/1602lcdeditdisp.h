#pragma once

#include "model/lcddotmatrix.h"
#include "model/quickbitmap.h"

#include <QBasicTimer>
#include <QRect>
#include <QWidget>

#include <string>
#include <vector>

/// A simulated character LCD: a grid of text lines drawn as dot-matrix
/// characters inside a bezel. Editable, it is the screen designer's typing
/// surface (overwrite only, as on the real display, with a blinking block
/// caret); read-only, it is the menu editor's preview.
///
/// Set the grid size before CreateOver(); lines are Windows-1252 bytes, each
/// kept exactly as wide as the grid.
class C1602lcdEditDisp : public QWidget {
    Q_OBJECT
public:
    explicit C1602lcdEditDisp(QWidget* parent = nullptr);

    /// Replaces the lines by `rows` lines of `cols` spaces.
    void SetGridSize(int rows, int cols);
    /// Pads or cuts the text to the grid width; rows outside the grid are ignored.
    void SetLine(int row, const std::string& text);
    /// The full-width line, or "" for a row outside the grid.
    std::string GetLine(int row) const;
    /// Puts the caret after the text of the last non-blank line (never past
    /// the last column), so reopening a screen continues where it ended.
    void PlaceCaretAtEnd();
    /// Takes the placeholder's place and rectangle in the dialog; the
    /// placeholder is hidden.
    void CreateOver(QWidget* dialog, QWidget* placeholder);
    /// Switches caret, typing and the blink on or off.
    void SetEditable(bool on);
    /// Redraws the characters, fits the image to the control and repaints.
    void Render();
    /// Gives the control the focus once `milliseconds` have passed, so a
    /// dialog can let its own initial focus settle first.
    void TakeFocusAfter(int milliseconds);
    /// One blink step, as the blink timer runs it: flips the caret while the
    /// control has the focus, hides it otherwise.
    void Blink();

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    bool IsEditable() const { return m_editable; }
    int CaretColumn() const { return m_caretColumn; }
    int CaretRow() const { return m_caretRow; }
    bool IsCaretVisible() const { return m_caretVisible; }
    /// The caret's line is full: the last column was typed, and what is
    /// typed next finds no room. A mark beside the line says so.
    bool IsLineFull() const { return m_pastEnd; }
    /// Where the line-full mark is drawn; empty while none shows.
    QRect LineFullMark() const;
    double Scale() const { return m_scale; }
    /// The scaled image of the last Render().
    const CQuickBitmap& RenderedBitmap() const { return m_rendered; }
    /// Where the image lies in the control: centred in the client area.
    QRect ImageRect() const;
    const LcdDotMatrix& Renderer() const { return m_renderer; }

    /// The widest the image may grow; the editors use 320 for 16 x 2 grids so
    /// the small display does not look blown up.
    int m_maxImageWidth = 1000;
    /// Marks the fields of the lines as typed, and each `{` that opens none:
    /// the screen designer's lines hold fields, a menu's text does not.
    bool m_markFields = false;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void HandleKeyDown(int key);
    void HandleCharacter(char32_t code, const QString& text);
    /// Shows the caret, renders and restarts the blink, so the caret never
    /// vanishes right after the user moved it.
    void AfterEdit();

    LcdDotMatrix m_renderer;
    CQuickBitmap m_rendered;
    std::vector<std::string> m_lines;
    double m_scale = 1.0;
    int m_cols = 16;
    int m_rows = 2;
    bool m_editable = false;
    int m_caretColumn = 0;
    int m_caretRow = 0;
    /// After typing into the last column: the caret stands past the line's
    /// end (drawn on its last cell), so the next character is refused
    /// rather than written over the last one.
    bool m_pastEnd = false;
    bool m_caretVisible = false;
    QBasicTimer m_blinkTimer;
    QBasicTimer m_focusTimer;
};
