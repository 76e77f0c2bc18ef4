// A menu-driven device designed with Menuloom.
//
// The display, buttons and encoder are set up in objectDefs.h; what each
// trigger and menu item does is in objectFlow.h.
//
// Where your code is safe when the code is generated again:
// - Anywhere outside the two //ML_GENERATED_CODE lines: your includes,
//   variables and functions, and what you add to setup() and loop(). Update
//   keeps all of it byte for byte.
// - Inside a code block's function body. Update keeps a body you changed
//   here and, in the designer, takes it into the design.
// - Under //ML_DECLARATIONS, which holds the design's sketch declarations.
// Everything else between the two lines is rewritten from the design: the
// screens' functions, the comments, the //ML_ lines with their checksums.
// Replace writes this file anew. Either way the file as it was is kept as
// a .ino.bak beside it.
#include "MLNavigation.h"
#include "objectDefs.h"
#include "objectFlow.h"
#include "objectIDs.h"

//ML_GENERATED_CODE_START
// Generated from the design. Each screen draws its lines with
// ML_ScreenLine(row, text) and its fields, the values that change, with
// ML_Field; ML_Refresh() draws them again at once. ML_Lcd gives the display
// itself, and ML_DisplayObject(id) shows another screen or menu.
//ML_GENERATED_CODE_END

void setup()
{
	ML_Begin();
	ML_StartUp();
}

void loop()
{
	ML_Update();
}
