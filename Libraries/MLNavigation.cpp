// MLNavigation.cpp - the navigation engine of a generated sketch.
// Part of the Menuloom runtime, copied into every generated sketch.
#include "MLNavigation.h"

MLLcd ML_Lcd;

namespace {

// The low 16 bits of millis() measure intervals up to 65 s at less flash
// for each comparison; a design that sets a longer interval gets all 32.
#if ML_REFRESH_INTERVAL_MS < 65536 && ML_EXPIRE_TIME_MS < 65536 && ML_FIELD_INTERVAL_MS < 65536
typedef uint16_t Stamp;
#else
typedef unsigned long Stamp;
#endif

// Slow work is timed in a Stamp too.
static_assert(ML_STALE_INPUT_MS < 65536, "ML_STALE_INPUT_MS is at most 65535 ms");

ML_ObjectId g_current = 0;

uint8_t g_refreshMode = ML_REFRESH_ONCE;
Stamp g_refreshedAt = 0;
bool g_expired = false;

// The shown screen's fields and when they were last drawn.
ML_FieldsFunction g_fields = nullptr;
Stamp g_fieldsAt = 0;

// The menu on the display, when the current object is a menu.
struct Menu {
    const __FlashStringHelper* title;
    const char* const* items;
    uint8_t count;
    uint8_t selector;
    uint8_t current;
};
Menu g_menu = { nullptr, nullptr, 0, 0, 0 };
bool g_menuShown = false;

// Rows of menu items under the title line.
uint8_t MenuRowsPerPage()
{
    return ML_Lcd.rows() > 1 ? ML_Lcd.rows() - 1 : 1;
}

// Writes text into a row from a column on, up to a limit; returns the
// column after it. The generator writes menu texts in the display's own
// codes, so they go to the display as they are.
uint8_t PutText(uint8_t row, uint8_t column, uint8_t limit, const char* text, bool inFlash)
{
    for (; column < limit; ++column, ++text) {
        const uint8_t c = inFlash ? pgm_read_byte(text) : static_cast<uint8_t>(*text);
        if (c == 0)
            break;
        ML_Lcd.put(row, column, c);
    }
    return column;
}

void PutSpaces(uint8_t row, uint8_t column, uint8_t limit)
{
    for (; column < limit; ++column)
        ML_Lcd.put(row, column, ' ');
}

// Writes a number's digits so that they end just before end, without the
// printf family's 1.3 KB; returns where they start.
char* DigitsBefore(char* end, uint8_t value)
{
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

// Title line, then one page of items with the current one marked, as the
// designer's menu editor previews it: "Title         1/3".
void DrawMenu()
{
    const uint8_t width = ML_Lcd.columns();
    const uint8_t perPage = MenuRowsPerPage();
    const uint8_t pages = g_menu.count == 0 ? 1 : (g_menu.count + perPage - 1) / perPage;
    const uint8_t page = g_menu.current / perPage;

    char pageText[8]; // "255/255"
    char* const end = pageText + sizeof pageText - 1;
    *end = 0;
    char* first = DigitsBefore(end, pages);
    *--first = '/';
    first = DigitsBefore(first, page + 1);
    const uint8_t pageLength = static_cast<uint8_t>(end - first);
    const uint8_t titleWidth = pageLength < width ? width - pageLength : 0;
    PutSpaces(0, PutText(0, 0, titleWidth, reinterpret_cast<const char*>(g_menu.title), true), titleWidth);
    PutText(0, titleWidth, width, first, false);

    const char* open = g_menu.selector == _SELECTOR_TYPE0 ? "[" : g_menu.selector == _SELECTOR_TYPE1 ? "<" : ">";
    const char* close = g_menu.selector == _SELECTOR_TYPE0 ? "]" : g_menu.selector == _SELECTOR_TYPE1 ? ">" : "";
    for (uint8_t row = 1; row <= perPage; ++row) {
        const uint8_t item = page * perPage + row - 1;
        uint8_t column = 0;
        if (item < g_menu.count) {
            const char* label = reinterpret_cast<const char*>(pgm_read_word(&g_menu.items[item]));
            const bool current = item == g_menu.current;
            column = PutText(row, column, width, current ? open : " ", false);
            column = PutText(row, column, width, label, true);
            if (current)
                column = PutText(row, column, width, close, false);
        }
        PutSpaces(row, column, width);
    }
}

void DrawFields()
{
    g_fieldsAt = millis();
    if (g_fields != nullptr)
        g_fields();
}

// Whether ML_Update ran yet: until then the start-up code runs.
bool g_running = false;

// Out of line, as it is called twice.
__attribute__((noinline)) void Handle(uint8_t trigger)
{
    const Stamp started = millis();
    ML_Trigger(trigger);
    if (Stamp(millis() - started) >= ML_STALE_INPUT_MS)
        ML_InputDrop();
}

void Show(ML_ObjectId id)
{
    // The shown screen's field cells stay held when it is shown again, so
    // that its lines leave them alone and the fields send only what changed.
    if (id != g_current)
        ML_Lcd.releaseCells();
    g_current = id;
    g_menuShown = false;
    g_refreshMode = ML_REFRESH_ONCE;
    g_refreshedAt = millis();
    g_expired = false;
    g_fields = nullptr;
    ML_ShowObject(id);
}

} // namespace

// The sketch's own definition replaces this one.
__attribute__((weak)) void ML_Background()
{
}

void ML_Begin()
{
    // First, so that the display's set-up already reads the buttons.
    ML_InputBegin();
#ifdef ML_HAS_LCD
    ML_Lcd.begin(ML_LCD_ADDRESS, ML_LCD_COLUMNS, ML_LCD_ROWS);
#endif
}

void ML_Update()
{
    // Nothing was shown before the start-up code ended: what came in
    // meanwhile was meant for nothing.
    if (!g_running) {
        g_running = true;
        ML_InputDrop();
    }
    ML_Background();
#ifdef ML_HAS_LCD
    ML_Lcd.maintain();
#endif
    const uint8_t trigger = ML_InputPoll();
    if (trigger != ML_TRIGGER_NONE) {
        Handle(trigger);
        return;
    }
    const Stamp now = millis();
    if (g_refreshMode == ML_REFRESH_PERIODIC && Stamp(now - g_refreshedAt) >= ML_REFRESH_INTERVAL_MS) {
        g_refreshedAt = now;
        ML_ShowObject(g_current);
    } else if (g_refreshMode == ML_REFRESH_EXPIRE && !g_expired && Stamp(now - g_refreshedAt) >= ML_EXPIRE_TIME_MS) {
        g_expired = true;
        Handle(ML_TRIGGER_SEL);
    } else if (g_fields != nullptr && Stamp(now - g_fieldsAt) >= ML_FIELD_INTERVAL_MS) {
        DrawFields();
    }
}

void ML_DisplayObject(ML_ObjectId id)
{
    Show(id);
}

ML_ObjectId ML_CurrentObject()
{
    return g_current;
}

void ML_Trigger(uint8_t trigger)
{
    ML_HandleTrigger(g_current, trigger);
}

void ML_Refresh()
{
    // Showing a menu again would start it at its default item.
    if (g_menuShown)
        DrawMenu();
    else
        ML_ShowObject(g_current);
}

void ML_SetRefresh(uint8_t mode)
{
    g_refreshMode = mode;
}

void ML_ScreenLine(uint8_t row, const char* text)
{
    ML_Lcd.writeRow(row, text);
}

void ML_ScreenLine(uint8_t row, const __FlashStringHelper* text)
{
    ML_Lcd.writeRow_P(row, reinterpret_cast<const char*>(text));
}

void ML_SetFields(ML_FieldsFunction draw)
{
    g_fields = draw;
    DrawFields();
}

void ML_ShowMenu(const __FlashStringHelper* title, const char* const* items, uint8_t count, uint8_t selector,
    uint8_t defaultItem)
{
    g_menu.title = title;
    g_menu.items = items;
    g_menu.count = count;
    g_menu.selector = selector;
    g_menu.current = defaultItem < count ? defaultItem : 0;
    g_menuShown = true;
    DrawMenu();
}

void ML_MenuNext()
{
    if (g_menuShown && g_menu.current + 1 < g_menu.count) {
        ++g_menu.current;
        DrawMenu();
    }
}

void ML_MenuPrev()
{
    if (g_menuShown && g_menu.current > 0) {
        --g_menu.current;
        DrawMenu();
    }
}

uint8_t ML_MenuCurrent()
{
    return g_menu.current;
}
