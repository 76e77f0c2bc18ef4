// MLNavigation.cpp - the navigation engine of a generated sketch.
// Part of the Menuloom runtime, copied into every generated sketch.
#include "MLNavigation.h"

MLLcd ML_Lcd;

namespace {

// The low 16 bits of millis() measure intervals up to 65 s at less flash
// for each comparison; a design that sets a longer interval gets all 32.
#ifndef ML_IDLE_RETURN_MS
#define ML_IDLE_STAMP 0
#else
#define ML_IDLE_STAMP ML_IDLE_RETURN_MS
#endif
#if ML_REFRESH_INTERVAL_MS < 65536 && ML_EXPIRE_TIME_MS < 65536 && ML_FIELD_INTERVAL_MS < 65536 \
    && ML_SAVE_DELAY_MS < 65536 && ML_IDLE_STAMP < 65536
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
    const ML_Value* const* values;
    uint8_t* position;
    uint8_t count;
    uint8_t selector;
    uint8_t current;
};
Menu g_menu = { nullptr, nullptr, nullptr, nullptr, 0, 0, 0 };
bool g_menuShown = false;

// The value item being edited (in flash) and the value it had before.
const ML_Value* g_editing = nullptr;
long g_old = 0;
// What handles the triggers while a value is edited (ML_TRIGGER_NONE:
// stop, putting the old value back). Reached through this pointer, which
// only ML_MenuEditValue sets, a design without value items links none of
// the editing.
void (*g_edit)(uint8_t trigger) = nullptr;
// What draws a value item's field; only menus with value items set it.
void (*g_putValue)(uint8_t row, uint8_t column, uint8_t width, const char* label, const ML_Value* value,
    const char* open, const char* close) = nullptr;
// When the value edited last moved, and how many quick moves came in a
// row before: the encoder's acceleration.
Stamp g_movedAt = 0;
uint8_t g_quickMoves = 0;

#ifdef ML_HAS_SAVED_VALUES
// When a toggle was last flipped: its save waits ML_SAVE_DELAY_MS.
Stamp g_changedAt = 0;
#endif

#ifdef ML_IDLE_RETURN_MS
// What the start-up code showed last, and when input last came.
ML_ObjectId g_home = 0;
Stamp g_inputAt = 0;
#endif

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

// The ML_Value in flash, copied into v.
void ReadValue(const ML_Value* value, ML_Value& v)
{
    memcpy_P(&v, value, sizeof v);
}

// A value item's row after its label part, from column on: the value's
// text right-aligned in the last width - (label length + 2) columns,
// between the markers while it is edited, '#' throughout when it does not
// fit; nothing of it when there are no such columns.
void PutValue(uint8_t row, uint8_t column, uint8_t width, const char* label, const ML_Value* value,
    const char* open, const char* close)
{
    const uint8_t start = static_cast<uint8_t>(strlen_P(label) + 2);
    if (start >= width) {
        PutSpaces(row, column, width);
        return;
    }
    PutSpaces(row, column, start);
    ML_Value v;
    ReadValue(value, v);
    const bool editing = value == g_editing;
    char text[ML_VALUE_TEXT_ROOM + 2];
    char* const end = text + sizeof text;
    char* first = end;
    if (editing && *close)
        *--first = *close;
    first = ML_ValueText(v, ML_ValueGet(v), first);
    if (first && editing)
        *--first = *open;
    const uint8_t length = first ? static_cast<uint8_t>(end - first) : 255;
    for (column = start; column < width; ++column) {
        const uint8_t fromEnd = width - column;
        ML_Lcd.put(row, column, length > width - start ? '#' : fromEnd > length ? ' ' : end[-fromEnd]);
    }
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
    char* first = ML_NumberText(end, pages, false, 0);
    *--first = '/';
    first = ML_NumberText(first, page + 1, false, 0);
    const uint8_t pageLength = static_cast<uint8_t>(end - first);
    const uint8_t titleWidth = pageLength < width ? width - pageLength : 0;
    PutSpaces(0, PutText(0, 0, titleWidth, reinterpret_cast<const char*>(g_menu.title), true), titleWidth);
    PutText(0, titleWidth, width, first, false);

    // Each selector's open and close marker, one string each; the last
    // has no close marker.
    static const char kMarkers[] = "[]<>>";
    const uint8_t kind = g_menu.selector < _SELECTOR_TYPE2 ? g_menu.selector : _SELECTOR_TYPE2;
    const char open[2] = { kMarkers[2 * kind], 0 };
    const char close[2] = { kMarkers[2 * kind + 1], 0 };
    for (uint8_t row = 1; row <= perPage; ++row) {
        const uint8_t item = page * perPage + row - 1;
        uint8_t column = 0;
        if (item < g_menu.count) {
            const char* label = reinterpret_cast<const char*>(pgm_read_word(&g_menu.items[item]));
            // While its value is edited, the markers move to the value.
            const bool marked = item == g_menu.current && !g_editing;
            column = PutText(row, column, width, marked ? open : " ", false);
            column = PutText(row, column, width, label, true);
            if (marked)
                column = PutText(row, column, width, close, false);
            const ML_Value* value = g_menu.values
                ? reinterpret_cast<const ML_Value*>(pgm_read_word(&g_menu.values[item]))
                : nullptr;
            if (value) {
                g_putValue(row, column, width, label, value, open, close);
                continue;
            }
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

// Ends the editing of a value, keeping what it is now or putting the old
// one back.
void StopEditing(bool keep)
{
    ML_Value v;
    ReadValue(g_editing, v);
    if (!keep)
        ML_ValueSet(v, g_old);
    g_editing = nullptr;
}

// A value was kept or flipped: the sketch hears of it, and a saved one is
// written now or, flipped, once flipping stopped for ML_SAVE_DELAY_MS.
void Kept(const ML_Value& v, bool now)
{
    if (v.changed)
        v.changed();
    if (v.slot == ML_NOT_SAVED)
        return;
    if (now) {
        ML_SaveSettings();
    } else {
#ifdef ML_HAS_SAVED_VALUES
        g_changedAt = millis();
#endif
        ML_ScheduleSave();
    }
}

// NEXT and PREV move the value edited by a step, quick detents by more;
// numbers stop at their limits, choices wrap. SEL keeps it, BACK puts the
// old one back.
void Edit(uint8_t trigger)
{
    ML_Value v;
    ReadValue(g_editing, v);
    if (trigger == ML_TRIGGER_NONE) {
        StopEditing(false);
        return;
    }
    if (trigger == ML_TRIGGER_SEL || trigger == ML_TRIGGER_BACK) {
        StopEditing(trigger == ML_TRIGGER_SEL);
        DrawMenu();
        if (trigger == ML_TRIGGER_SEL)
            Kept(v, true);
        return;
    }
    if (trigger != ML_TRIGGER_NEXT && trigger != ML_TRIGGER_PREV)
        return;
    const bool up = trigger == ML_TRIGGER_NEXT;
    long value = ML_ValueGet(v);
    const bool choice = v.kind == ML_VALUE_CHOICE;
    long step = v.step;
    if (!choice) {
        const Stamp now = millis();
        if (Stamp(now - g_movedAt) < ML_ROTARY_FAST_MS) {
            if (g_quickMoves < 255)
                ++g_quickMoves;
        } else {
            g_quickMoves = 0;
        }
        g_movedAt = now;
        // The fourth quick move in a row is the first to go further, so a
        // few detents turned briskly still move a step each.
        if (g_quickMoves >= 3)
            step *= ML_ROTARY_FAST_FACTOR;
    }
    // One path for numbers and choices (whose step is 1): the distance to
    // the limit ahead, measured so that no sum overflows near the limits.
    // A number stops at the limit; a choice at it or beyond it (the sketch
    // may have set it there) wraps to the other end.
    const long limit = up ? v.maximum : v.minimum;
    const long distance = up ? limit - value : value - limit;
    if (choice && distance <= 0)
        value = up ? v.minimum : v.maximum;
    else if (distance <= step)
        value = limit;
    else
        value += up ? step : -step;
    ML_ValueSet(v, value);
    DrawMenu();
}

void Show(ML_ObjectId id)
{
    // What leaves the menu unkept is put back, as BACK would.
    if (g_editing)
        g_edit(ML_TRIGGER_NONE);
#ifdef ML_IDLE_RETURN_MS
    if (!g_running)
        g_home = id;
#endif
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
    // Before the start-up code, which may use the settings.
    ML_LoadSettings();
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
    const Stamp now = millis();
    if (trigger != ML_TRIGGER_NONE) {
#ifdef ML_IDLE_RETURN_MS
        g_inputAt = now;
#endif
        Handle(trigger);
        return;
    }
#ifdef ML_HAS_SAVED_VALUES
    if (ML_SavePending() && !g_editing && Stamp(now - g_changedAt) >= ML_SAVE_DELAY_MS)
        ML_SaveSettings();
#endif
#ifdef ML_IDLE_RETURN_MS
    if ((g_editing || g_current != g_home) && Stamp(now - g_inputAt) >= ML_IDLE_RETURN_MS) {
        g_inputAt = now;
        Show(g_home);
        return;
    }
#endif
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
    // While a value is edited, the triggers are its own.
    if (g_editing)
        g_edit(trigger);
    else
        ML_HandleTrigger(g_current, trigger);
}

void ML_SaveSettings()
{
#ifdef ML_HAS_SAVED_VALUES
    // A value being edited is only tried out; it is saved once kept.
    if (g_editing)
        ML_ScheduleSave();
    else
        ML_WriteSettings();
#endif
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

namespace {

void OpenMenu(const __FlashStringHelper* title, const char* const* items, const ML_Value* const* values,
    uint8_t count, uint8_t selector, uint8_t* position)
{
    g_menu.title = title;
    g_menu.items = items;
    g_menu.values = values;
    g_menu.position = position;
    g_menu.count = count;
    g_menu.selector = selector;
    g_menu.current = *position < count ? *position : 0;
    g_menuShown = true;
}

} // namespace

void ML_ShowActionMenu(
    const __FlashStringHelper* title, const char* const* items, uint8_t count, uint8_t selector, uint8_t* position)
{
    OpenMenu(title, items, nullptr, count, selector, position);
    DrawMenu();
}

void ML_ShowValueMenu(const __FlashStringHelper* title, const char* const* items, const ML_Value* const* values,
    uint8_t count, uint8_t selector, uint8_t* position)
{
    g_putValue = PutValue;
    OpenMenu(title, items, values, count, selector, position);
    // Value rows are drawn again as fields are, so a value the sketch
    // changes shows; only the cells that change are sent.
    ML_SetFields(DrawMenu);
}

namespace {

void MoveTo(uint8_t item)
{
    g_menu.current = item;
    *g_menu.position = item;
    DrawMenu();
}

} // namespace

void ML_MenuNext()
{
    if (g_menuShown && g_menu.current + 1 < g_menu.count)
        MoveTo(g_menu.current + 1);
}

void ML_MenuPrev()
{
    if (g_menuShown && g_menu.current > 0)
        MoveTo(g_menu.current - 1);
}

uint8_t ML_MenuCurrent()
{
    return g_menu.current;
}

void ML_MenuEditValue()
{
    if (!g_menuShown || !g_menu.values)
        return;
    const ML_Value* value = reinterpret_cast<const ML_Value*>(pgm_read_word(&g_menu.values[g_menu.current]));
    if (!value)
        return;
    ML_Value v;
    ReadValue(value, v);
    if (v.kind == ML_VALUE_BOOL) {
        ML_ValueSet(v, !ML_ValueGet(v));
        DrawMenu();
        Kept(v, false);
        return;
    }
    g_old = ML_ValueGet(v);
    g_editing = value;
    g_edit = Edit;
    g_quickMoves = 0;
    DrawMenu();
}
