/*
 * Converts a design and its project settings to JSON text and back. Writing builds the text by
 * hand, field by field, in a fixed indentation, and leaves out what the project file leaves out:
 * an idle return that is not positive, the value of an item that is not a value item, and empty
 * sketch declarations. Reading parses with Qt, then Build walks the object into a fresh settings
 * object and graph. Each block is first created through AddBlock, so fields the JSON omits keep
 * the new block's defaults, and is then overwritten by ReadBlock and its helpers. Any fault throws
 * a JsonError that names the field's path, such as blocks[2].items[0].value.kind, and
 * DesignFromJson returns that as its message.
 */
#include "model/designjson.h"

#include "model/cp1252.h"
#include "model/designgraph.h"
#include "model/jsontext.h"
#include "model/projectfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace {

// ---- Writing -------------------------------------------------------------

std::string Int(int64_t value)
{
    // Takes int64_t so that int32 fields and the uint16 slot key all print as plain decimals
    // without a cast at each call.
    return std::to_string(value);
}

std::string ConnectorJson(const CConnector& c)
{
    // All six connector fields go on one line, under exactly the keys ReadConnector accepts, so
    // the output reads back.
    return "{\"label\": " + JsonString(c.label) + ", \"posX\": " + JsonDouble(c.posX)
        + ", \"posY\": " + JsonDouble(c.posY) + ", \"kind\": " + Int(c.kind) + ", \"target\": " + Int(c.target)
        + ", \"hidden\": " + Int(c.hidden) + "}";
}

std::string ParamJson(const CParamEntry& e)
{
    // A parameter row is written in the same one-line form, under the keys ReadParam allows.
    return "{\"text\": " + JsonString(e.text) + ", \"value\": " + JsonDouble(e.value)
        + ", \"minimum\": " + JsonDouble(e.minimum) + ", \"maximum\": " + JsonDouble(e.maximum)
        + ", \"extra\": " + JsonDouble(e.extra) + ", \"kind\": " + Int(e.kind) + "}";
}

// Indexed by value kind. ReadValue only matches indexes 1 to 3, so index 0 is used only when
// writing.
const char* const kValueKindNames[] = { "action", "number", "toggle", "choice" };

std::string ValueJson(const CMenuValue& v)
{
    std::string texts;
    // Joins the texts with commas into the array body; no texts give an empty array.
    for (const std::string& text : v.texts)
        texts += (texts.empty() ? "" : ", ") + JsonString(text);
    // The kind is clamped to the table's range, so a kind below 0 is written as "action" and one
    // above 3 as "choice", and the lookup never reads past the array.
    return "{\"kind\": \"" + std::string(kValueKindNames[std::clamp(v.kind, 0, 3)]) + "\", \"variable\": "
        + JsonString(v.variable) + ", \"minimum\": " + JsonDouble(v.minimum) + ", \"maximum\": " + JsonDouble(v.maximum)
        + ", \"step\": " + JsonDouble(v.step) + ", \"initial\": " + JsonDouble(v.initial)
        + ", \"decimals\": " + Int(v.decimals) + ", \"unit\": " + JsonString(v.unit) + ", \"texts\": [" + texts
        + "], \"changed\": " + JsonString(v.changed) + ", \"saved\": " + (v.saved ? "true" : "false")
        + ", \"slot\": " + Int(v.slot) + ", \"slotKey\": " + Int(v.slotKey) + "}";
}

std::string ItemJson(const CMenuItemEntry& item)
{
    // Only value items name their value, as the project file holds it.
    return "{\"text\": " + JsonString(item.text) + ", \"itemId\": " + JsonString(item.itemId)
        + ", \"connector\": " + ConnectorJson(item.connector)
        + (item.value.IsValue() ? ", \"value\": " + ValueJson(item.value) : std::string()) + "}";
}

/// A list of one-line elements, one per line.
template <typename T, typename F>
std::string ListJson(const std::vector<T>& elements, F toJson, const std::string& indent)
{
    // An empty list is written inline. Otherwise each element goes on its own line, two spaces
    // deeper than indent, with commas between, and the closing bracket returns to indent. Example:
    // two connectors with a six-space indent give an opening bracket, two lines at eight spaces,
    // and a closing bracket at six.
    if (elements.empty())
        return "[]";
    std::string out = "[\n";
    for (size_t i = 0; i < elements.size(); ++i)
        out += indent + "  " + toJson(elements[i]) + (i + 1 < elements.size() ? ",\n" : "\n");
    return out + indent + "]";
}

std::string BlockJson(const CGraphicObject& b)
{
    // Six spaces put the fields inside the block's braces, which sit at four spaces inside the
    // top-level blocks array.
    const std::string in = "      ";
    std::string out = "    {\n";
    out += in + "\"type\": " + Int(b.m_type) + ",\n";
    out += in + "\"id\": " + Int(b.m_id) + ",\n";
    out += in + "\"textId\": " + JsonString(b.m_textId) + ",\n";
    out += in + "\"functionName\": " + JsonString(b.m_functionName) + ",\n";
    out += in + "\"name\": " + JsonString(b.m_name) + ",\n";
    out += in + "\"x\": " + JsonDouble(b.m_x) + ",\n";
    out += in + "\"y\": " + JsonDouble(b.m_y) + ",\n";
    out += in + "\"width\": " + JsonDouble(b.m_width) + ",\n";
    out += in + "\"height\": " + JsonDouble(b.m_height) + ",\n";
    // The four text lines and four options are written as fixed four-element arrays. ReadBlock
    // accepts up to four of each.
    out += in + "\"lines\": [" + JsonString(b.m_lines[0]) + ", " + JsonString(b.m_lines[1]) + ", "
        + JsonString(b.m_lines[2]) + ", " + JsonString(b.m_lines[3]) + "],\n";
    out += in + "\"options\": [" + Int(b.m_options[0]) + ", " + Int(b.m_options[1]) + ", " + Int(b.m_options[2]) + ", "
        + Int(b.m_options[3]) + "],\n";
    out += in + "\"code\": " + JsonString(b.m_code) + ",\n";
    out += in + "\"connectors\": " + ListJson(b.m_connectors, ConnectorJson, in) + ",\n";
    out += in + "\"params\": " + ListJson(b.m_params.Entries(), ParamJson, in) + ",\n";
    out += in + "\"items\": " + ListJson(b.m_items, ItemJson, in);
    // Written only for positive seconds, as the project file stores an idle return only then.
    if (b.m_idleReturnSeconds > 0)
        out += ",\n" + in + "\"idleReturnSeconds\": " + Int(b.m_idleReturnSeconds);
    return out + "\n    }";
}

// ---- Reading -------------------------------------------------------------

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Being noreturn lets helpers such as LinkKey end on a call to Fail without returning a value. The
// message is the field path, a colon, then the problem.
[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw JsonError(where + ": " + what);
}

// A key outside the allowed list is an error rather than being ignored, so a misspelt field is
// reported instead of silently keeping its default.
void CheckKeys(const QJsonObject& object, std::initializer_list<const char*> allowed, const std::string& where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* key : allowed)
            known = known || it.key() == QLatin1String(key);
        if (!known)
            Fail(where, "unknown field \"" + it.key().toStdString() + "\"");
    }
}

std::string Field(const std::string& where, const char* key)
{
    // Top-level fields pass an empty path, which gives the bare key, for example canvasWidth.
    // Nested fields give paths such as blocks[0].x.
    return where.empty() ? std::string(key) : where + "." + key;
}

int32_t ToInt32(const QJsonValue& value, const std::string& where)
{
    // The number is taken first and checked afterwards: it must be a JSON number with no fraction
    // and must lie within int32. Example: 3.5 fails the truncation test, 2147483648 fails the
    // range test, and a string fails isDouble.
    const double number = value.toDouble();
    if (!value.isDouble() || number != std::trunc(number) || number < -2147483648.0 || number > 2147483647.0)
        Fail(where, "expected a 32-bit integer");
    return static_cast<int32_t>(number);
}

double ToDouble(const QJsonValue& value, const std::string& where)
{
    // ParseJsonDouble decides which JSON values count as numbers; an empty result is reported here
    // with the field path.
    const std::optional<double> number = ParseJsonDouble(value);
    if (!number)
        Fail(where, "expected a number");
    return *number;
}

std::string ToBytes(const QJsonValue& value, const std::string& where)
{
    if (!value.isString())
        Fail(where, "expected a string");
    // Strings are stored as Windows-1252 bytes. Text that needs a character outside that code page
    // is refused, not altered.
    std::optional<std::string> bytes = ToCp1252(value.toString());
    if (!bytes)
        Fail(where, "holds a character that Windows-1252 cannot store");
    return *bytes;
}

void ReadInt(const QJsonObject& o, const char* key, int32_t& target, const std::string& where)
{
    // The Read helpers assign only when the key is present. An absent field keeps whatever the
    // target held, which is usually a fresh block's default.
    if (o.contains(QLatin1String(key)))
        target = ToInt32(o.value(QLatin1String(key)), Field(where, key));
}

void ReadDouble(const QJsonObject& o, const char* key, double& target, const std::string& where)
{
    if (o.contains(QLatin1String(key)))
        target = ToDouble(o.value(QLatin1String(key)), Field(where, key));
}

void ReadString(const QJsonObject& o, const char* key, std::string& target, const std::string& where)
{
    if (o.contains(QLatin1String(key)))
        target = ToBytes(o.value(QLatin1String(key)), Field(where, key));
}

QJsonObject ToObject(const QJsonValue& value, const std::string& where)
{
    if (!value.isObject())
        Fail(where, "expected an object");
    return value.toObject();
}

QJsonArray ToArray(const QJsonValue& value, const std::string& where)
{
    if (!value.isArray())
        Fail(where, "expected an array");
    return value.toArray();
}

std::string Indexed(const std::string& where, qsizetype i)
{
    // Appends an array index to a path: "blocks" and 2 give blocks[2].
    return where + "[" + std::to_string(i) + "]";
}

void ReadConnector(const QJsonValue& value, CConnector& c, const std::string& where)
{
    const QJsonObject o = ToObject(value, where);
    CheckKeys(o, { "label", "posX", "posY", "kind", "target", "hidden" }, where);
    ReadString(o, "label", c.label, where);
    ReadDouble(o, "posX", c.posX, where);
    ReadDouble(o, "posY", c.posY, where);
    ReadInt(o, "kind", c.kind, where);
    ReadInt(o, "target", c.target, where);
    ReadInt(o, "hidden", c.hidden, where);
}

void ReadParam(const QJsonValue& value, CParamEntry& e, const std::string& where)
{
    const QJsonObject o = ToObject(value, where);
    CheckKeys(o, { "text", "value", "minimum", "maximum", "extra", "kind" }, where);
    ReadString(o, "text", e.text, where);
    ReadDouble(o, "value", e.value, where);
    ReadDouble(o, "minimum", e.minimum, where);
    ReadDouble(o, "maximum", e.maximum, where);
    ReadDouble(o, "extra", e.extra, where);
    ReadInt(o, "kind", e.kind, where);
}

void ReadValue(const QJsonValue& value, CMenuValue& v, const std::string& where)
{
    const QJsonObject o = ToObject(value, where);
    CheckKeys(o,
        { "kind", "variable", "minimum", "maximum", "step", "initial", "decimals", "unit", "texts", "changed", "saved",
            "slot", "slotKey" },
        where);
    const QJsonValue kind = o.value(QLatin1String("kind"));
    // -1 marks that no name matched. A missing or non-string kind converts to an empty string,
    // matches no name and fails.
    v.kind = -1;
    // The loop starts at 1, so "action" is not accepted as a kind.
    for (int i = 1; i < 4; ++i)
        if (kind.toString() == QLatin1String(kValueKindNames[i]))
            v.kind = i;
    if (v.kind < 0)
        Fail(Field(where, "kind"), "expected \"number\", \"toggle\" or \"choice\"");
    // The maximum is set to 1 before the field is read, so a non-number kind without a maximum
    // gets 1, while a given maximum still overrides it.
    if (v.kind != ValueKind::Number)
        v.maximum = 1;
    ReadString(o, "variable", v.variable, where);
    ReadDouble(o, "minimum", v.minimum, where);
    ReadDouble(o, "maximum", v.maximum, where);
    ReadDouble(o, "step", v.step, where);
    ReadDouble(o, "initial", v.initial, where);
    ReadInt(o, "decimals", v.decimals, where);
    ReadString(o, "unit", v.unit, where);
    // Texts start from the kind's defaults and are replaced as a whole when the key is given; an
    // empty array leaves no texts.
    v.texts = CMenuValue::DefaultTexts(v.kind);
    if (o.contains(QLatin1String("texts"))) {
        const QJsonArray texts = ToArray(o.value(QLatin1String("texts")), Field(where, "texts"));
        v.texts.clear();
        for (qsizetype i = 0; i < texts.size(); ++i)
            v.texts.push_back(ToBytes(texts.at(i), Indexed(Field(where, "texts"), i)));
    }
    // A choice's maximum is set to the last text index, whatever the field said: three texts give
    // a maximum of 2.
    if (v.kind == ValueKind::Choice)
        v.maximum = double(v.texts.size()) - 1;
    ReadString(o, "changed", v.changed, where);
    if (o.contains(QLatin1String("saved")))
        v.saved = o.value(QLatin1String("saved")).toBool();
    ReadInt(o, "slot", v.slot, where);
    // The key is read as an int32 and narrowed to 16 bits, so only its low 16 bits are kept: 70000
    // becomes 4464.
    int32_t key = v.slotKey;
    ReadInt(o, "slotKey", key, where);
    v.slotKey = uint16_t(key);
}

void ReadItem(const QJsonValue& value, CMenuItemEntry& item, const std::string& where)
{
    const QJsonObject o = ToObject(value, where);
    CheckKeys(o, { "text", "itemId", "connector", "value" }, where);
    // The value is read only when given. Without it, the item keeps the value it started with.
    if (o.contains(QLatin1String("value")))
        ReadValue(o.value(QLatin1String("value")), item.value, Field(where, "value"));
    ReadString(o, "text", item.text, where);
    ReadString(o, "itemId", item.itemId, where);
    if (o.contains(QLatin1String("connector")))
        ReadConnector(o.value(QLatin1String("connector")), item.connector, Field(where, "connector"));
}

/// Replaces a list by the given one; element i starts from the fresh
/// block's element i, so omitted fields keep its values.
template <typename T, typename F>
void ReadList(const QJsonObject& o, const char* key, std::vector<T>& list, F readElement, const std::string& where)
{
    if (!o.contains(QLatin1String(key)))
        return;
    const std::string listWhere = Field(where, key);
    const QJsonArray array = ToArray(o.value(QLatin1String(key)), listWhere);
    // The current elements are moved aside to seed the new ones. A longer array gets
    // default-constructed extras, and a shorter one drops the rest. Example: a fresh block with
    // two connectors and an array of three gives two seeded elements and one built from T {}.
    std::vector<T> fresh = std::move(list);
    // A moved-from vector is valid but unspecified, so it is cleared before it is refilled.
    list.clear();
    for (qsizetype i = 0; i < array.size(); ++i) {
        T element = size_t(i) < fresh.size() ? fresh[size_t(i)] : T {};
        readElement(array.at(i), element, Indexed(listWhere, i));
        list.push_back(std::move(element));
    }
}

int LinkKey(const QString& name, const std::string& where)
{
    // Named outputs map to fixed connector kinds. ITEMn maps to FirstItemKey plus n, and any other
    // name must be a positive integer key.
    static const std::pair<const char*, int> kNames[] = {
        { "SEL", ConnectorKind::Sel },
        { "NEXT", ConnectorKind::Next },
        { "PREV", ConnectorKind::Prev },
        { "BACK", ConnectorKind::Back },
        { "FLOW", ConnectorKind::Flow },
    };
    for (const auto& [text, key] : kNames)
        if (name == QLatin1String(text))
            return key;
    bool ok = false;
    if (name.startsWith(QLatin1String("ITEM"))) {
        const int index = name.mid(4).toInt(&ok);
        // The bound keeps FirstItemKey plus index within int, so a huge n is refused instead of
        // overflowing.
        if (ok && index >= 0 && index <= 0x7FFFFFFF - ConnectorKind::FirstItemKey)
            return ConnectorKind::FirstItemKey + index;
    }
    // Also reached by ITEM names whose suffix is not a usable index; toInt cannot read those, so
    // they fail here, as do 0 and negative keys.
    const int key = name.toInt(&ok);
    if (ok && key > 0)
        return key;
    Fail(where, "\"" + name.toStdString() + "\" names no output");
}

void ReadBlock(const QJsonObject& o, CGraphicObject& b, const std::string& where)
{
    CheckKeys(o,
        { "type", "id", "textId", "functionName", "name", "x", "y", "width", "height", "lines", "options", "code",
            "connectors", "params", "items", "links", "idleReturnSeconds" },
        where);
    ReadInt(o, "idleReturnSeconds", b.m_idleReturnSeconds, where);
    ReadInt(o, "id", b.m_id, where);
    ReadString(o, "textId", b.m_textId, where);
    ReadString(o, "functionName", b.m_functionName, where);
    ReadString(o, "name", b.m_name, where);
    ReadDouble(o, "x", b.m_x, where);
    ReadDouble(o, "y", b.m_y, where);
    ReadDouble(o, "width", b.m_width, where);
    ReadDouble(o, "height", b.m_height, where);
    if (o.contains(QLatin1String("lines"))) {
        const QJsonArray lines = ToArray(o.value(QLatin1String("lines")), Field(where, "lines"));
        // Fewer than four entries overwrite only the leading lines and leave the rest as the block
        // had them.
        if (lines.size() > 4)
            Fail(Field(where, "lines"), "a block has four lines");
        for (qsizetype i = 0; i < lines.size(); ++i)
            b.m_lines[size_t(i)] = ToBytes(lines.at(i), Indexed(Field(where, "lines"), i));
    }
    if (o.contains(QLatin1String("options"))) {
        const QJsonArray options = ToArray(o.value(QLatin1String("options")), Field(where, "options"));
        if (options.size() > 4)
            Fail(Field(where, "options"), "a block has four options");
        for (qsizetype i = 0; i < options.size(); ++i)
            b.m_options[size_t(i)] = ToInt32(options.at(i), Indexed(Field(where, "options"), i));
    }
    ReadString(o, "code", b.m_code, where);
    ReadList(o, "connectors", b.m_connectors, ReadConnector, where);
    ReadList(o, "params", b.m_params.Entries(), ReadParam, where);
    ReadList(o, "items", b.m_items, ReadItem, where);
    // The rows that show what a record lacks take it now: the refresh after
    // the next block is added reads them back.
    b.CompleteParameters();
    // Each link's key names an output and its value is the target block's id, read as an int32.
    // Links are set after CompleteParameters has run.
    if (o.contains(QLatin1String("links"))) {
        const std::string linksWhere = Field(where, "links");
        const QJsonObject links = ToObject(o.value(QLatin1String("links")), linksWhere);
        for (auto it = links.begin(); it != links.end(); ++it) {
            const std::string linkWhere = linksWhere + "." + it.key().toStdString();
            b.SetLinkTarget(LinkKey(it.key(), linkWhere), ToInt32(it.value(), linkWhere));
        }
    }
}

void Build(const QJsonObject& root, CProjectSettings& settings, CDesignGraph& graph)
{
    CheckKeys(root,
        { "outputFolder", "projectName", "reserved", "layerName", "canvasWidth", "canvasHeight", "background", "nextId",
            "blocks", "nextMenuNumber", "nextScreenNumber", "sketchDeclarations" },
        "design");
    const std::string top;
    ReadString(root, "outputFolder", settings.m_outputFolder, top);
    ReadString(root, "projectName", settings.m_projectName, top);
    ReadInt(root, "reserved", graph.m_reserved, top);
    ReadString(root, "layerName", graph.m_layerName, top);
    ReadInt(root, "canvasWidth", graph.m_canvasWidth, top);
    ReadInt(root, "canvasHeight", graph.m_canvasHeight, top);
    // Checked before any block is added. The message names canvasWidth even when only the height
    // is wrong.
    if (graph.m_canvasWidth <= 0 || graph.m_canvasHeight <= 0)
        Fail("canvasWidth", "the canvas needs a positive width and height");
    // The colour travels through JSON as a signed int32, matching how DesignToJson writes it, and
    // is cast back to the unsigned field.
    int32_t background = static_cast<int32_t>(graph.m_background);
    ReadInt(root, "background", background, top);
    graph.m_background = static_cast<uint32_t>(background);

    // AddBlock refreshes the design, which derives identifiers from the
    // parameters; the identifiers as given are put back at the end.
    std::vector<std::pair<std::string, std::string>> identifiers;
    if (root.contains(QLatin1String("blocks"))) {
        const QJsonArray blocks = ToArray(root.value(QLatin1String("blocks")), "blocks");
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            const std::string where = Indexed("blocks", i);
            const QJsonObject object = ToObject(blocks.at(i), where);
            if (!object.contains(QLatin1String("type")))
                Fail(where, "a block needs a \"type\"");
            const int32_t type = ToInt32(object.value(QLatin1String("type")), Field(where, "type"));
            // AddBlock returns a negative value for a type it cannot create. On success the new
            // block is last in the list, and ReadBlock fills it in, including its id.
            if (graph.AddBlock(type, 0, 0) < 0)
                Fail(Field(where, "type"), "unknown block type " + std::to_string(type));
            CGraphicObject& block = *graph.Blocks().back();
            ReadBlock(object, block, where);
            identifiers.emplace_back(block.m_textId, block.m_functionName);
        }
    }
    // Restored by position, which matches the order in which the identifiers were captured as
    // blocks were added.
    for (size_t i = 0; i < identifiers.size(); ++i) {
        graph.Blocks()[i]->m_textId = identifiers[i].first;
        graph.Blocks()[i]->m_functionName = identifiers[i].second;
    }
    // Read after all blocks are added, so a given value overrides whatever adding the blocks left
    // in m_nextId. Without the key, that value stays.
    ReadInt(root, "nextId", graph.m_nextId, top);
    ReadInt(root, "nextMenuNumber", graph.m_nextMenuNumber, top);
    ReadInt(root, "nextScreenNumber", graph.m_nextScreenNumber, top);
    ReadString(root, "sketchDeclarations", graph.m_sketchDeclarations, top);
    // As when a project is opened: rows a block record lacks are added and
    // show what the file holds after its trailer; storing leaves them out.
    for (const auto& block : graph.Blocks())
        block->CompleteParameters();
}

} // namespace

std::string DesignToJson(const CProjectSettings& settings, const CDesignGraph& graph)
{
    // Writes every key Build accepts, apart from links, in a fixed order, so the output reads back
    // through DesignFromJson. The text ends with a newline after the closing brace.
    std::string out = "{\n";
    out += "  \"outputFolder\": " + JsonString(settings.m_outputFolder) + ",\n";
    out += "  \"projectName\": " + JsonString(settings.m_projectName) + ",\n";
    out += "  \"reserved\": " + Int(graph.m_reserved) + ",\n";
    out += "  \"layerName\": " + JsonString(graph.m_layerName) + ",\n";
    out += "  \"canvasWidth\": " + Int(graph.m_canvasWidth) + ",\n";
    out += "  \"canvasHeight\": " + Int(graph.m_canvasHeight) + ",\n";
    // Written as signed so that colours above the int32 range still pass ToInt32 when read back.
    out += "  \"background\": " + Int(static_cast<int32_t>(graph.m_background)) + ",\n";
    out += "  \"nextId\": " + Int(graph.m_nextId) + ",\n";
    if (graph.Blocks().empty()) {
        out += "  \"blocks\": [],\n";
    } else {
        out += "  \"blocks\": [\n";
        for (size_t i = 0; i < graph.Blocks().size(); ++i)
            out += BlockJson(*graph.Blocks()[i]) + (i + 1 < graph.Blocks().size() ? ",\n" : "\n");
        out += "  ],\n";
    }
    out += "  \"nextMenuNumber\": " + Int(graph.m_nextMenuNumber) + ",\n";
    // No comma follows here, because the optional declarations field adds its own leading comma.
    out += "  \"nextScreenNumber\": " + Int(graph.m_nextScreenNumber);
    // Only designs that have declarations name them, as in the project file.
    if (!graph.m_sketchDeclarations.empty())
        out += ",\n  \"sketchDeclarations\": " + JsonString(graph.m_sketchDeclarations);
    out += "\n";
    return out + "}\n";
}

std::string DesignFromJson(std::string_view json, CProjectSettings& settings, CDesignGraph& graph)
{
    QJsonParseError parseError;
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray(json.data(), qsizetype(json.size())), &parseError);
    // On a parse error the message gives the offset and description the parser reports, and the
    // outputs are untouched.
    if (parseError.error != QJsonParseError::NoError)
        return "JSON error at character " + std::to_string(parseError.offset) + ": "
            + parseError.errorString().toStdString();
    if (!document.isObject())
        return "the design must be a JSON object";
    try {
        // Everything is built into local objects and moved out only on success, so a failing field
        // leaves the caller's settings and graph as they were.
        CProjectSettings builtSettings;
        CDesignGraph built;
        Build(document.object(), builtSettings, built);
        settings = std::move(builtSettings);
        graph = std::move(built);
        // An empty string means success.
        return {};
    } catch (const JsonError& error) {
        // Only JsonError is caught; its message already carries the field path.
        return error.what();
    }
}
