/*
 * Fills a record from a workbook by walking the record's fields with visitors instead of code
 * written per type. Single values come from an optional key-value sheet, while each top-level list
 * of records is read row by row from a sheet of its own. For each such row ApplyRow decides
 * whether it starts a new element or continues the last one, then passes the same row down to
 * nested lists. RowVisitor does the field walk in several modes, matching dotted field paths
 * against column headers. Bad cells, headers and missing sheets are logged, and the import goes on
 * with the rest.
 */
#include "balance/TableImporter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

#include "balance/DataTable.h"
#include "balance/EntityConverter.h"
#include "platform/io/Log.h"

namespace fl {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // As std::tolower is undefined for negative values, characters pass through unsigned char
    // first.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The match is exact, case included. Scalar readers that test for this text set the field to zero,
// false or empty, whereas a blank cell leaves the field as it was.
bool IsNone(std::string_view text) { return text == EntityConverter::NONE; }

// Empty parts are kept, so the part count is one more than the number of semicolons: "1;2" gives
// two parts, "1;" gives "1" and an empty one, and empty text gives a single empty part.
std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(';', start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The number of parts must match exactly, and this is tested before anything is written. A bad
// part further on leaves the earlier ones already stored in out, so callers read into a local
// array and copy it on success.
bool ReadFloats(std::string_view text, float* out, size_t count) {
    const auto parts = SplitList(text);
    if (parts.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!EntityConverter::TryParseFloat(parts[i], out[i])) return false;
    }
    return true;
}

// "expected a number, got 'x'": what a problem line says after the field's path.
std::string Got(std::string_view expected, std::string_view text) {
    return std::string(expected) + ", got '" + std::string(text) + "'";
}

// A whole number read exactly into the range of the field's type.
bool ReadWhole(std::string_view text, int64_t low, int64_t high, int64_t& out, std::string& problem) {
    using Result = EntityConverter::WholeResult;
    // Only a number outside the limits gets the message with the range; text and fractions share
    // the shorter one below. On success problem is left alone.
    switch (EntityConverter::TryParseWhole(text, low, high, out)) {
        case Result::Ok:
            return true;
        case Result::OutOfRange:
            problem = Got("expected a whole number from " + std::to_string(low) + " to " + std::to_string(high), text);
            return false;
        case Result::NotANumber:
        case Result::NotWhole:
            break;
    }
    problem = Got("expected a whole number", text);
    return false;
}

// Joins the names for the error line of an enum cell, such as "None, Ru, En".
std::string EnumNamesText(std::span<const EnumEntry> names) {
    std::string text;
    for (const auto& entry : names) {
        if (!text.empty()) text += ", ";
        text += entry.name;
    }
    return text;
}

// Reads one cell into a field of any kind; every failure is one line naming the cell.
class CellParser {
public:
    explicit CellParser(const Workbook& workbook) : _workbook(workbook) {}

    // One log line when the text cannot be read (`assign` says why); a blank cell is not read.
    template <class Assign>
    void Read(const DataCell& cell, const std::string& field, Assign&& assign) const {
        // A blank cell keeps the value the field already had, which for a new element is its
        // default. To reset a field on purpose, the sheet has to hold the NONE text.
        if (cell.IsBlank()) return;
        std::string problem;
        if (!assign(cell.RawData(), problem)) {
            Log::Error(_workbook.Name() + " " + cell.ToString() + " " + field + ": " + problem);
        }
    }

private:
    // Held by reference, so the workbook must outlive the parser and the visitors that contain
    // one.
    const Workbook& _workbook;
};

// How an element of a list is made: records are spread over rows, scalars over repeated columns.
class ElementKindProbe final : public FieldVisitorBase {
public:
    bool record = false;
    // A null name means the visited element itself is a record. The fields of that record are not
    // entered, as knowing its kind is enough.
    void Record(const char* name, RecordSlot&) override { record = record || name == nullptr; }
};

bool HoldsRecords(ListSlot& list) {
    ElementKindProbe probe;
    const size_t size = list.Size();
    // An empty list has no element to look at, so one is added for the probe and taken away again.
    // A list with content is not resized.
    if (size == 0) list.Resize(1);
    list.VisitElement(probe, 0);
    if (size == 0) list.Resize(0);
    return probe.record;
}

// The columns of one sheet: header text -> positions (a header may repeat).
using Columns = std::map<std::string, std::vector<int>, std::less<>>;

// Walks the fields of one element (or the record) for one row of a sheet.
class RowVisitor final : public FieldVisitor {
public:
    enum class Mode {
        Collect,  // gather the column paths the element's own fields read
        AllPaths, // gather every column path, nested lists included
        Fill,     // read the element's own fields from the row
        Descend,  // hand the row on to the element's nested lists of records
        Assign,   // key–value sheet: read the one field whose path is `key`
    };

    // The row and columns may be null in modes that read no cells through them: AllPaths gets
    // neither, and Assign gets no columns. The prefix is empty or ends in a dot, since field names
    // are appended to it directly.
    RowVisitor(const TableImporter& importer, Mode mode, std::string prefix, const DataRow* row,
               const Columns* columns)
        : _importer(importer), _parser(importer.GetWorkbook()), _mode(mode), _prefix(std::move(prefix)),
          _row(row), _columns(columns) {}

    // Filled in the Collect and AllPaths modes, with the prefix included, so the entries compare
    // directly with header texts.
    std::vector<std::string> paths;
    // Lists of values read from several columns in a row: their path and column count.
    std::map<std::string, int> repeats;
    // Lists of plain values among `paths`.
    std::set<std::string> valueLists;
    // Input of the Assign mode: the full dotted path to look for and the cell with its value,
    // which is null when the row has no such cell.
    std::string key;
    const DataCell* keyValue = nullptr;
    // Tells ImportKeyValues that a field took the key. It is also set when the text could not be
    // read or the field is a list, so that one mistake does not bring a second "no field" line.
    bool assigned = false;

    void Bool(const char* name, bool& value) override {
        Scalar(name, [&](const std::string& text, std::string& problem) {
            // Only the words are compared in lower case, so "TRUE" and "Yes" are read as true; any
            // other number than 0 or 1 is refused.
            const std::string lower = Lower(text);
            if (IsNone(text) || lower == "false" || lower == "0" || lower == "no") {
                value = false;
            } else if (lower == "true" || lower == "1" || lower == "yes") {
                value = true;
            } else {
                problem = Got("expected true or false", text);
                return false;
            }
            return true;
        });
    }
    void Int(const char* name, int& value) override {
        Scalar(name, [&](const std::string& text, std::string& problem) {
            int64_t whole = 0;
            if (IsNone(text)) {
                value = 0;
            } else if (ReadWhole(text, INT32_MIN, INT32_MAX, whole, problem)) {
                value = static_cast<int>(whole);
            } else {
                return false;
            }
            return true;
        });
    }
    void Int64(const char* name, int64_t& value) override {
        Scalar(name, [&](const std::string& text, std::string& problem) {
            if (IsNone(text)) {
                value = 0;
                return true;
            }
            return ReadWhole(text, INT64_MIN, INT64_MAX, value, problem);
        });
    }
    void Float(const char* name, float& value) override { Number(name, value); }
    void Double(const char* name, double& value) override { Number(name, value); }
    void String(const char* name, std::string& value) override {
        Scalar(name, [&](const std::string& text, std::string&) {
            // Any text is accepted, so this reader cannot fail. The NONE text is how a sheet
            // empties a string, because a blank cell is not read at all.
            value = IsNone(text) ? std::string() : text;
            return true;
        });
    }
    void Vec2(const char* name, Vector2& value) override {
        Scalar(name, [&](const std::string& text, std::string& problem) {
            // Read into a local first: with "1;x" the first number parses and the second does not,
            // and the field must keep its old pair.
            float v[2];
            if (!ReadFloats(text, v, 2)) {
                problem = Got("expected x;y", text);
                return false;
            }
            value = {v[0], v[1]};
            return true;
        });
    }
    void Vec3(const char* name, Vector3& value) override {
        Scalar(name, [&](const std::string& text, std::string& problem) {
            float v[3];
            if (!ReadFloats(text, v, 3)) {
                problem = Got("expected x;y;z", text);
                return false;
            }
            value = {v[0], v[1], v[2]};
            return true;
        });
    }
    void Quat(const char* name, Quaternion& value) override {
        Scalar(name, [&](const std::string& text, std::string& problem) {
            float v[3];
            if (!ReadFloats(text, v, 3)) {
                problem = Got("expected Euler degrees x;y;z", text);
                return false;
            }
            // The cell holds three angles in degrees, and the field gets the quaternion built from
            // them; four raw components would be refused by the count.
            value = Quaternion::Euler(v[0], v[1], v[2]);
            return true;
        });
    }
    void Rgba(const char* name, Color& value) override {
        Scalar(name, [&](const std::string& text, std::string& problem) {
            // Alpha starts at 1 for the three-part form: "1;0;0" gives opaque red, and "1;0;0;0.5"
            // overwrites the alpha with 0.5. The three-part try cannot spoil a four-part text,
            // since it fails on the count before writing.
            float v[4] = {0, 0, 0, 1};
            if (auto hex = Color::FromHex(text)) {
                value = *hex;
            } else if (ReadFloats(text, v, 3) || ReadFloats(text, v, 4)) {
                value = Color{v[0], v[1], v[2], v[3]};
            } else {
                problem = Got("expected #RRGGBB(AA) or r;g;b(;a)", text);
                return false;
            }
            return true;
        });
    }
    void Enum(const char* name, int& value, std::span<const EnumEntry> names) override {
        Scalar(name, [&](const std::string& text, std::string& problem) {
            if (IsNone(text)) {
                value = 0;
                return true;
            }
            // Names are tried before numbers and must match in case. For GameParamType both "Hard"
            // and "2" give 2, while "19" is refused, as no entry has that value.
            for (const auto& entry : names) {
                if (text == entry.name) {
                    value = entry.value;
                    return true;
                }
            }
            int64_t number = 0;
            // ReadWhole's own message is dropped, because the line below that lists the accepted
            // names tells the designer more.
            std::string ignored;
            const bool known = ReadWhole(text, INT32_MIN, INT32_MAX, number, ignored) &&
                               (names.empty() || std::any_of(names.begin(), names.end(), [&](const EnumEntry& e) {
                                    return e.value == number;
                                }));
            if (!known) {
                problem = "unknown value '" + text + "', expected one of " + EnumNamesText(names);
                return false;
            }
            value = static_cast<int>(number);
            return true;
        });
    }
    void Reference(const char* name, RefSlot&) override {
        Scalar(name, [](const std::string& text, std::string& problem) {
            // Refuses whatever the cell holds, so a filled column for a reference gives a log line
            // per cell and the slot is not changed.
            problem = "a reference cannot come from a table: '" + text + "'";
            return false;
        });
    }
    void Record(const char* name, RecordSlot& slot) override {
        if (!name) {
            slot.VisitFields(*this);  // an element visited through its list
            return;
        }
        // A nested record extends the path: field "X" of a record field "Start" is looked up as
        // "Start.X". The old prefix is put back afterwards, or the fields that follow would be
        // sought under "Start." too.
        const std::string saved = _prefix;
        _prefix = Path(name) + ".";
        slot.VisitFields(*this);
        _prefix = saved;
    }
    void List(const char* name, ListSlot& slot) override {
        if (!name) return;  // lists of lists are not laid out in tables
        const std::string path = Path(name);
        // The element type decides the layout: records go on to columns with a dotted path, plain
        // values to one or more cells of the same row.
        if (HoldsRecords(slot)) {
            ListOfRecords(path, slot);
        } else {
            ListOfValues(name, path, slot);
        }
    }

private:
    std::string Path(const char* name) const { return _prefix + name; }

    // Each at its own precision: a double is not read through a float.
    static bool ParseNumber(std::string_view text, float& value) { return EntityConverter::TryParseFloat(text, value); }
    static bool ParseNumber(std::string_view text, double& value) { return EntityConverter::TryParseDouble(text, value); }

    template <class T>
    void Number(const char* name, T& value) {
        Scalar(name, [&](const std::string& text, std::string& problem) {
            if (IsNone(text)) {
                // The overload of ParseNumber is picked by T, so both number types share this code
                // and still parse at their own precision.
                value = 0;
            } else if (!ParseNumber(text, value)) {
                problem = Got("expected a number", text);
                return false;
            }
            return true;
        });
    }

    // One scalar field (or, with a null name, the element of a list of values being read).
    template <class Assign>
    void Scalar(const char* name, Assign&& assign) {
        // ListOfValues points _element at the current cell before visiting each element. It may be
        // null when the row is shorter than the header; the element then keeps its default.
        if (!name) {
            if (_element) _parser.Read(*_element, _elementPath, assign);
            return;
        }
        const std::string path = Path(name);
        switch (_mode) {
            case Mode::Collect:
            case Mode::AllPaths:
                // Only the path is noted here; assign is not called, so the walked element stays
                // unchanged.
                paths.push_back(path);
                break;
            case Mode::Fill:
                // Occurrence 0 is the leftmost column with this header, which agrees with
                // CheckHeader keeping the first of doubled columns.
                if (const DataCell* cell = CellAt(path, 0)) _parser.Read(*cell, path, assign);
                break;
            case Mode::Assign:
                if (path == key && keyValue) {
                    assigned = true;
                    _parser.Read(*keyValue, path, assign);
                }
                break;
            // The element's own values belong to the Fill pass, and Descend may run on an element
            // that an earlier row filled. Reading here would overwrite it.
            case Mode::Descend:
                break;
        }
    }

    // Null stands for no value of any sort: no row or columns given, no such header, too few
    // columns of that name, or no cell at that position. Callers simply skip the field.
    const DataCell* CellAt(const std::string& path, size_t occurrence) const {
        if (!_columns || !_row) return nullptr;
        auto found = _columns->find(path);
        if (found == _columns->end() || occurrence >= found->second.size()) return nullptr;
        return _row->GetCell(found->second[occurrence]);
    }

    void ListOfValues(const char* name, const std::string& path, ListSlot& slot) {
        if (_mode == Mode::Collect || _mode == Mode::AllPaths) {
            paths.push_back(path);
            valueLists.insert(path);
            const TableFieldOptions* options = _importer.OptionsFor(path, name);
            // The column count goes along with the path, as SheetVisitor needs it to tell which
            // neighbouring columns belong to this field.
            if (options && options->RepetitiveTableValues) repeats[path] = options->RepetitiveTableValues->Count;
            return;
        }
        if (_mode == Mode::Assign) {
            // Marked as assigned although nothing is stored, because the key does name a field;
            // the line logged here is the only one wanted.
            if (path == key) {
                assigned = true;
                Log::Error(_importer.GetWorkbook().Name() + " " + (keyValue ? keyValue->ToString() : "") + " " + path +
                           ": a list cannot be a single value");
            }
            return;
        }
        if (_mode != Mode::Fill || !_columns) return;
        // The values stand in the column named after the field and, for a repeated field, in the
        // columns right after it (their headers are free, "En" say).
        auto found = _columns->find(path);
        if (found == _columns->end()) return;
        const TableFieldOptions* options = _importer.OptionsFor(path, name);
        const auto& repeat = options ? options->RepetitiveTableValues : std::nullopt;
        // Without a repeat option, all columns that carry this header are read, from left to
        // right. With Count 3 and the header at position 4, the positions become 4, 5 and 6.
        std::vector<int> positions = found->second;
        if (repeat) {
            positions.clear();
            for (int i = 0; i < repeat->Count; ++i) positions.push_back(found->second.front() + i);
        }
        // The length runs up to the last filled cell, so gaps keep their place: "a", blank, "c"
        // gives three elements with the middle one at its default, while "a", blank, blank gives
        // one.
        size_t count = 0;
        for (size_t i = 0; i < positions.size(); ++i) {
            const DataCell* cell = _row->GetCell(positions[i]);
            if (cell && !cell->IsBlank()) count = i + 1;
        }
        // Keeps the full length even when the last cells are blank, so an index that has a
        // meaning, such as a language's value, stays within the list.
        if (repeat && repeat->InsertDefault) count = positions.size();
        if (count == 0) return;
        slot.Resize(count);
        for (size_t i = 0; i < count; ++i) {
            // VisitElement comes back to this visitor with a null name, and Scalar then reads from
            // _element. The path with its index, "Names[1]" say, is only for log lines.
            _element = _row->GetCell(positions[i]);
            _elementPath = path + "[" + std::to_string(i) + "]";
            slot.VisitElement(*this, i);
        }
        // Cleared so that a later visit with a null name cannot read the last cell of this list.
        _element = nullptr;
    }

    // Defined after ApplyRow, since the two call each other, once per level of nesting.
    void ListOfRecords(const std::string& path, ListSlot& slot);

    const TableImporter& _importer;
    CellParser _parser;
    Mode _mode;
    std::string _prefix;
    const DataRow* _row;
    const Columns* _columns;
    const DataCell* _element = nullptr;
    std::string _elementPath;
};

// Paths without a column in the sheet are passed over, so a sheet may leave out fields. When none
// of an element's own fields has a column, no row can start that element.
bool RowHasValueIn(const DataRow& row, const Columns& columns, const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
        auto found = columns.find(path);
        if (found == columns.end()) continue;
        for (int position : found->second) {
            const DataCell* cell = row.GetCell(position);
            if (cell && !cell->IsBlank()) return true;
        }
    }
    return false;
}

// Offers one row to a list of records: it starts a new element when any of the element's own
// columns holds a value, and always goes on to the last element's nested lists.
void ApplyRow(const TableImporter& importer, ListSlot& list, const std::string& prefix, const DataRow& row,
              const Columns& columns) {
    // The fields can only be listed by visiting an element, so one is added on trial and removed
    // again if the row holds nothing for it. With headers Level, Params.ParamType and
    // Params.BaseValue, the rows "1, Soft, 10" and "blank, Hard, 5" give one PointLevelConfig with
    // two Params: the second row adds no level but still descends into the first.
    const size_t before = list.Size();
    list.Resize(before + 1);
    RowVisitor collect(importer, RowVisitor::Mode::Collect, prefix, &row, &columns);
    list.VisitElement(collect, before);
    if (RowHasValueIn(row, columns, collect.paths)) {
        RowVisitor fill(importer, RowVisitor::Mode::Fill, prefix, &row, &columns);
        // The trial element becomes the real one. Fill reads only its own fields; its nested lists
        // get the row from the Descend pass at the end.
        list.VisitElement(fill, before);
    } else {
        list.Resize(before);
    }
    // Reached with an empty list only when this row started no element and no row before it did.
    if (list.Size() == 0) {
        // Values below a list that has no element yet have nothing to belong to.
        for (const auto& [header, positions] : columns) {
            // Only columns under this list's prefix count, as the others belong to outer or
            // sibling fields. The loop stops after the first filled cell, so a row gives at most
            // one such line per list.
            if (!header.starts_with(prefix)) continue;
            for (int position : positions) {
                const DataCell* cell = row.GetCell(position);
                if (cell && !cell->IsBlank()) {
                    Log::Error(importer.GetWorkbook().Name() + " " + cell->ToString() + " " + header +
                               ": the row continues no " + (prefix.empty() ? "record" : prefix) +
                               " above it; ignored");
                    return;
                }
            }
        }
        return;
    }
    RowVisitor descend(importer, RowVisitor::Mode::Descend, prefix, &row, &columns);
    // The last element is either the one just filled or the one a former row began. The return
    // above guarantees that it exists.
    list.VisitElement(descend, list.Size() - 1);
}

void RowVisitor::ListOfRecords(const std::string& path, ListSlot& slot) {
    switch (_mode) {
        case Mode::AllPaths: {
            // Works on an extra element, which is removed again, so that nested paths can be
            // listed even for an empty list. AllPaths reads no cells, hence the null row and
            // columns.
            const size_t size = slot.Size();
            slot.Resize(size + 1);
            RowVisitor nested(_importer, Mode::AllPaths, path + ".", nullptr, nullptr);
            slot.VisitElement(nested, size);
            slot.Resize(size);
            // The nested visitor has already put the whole prefix on its paths, so they are merged
            // as they are, at any depth.
            paths.insert(paths.end(), nested.paths.begin(), nested.paths.end());
            repeats.insert(nested.repeats.begin(), nested.repeats.end());
            valueLists.insert(nested.valueLists.begin(), nested.valueLists.end());
            break;
        }
        case Mode::Descend:
            // The same row and column map go one level down; only the prefix grows, from "" to
            // "Params." for instance.
            ApplyRow(_importer, slot, path + ".", *_row, *_columns);
            break;
        case Mode::Assign:
            if (path == key) {
                // The key names a real field, so "no field" would be the wrong message; the line
                // below says where such a list belongs.
                assigned = true;
                Log::Error(_importer.GetWorkbook().Name() + " " + (keyValue ? keyValue->ToString() : "") + " " + path +
                           ": a list of records has a sheet of its own");
            }
            break;
        // Leaving nested paths out of Collect is what lets a row with only nested values continue
        // the element above. Fill skips them because Descend follows with the same row.
        case Mode::Collect:
        case Mode::Fill:
            break;
    }
}

void ReportCell(const TableImporter& importer, const DataCell& cell, const std::string& what) {
    Log::Error(importer.GetWorkbook().Name() + " " + cell.ToString() + ": " + what + " '" + cell.RawData() + "'");
}

// Non-blank cells from position `from` on belong to no column; each is one line.
void ReportCellsFrom(const TableImporter& importer, const DataRow& row, int from, const std::string& what) {
    // Stops a negative start from asking for cells before the row's first one.
    for (int i = std::max(from, 0); i < row.CellsCount(); ++i) {
        if (const DataCell* cell = row.GetCell(i); cell && !cell->IsBlank()) ReportCell(importer, *cell, what);
    }
}

// The record's own values from its "Key / Value" sheet. A key given twice keeps its first value,
// as every lookup in authored lists takes the first match.
void ImportKeyValues(const TableImporter& importer, const DataTable& table, RecordSlot& record) {
    // The place is kept besides the key, so that the line about a repeated key can point to the
    // first one.
    std::map<std::string, std::string> seen;  // key -> where it was first given
    // Row 0 holds the column titles and is not read as data.
    for (int i = 1; i < table.RowsCount(); ++i) {
        const DataRow* row = table.GetRow(i);
        if (!row) continue;
        ReportCellsFrom(importer, *row, 2, "cell beyond the Key and Value columns; ignored");
        const DataCell* keyCell = row->GetCell(0);
        if (!keyCell || keyCell->IsBlank()) {
            // A row with both cells blank is a plain spacer and passes without a log line.
            if (const DataCell* value = row->GetCell(1); value && !value->IsBlank())
                ReportCell(importer, *value, "value without a key; ignored");
            continue;
        }
        // An existing key is left as it is by try_emplace, so first refers to the earlier entry
        // whether or not this one was added. Keys are compared as raw text, so "Speed" and "speed"
        // are two keys.
        const auto [first, added] = seen.try_emplace(keyCell->RawData(), keyCell->ToString());
        if (!added) {
            Log::Error(importer.GetWorkbook().Name() + " " + keyCell->ToString() + " " + keyCell->RawData() +
                       ": key given twice, first at " + first->second + "; this one is ignored");
            continue;
        }
        // The whole record is walked for each key, and the field whose path equals it takes the
        // value. The path may lead into a nested record, as in "Start.X".
        RowVisitor assign(importer, RowVisitor::Mode::Assign, "", row, nullptr);
        assign.key = keyCell->RawData();
        assign.keyValue = row->GetCell(1);
        record.VisitFields(assign);
        if (!assign.assigned) {
            Log::Error(importer.GetWorkbook().Name() + " " + keyCell->ToString() + ": no field '" + assign.key + "'");
        }
    }
}

Columns HeaderColumns(const DataTable& table) {
    Columns columns;
    const DataRow* header = table.GetRow(0);
    // A sheet without a first row gives no columns, so nothing in it can be matched to a field.
    if (!header) return columns;
    for (int i = 0; i < header->CellsCount(); ++i) {
        const DataCell* cell = header->GetCell(i);
        // Positions are added from left to right, so front() is the leftmost column of a name; the
        // repeat and doubled-column rules count on that. Blank headers get no entry.
        if (cell && !cell->IsBlank()) columns[cell->RawData()].push_back(i);
    }
    return columns;
}

// Every top-level list of records, each from its own sheet; or, with `sheets` given, only the
// names of those sheets.
class SheetVisitor final : public FieldVisitorBase {
public:
    explicit SheetVisitor(const TableImporter& importer, std::vector<std::string>* sheets = nullptr)
        : _importer(importer), _sheets(sheets) {}
    void List(const char* name, ListSlot& slot) override {
        // Lists of plain values have no sheet of their own and are passed over here.
        if (!name || !HoldsRecords(slot)) return;
        const TableFieldOptions* options = _importer.OptionsFor(name, name);
        // Tested before the name is recorded, so a skipped list neither gets imported nor shows up
        // among the sheet names.
        if (options && options->SkipTable) return;
        const std::string sheet =
            options && options->TableSheetName ? options->TableSheetName->TableName : std::string(name);
        // Leaves before the workbook is asked for the sheet, so the names can be gathered whether
        // or not the sheets exist.
        if (_sheets) {
            _sheets->push_back(sheet);
            return;
        }
        const DataTable* table = _importer.GetWorkbook().GetTable(sheet);
        if (!table) {
            // An empty list in the asset would pass for "no levels": never leave it quietly.
            Log::Error(_importer.GetWorkbook().Name() + ": no sheet '" + sheet + "'; " + name + " not imported");
            return;
        }
        const FieldPaths fields = AllPaths(slot);
        Columns columns = HeaderColumns(*table);
        // Taken before CheckHeader drops doubled columns: those are reported once, not per cell.
        const std::set<int> read = ReadPositions(fields, columns);
        CheckHeader(*table, fields, columns);
        // Done only once the sheet has been found: an import replaces the former elements, while a
        // missing sheet leaves them in place.
        slot.Resize(0);
        for (int i = 1; i < table->RowsCount(); ++i) {
            const DataRow* row = table->GetRow(i);
            if (!row) continue;
            for (int position = 0; position < row->CellsCount(); ++position) {
                const DataCell* cell = row->GetCell(position);
                // Cells under an unknown header count as read here, because CheckHeader has
                // already given that column its one warning. What remains are filled cells below a
                // blank header that no repeated field claims.
                if (cell && !cell->IsBlank() && !read.count(position))
                    ReportCell(_importer, *cell, "cell under no column header; ignored");
            }
            // The prefix is empty because headers are relative to the list's element: "Level", not
            // the list's own name in front of it.
            ApplyRow(_importer, slot, "", *row, columns);
        }
    }

private:
    struct FieldPaths {
        // Full paths of the fields at all depths, value lists included; a header outside this set
        // matches nothing.
        std::set<std::string> known;
        std::map<std::string, int> repeats;
        std::set<std::string> valueLists;
    };

    FieldPaths AllPaths(ListSlot& slot) const {
        const size_t size = slot.Size();
        // The extra element lets the fields be listed even when the list is empty; the former size
        // is restored right after.
        slot.Resize(size + 1);
        RowVisitor all(_importer, RowVisitor::Mode::AllPaths, "", nullptr, nullptr);
        slot.VisitElement(all, size);
        slot.Resize(size);
        return {std::set<std::string>(all.paths.begin(), all.paths.end()), all.repeats, all.valueLists};
    }

    // The columns after a repeated field's own belong to it, whatever their headers.
    static std::set<int> Claimed(const FieldPaths& fields, const Columns& columns) {
        std::set<int> claimed;
        for (const auto& [path, count] : fields.repeats) {
            auto found = columns.find(path);
            if (found == columns.end()) continue;
            // Starts at 1 because the first column stands under the field's own header. With Count
            // 2 and that header at position 3, only position 4 is claimed.
            for (int i = 1; i < count; ++i) claimed.insert(found->second.front() + i);
        }
        return claimed;
    }

    // Where the import takes values from: every named column, and what repeated fields claim.
    static std::set<int> ReadPositions(const FieldPaths& fields, const Columns& columns) {
        std::set<int> read = Claimed(fields, columns);
        for (const auto& [header, positions] : columns) read.insert(positions.begin(), positions.end());
        return read;
    }

    // A misspelt header would silently drop its column, and a field named twice would drop one
    // of its columns: each is one line. Only a plain list of values may take several columns.
    void CheckHeader(const DataTable& table, const FieldPaths& fields, Columns& columns) const {
        const DataRow* header = table.GetRow(0);
        if (!header) return;
        const std::set<int> claimed = Claimed(fields, columns);
        for (auto& [name, positions] : columns) {
            // A column such as "En" to the right of a repeated field matches no field, yet its
            // values are used. The warning is held back only if all columns with that header are
            // claimed.
            const bool ownedByRepeat = std::all_of(positions.begin(), positions.end(),
                                                   [&](int position) { return claimed.count(position) > 0; });
            if (!fields.known.count(name)) {
                if (!ownedByRepeat)
                    Log::Warning(_importer.GetWorkbook().Name() + " " + table.Name() + ": column '" + name +
                                 "' matches no field; ignored");
                continue;
            }
            // A plain list of values may span several columns of one name. A repeated one counts
            // its columns from the first header, so a second header of that name is reported like
            // any other double.
            if (positions.size() < 2 || (fields.valueLists.count(name) && !fields.repeats.count(name))) continue;
            const std::string first = header->GetCell(positions.front())->ToString();
            for (size_t i = 1; i < positions.size(); ++i) {
                Log::Error(_importer.GetWorkbook().Name() + " " + header->GetCell(positions[i])->ToString() + " " +
                           name + ": column given twice, first at " + first + "; this one is ignored");
            }
            // The map is changed for the row loop that follows. If the later positions stayed, a
            // value in an ignored column could still make RowHasValueIn start a new element.
            positions.resize(1);
        }
    }

    const TableImporter& _importer;
    std::vector<std::string>* _sheets;
};

}  // namespace

TableImporter::TableImporter(const Workbook& workbook, TableLayout layout)
    : _workbook(workbook), _layout(std::move(layout)) {}

const TableFieldOptions* TableImporter::OptionsFor(const std::string& path, const char* name) const {
    // Options for the full path win over those for the bare name, so a field name used in several
    // records can have a common setting and an exception for one path.
    if (const TableFieldOptions* byPath = _layout.FindField(path)) return byPath;
    return name ? _layout.FindField(name) : nullptr;
}

void TableImporter::Import(RecordSlot& record) {
    // Without a sheet name in the layout, the record's single values are left alone and only its
    // lists are read.
    if (_layout.TableSheetName) {
        if (const DataTable* table = _workbook.GetTable(_layout.TableSheetName->TableName)) {
            ImportKeyValues(*this, *table, record);
        } else {
            // A missing key-value sheet does not end the import; the lists below are still filled.
            Log::Error(_workbook.Name() + ": no sheet '" + _layout.TableSheetName->TableName + "'");
        }
    }
    SheetVisitor sheets(*this);
    record.VisitFields(sheets);
}

std::vector<std::string> TableImporter::SheetNames(RecordSlot& record) const {
    std::vector<std::string> sheets;
    // The key-value sheet comes first, then the lists in the order of the record's fields. Two
    // lists that share a sheet put its name in twice.
    if (_layout.TableSheetName) sheets.push_back(_layout.TableSheetName->TableName);
    SheetVisitor lists(*this, &sheets);
    // The visit may grow an empty list for a moment to learn its element kind, which is why it
    // needs a modifiable record though it leaves the sizes as they were.
    record.VisitFields(lists);
    return sheets;
}

}  // namespace fl
