// A menu-driven device designed with Menuloom.
//
// The display, buttons and encoder are set up in objectDefs.h; what each
// trigger and menu item does is in objectFlow.h. The screens and the code
// blocks of the design are the functions at the end of this file: fill them
// in. Generating the code again replaces this file.
#include <Wire.h>

#include "MLNavigation.h"
#include "objectDefs.h"
#include "objectFlow.h"
#include "objectIDs.h"

void setup()
{
	ML_Begin();
	ML_StartUp();
}

void loop()
{
	ML_Update();
}

//ML_GENERATED_CODE_START
// Each screen draws its lines with ML_ScreenLine(row, text); ML_Lcd gives
// the display itself. ML_DisplayObject(id) shows another screen or menu.
//ML_GENERATED_CODE_END
