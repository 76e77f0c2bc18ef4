#pragma once

#include <Qsci/qscilexercpp.h>

/// C++ highlighting for the code editor, coloured for the dark theme: every
/// style sits on the dark code paper, so no light patch shows behind a
/// comment or a string. The Arduino core and the sketch runtime's functions
/// (pinMode, ML_ScreenLine) read as their own kind of word.
class CSketchLexer : public QsciLexerCPP {
    Q_OBJECT
public:
    explicit CSketchLexer(const QFont& font, QObject* parent = nullptr);

    /// Set 2 holds the Arduino and runtime words; the other sets are C++'s.
    const char* keywords(int set) const override;
};
