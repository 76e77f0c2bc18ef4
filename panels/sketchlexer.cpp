/*
 * Builds a C++ lexer for the dark theme. The constructor sets the defaults, then uses style -1 to
 * give every style the paper, colour and font. It then lays a table of colours for the styles that
 * stand out over that, and gives styles 64 to 127 one muted colour. keywords() gives the second
 * keyword set its own list of Arduino and runtime words and leaves every other set to the base
 * lexer.
 */
#include "panels/sketchlexer.h"

#include "darkkit/darkpalette.h"

namespace {

// Pairs a lexer style number with the foreground colour it gets.
struct StyleColour {
    int style;
    QColor colour;
};

/// Saturated enough to tell apart on the dark paper, light enough to read.
const QColor kComment(118, 168, 98);
// Keywords reuse the theme's light accent rather than a colour of their own.
const QColor kKeyword = DarkPalette::AccentLight();
const QColor kSketchWord(86, 200, 184);
const QColor kNumber(181, 206, 168);
const QColor kString(222, 152, 120);
const QColor kPreprocessor(200, 140, 200);
const QColor kEscape(226, 196, 120);
const QColor kOperator(196, 202, 214);
const QColor kError(240, 110, 110);
/// Code a preprocessor condition leaves out.
const QColor kInactive(122, 128, 142);

} // namespace

CSketchLexer::CSketchLexer(const QFont& font, QObject* parent)
    : QsciLexerCPP(parent)
{
    setDefaultPaper(DarkPalette::CodePaper());
    setDefaultColor(DarkPalette::CodeText());
    setDefaultFont(font);
    // Every style first, the inactive ones and those no list below names
    // included; then the colours of the styles that stand out.
    setPaper(DarkPalette::CodePaper(), -1);
    setColor(DarkPalette::CodeText(), -1);
    setFont(font, -1);
    // Both error styles, the doc-comment keyword error and the unclosed string, share kError, and
    // task markers borrow the escape colour.
    const StyleColour colours[] = {
        { Comment, kComment },
        { CommentLine, kComment },
        { CommentDoc, kComment },
        { CommentLineDoc, kComment },
        { CommentDocKeyword, kComment },
        { CommentDocKeywordError, kError },
        { PreProcessorComment, kComment },
        { PreProcessorCommentLineDoc, kComment },
        { TaskMarker, kEscape },
        { Number, kNumber },
        { Keyword, kKeyword },
        { KeywordSet2, kSketchWord },
        { GlobalClass, kSketchWord },
        { DoubleQuotedString, kString },
        { SingleQuotedString, kString },
        { RawString, kString },
        { VerbatimString, kString },
        { HashQuotedString, kString },
        { TripleQuotedVerbatimString, kString },
        { UserLiteral, kString },
        { UnclosedString, kError },
        { EscapeSequence, kEscape },
        { PreProcessor, kPreprocessor },
        { Operator, kOperator },
    };
    // Only the foreground changes here; paper and font stay as they were set for all styles above.
    for (const StyleColour& entry : colours)
        setColor(entry.colour, entry.style);
    // The C++ lexer offsets code that a preprocessor condition leaves out by 64, so each style
    // from 0 to 63 has an inactive twin from 64 to 127, and every twin gets kInactive.
    for (int style = 0; style < 64; ++style)
        setColor(kInactive, style + 64);
}

const char* CSketchLexer::keywords(int set) const
{
    // Set 2 is answered with one space-separated list, whose words are styled as KeywordSet2 and
    // so get kSketchWord.
    if (set != 2)
        return QsciLexerCPP::keywords(set);
    return "HIGH LOW INPUT OUTPUT INPUT_PULLUP LED_BUILTIN A0 A1 A2 A3 A4 A5 A6 A7 "
           "pinMode digitalWrite digitalRead analogRead analogWrite analogReference "
           "delay delayMicroseconds millis micros "
           "tone noTone pulseIn shiftIn shiftOut "
           "map constrain min max abs sq sqrt random randomSeed "
           "bitRead bitWrite bitSet bitClear bit lowByte highByte "
           "attachInterrupt detachInterrupt interrupts noInterrupts "
           "Serial Wire String F PROGMEM byte boolean word "
           "ML_Lcd ML_DisplayObject ML_CurrentObject ML_Trigger ML_SetRefresh ML_ScreenLine "
           "ML_MenuNext ML_MenuPrev ML_MenuCurrent ML_ObjectId";
}
