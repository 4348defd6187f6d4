/*
 * Tests the way from files to tables and from cell text to numbers. Row, Table and Texts build
 * tables in memory and flatten them for comparison, while ParseText goes through a temporary file
 * and CSVReader. Parsed tables lose their comment rows and columns but keep the file's own
 * indices, by which rows and cells name themselves in messages. The converter tests run lists of
 * cases against the number parsers, where a refused text must leave the output as it was. One test
 * joins the reader to SheetCSVDownloader to show that quoting survives the round trip.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "balance/CSVReader.h"
#include "balance/EntityConverter.h"
#include "balance/LevelConfig.h"
#include "balance/SheetCSVDownloader.h"
#include "platform/io/LogCapture.h"
#include "platform/io/TempFolder.h"

namespace fl {
namespace {

using test::TempFolder;

std::unique_ptr<DataRow> Row(std::vector<std::string> texts) {
    std::vector<DataCell> cells;
    for (auto& text : texts)
        cells.emplace_back(std::move(text));
    return std::make_unique<DataRow>(std::move(cells));
}

std::unique_ptr<DataTable> Table(const std::vector<std::vector<std::string>>& rows) {
    auto table = std::make_unique<DataTable>("Sheet");
    for (const auto& texts : rows)
        table->AddRow(Row(texts));
    return table;
}

// Copies the raw text out, so the result outlives the table and can be compared with ==. Rows are
// not padded, so a short row stays short.
std::vector<std::vector<std::string>> Texts(const DataTable& table) {
    std::vector<std::vector<std::string>> texts;
    for (const auto& row : table.Rows()) {
        auto& line = texts.emplace_back();
        for (const auto& cell : row->Cells())
            line.push_back(cell->RawData());
    }
    return texts;
}

TEST(DataTableTest, CommentColumnsGoFromEveryRowThatHasThem) {
    // The header decides which columns go: those at 1 and 3 start with #. The last row ends before
    // either of them and must pass through unchanged.
    auto owned = Table({{"Id", "#note", "Value", "#x"}, {"1", "ignored", "2", "y"}, {"3"}});
    DataTable& table = *owned;
    table.ClearCommentColumns();
    EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{"Id", "Value"}, {"1", "2"}, {"3"}}));
    // Indices still name the file's columns.
    EXPECT_EQ(table.GetRow(1)->GetCell(1)->Index(), 2);
}

TEST(DataTableTest, CommentRowsGoBelowTheHeaderOnly) {
    // A row counts as a comment by its first cell: "#skip" and a bare "#" go, a blank row stays,
    // and # in a later cell means nothing. The header stays even though it starts with #.
    auto owned = Table({{"#Id", "Value"}, {"1"}, {"#skip", "2"}, {""}, {"#"}, {"4", "#not a row comment"}});
    DataTable& table = *owned;
    table.ClearCommentRows();
    EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{
                                {"#Id", "Value"}, {"1"}, {""}, {"4", "#not a row comment"}}));
    std::vector<int> indices;
    for (const auto& row : table.Rows())
        indices.push_back(row->Index());
    // 2 and 4 are absent because the rows that remain are not renumbered after a removal.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 3, 5}));
}

TEST(DataTableTest, HeaderOnlyTableKeepsEverything) {
    // With no rows under the header, a # column is kept too, unlike in a table with data.
    auto owned = Table({{"#Id", "#note"}});
    DataTable& table = *owned;
    table.ClearCommentRows();
    table.ClearCommentColumns();
    EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{"#Id", "#note"}}));

    DataTable empty("Empty");
    empty.ClearCommentRows();
    empty.ClearCommentColumns();
    EXPECT_EQ(empty.RowsCount(), 0);
}

TEST(DataTableTest, LookupsOutsideTheTableAreNone) {
    auto owned = Table({{"a", "b"}});
    DataTable& table = *owned;
    DataRow& row = *table.GetRow(0);
    EXPECT_EQ(table.GetRow(1), nullptr);
    EXPECT_EQ(table.GetRow(-1), nullptr);
    EXPECT_EQ(row.GetCell(2), nullptr);
    EXPECT_EQ(row.GetCell(-1), nullptr);
    EXPECT_EQ(row.GetCommentCellIndex(), -1);
    // Removal outside the range does nothing; removal inside it shifts the later cells, so b moves
    // to position 0.
    row.RemoveCellAt(2);
    row.RemoveCellAt(-1);
    EXPECT_EQ(row.CellsCount(), 2);
    row.RemoveCellAt(0);
    EXPECT_EQ(row.GetCell(0)->RawData(), "b");
}

TEST(DataCellTest, KeepsTextFormsOfValues) {
    EXPECT_EQ(DataCell(2.5f).RawData(), "2.5");
    EXPECT_EQ(DataCell(7).RawData(), "7");
    // Text is not trimmed: one space is not blank, and a # after a space is no comment mark.
    EXPECT_EQ(DataCell(" x ").RawData(), " x ");
    EXPECT_TRUE(DataCell("").IsBlank());
    EXPECT_FALSE(DataCell(" ").IsBlank());
    EXPECT_TRUE(DataCell("#a").IsComment());
    EXPECT_FALSE(DataCell(" #a").IsComment());
    EXPECT_EQ(DataCell(std::string("v")).StringValue(), "v");
}

TEST(CSVReaderTest, ParsesFilesIntoNamedTablesWithBlankCells) {
    TempFolder temp;
    // CRLF endings, a byte order mark, a blank cell between separators, an empty line, a comment row.
    TempFolder::WriteFile(temp / "Levels.csv",
                          "\xEF\xBB\xBFId\tValue\t#note\r\n1\t\t2\r\n\r\n#old\t9\r\n3\t4\tx\r\n");
    TempFolder::WriteFile(temp / "Tutorial.txt", "Region\tStep\n1\t2");
    const std::vector<std::string> files = {(temp / "Levels.csv").string(), (temp / "Tutorial.txt").string()};

    LogCapture log;
    // A table takes its file's name without the extension, whether .csv or .txt.
    Workbook parsed = CSVReader::ParseCSV("Balance", files, '\t');
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(parsed.Tables().size(), 2u);

    const DataTable* levels = parsed.GetTable("Levels");
    ASSERT_NE(levels, nullptr);
    // The blank between the tabs stays as the Value of the first data row, so its 2 falls under
    // #note and goes with that column. The empty line becomes a row with one blank cell.
    EXPECT_EQ(Texts(*levels),
              (std::vector<std::vector<std::string>>{{"Id", "Value"}, {"1", ""}, {""}, {"3", "4"}}));
    EXPECT_TRUE(levels->GetRow(2)->GetCell(0)->IsBlank());
    EXPECT_EQ(levels->GetRow(3)->Index(), 4);

    // A last line without a line break still counts.
    const DataTable* tutorial = parsed.GetTable("Tutorial");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(Texts(*tutorial), (std::vector<std::vector<std::string>>{{"Region", "Step"}, {"1", "2"}}));
    EXPECT_EQ(parsed.GetTable("Missing"), nullptr);

    // The separator is the caller's: tabs are plain text then.
    TempFolder::WriteFile(temp / "Pairs.csv", "key,value\na\tb,,1");
    const std::vector<std::string> pairs = {(temp / "Pairs.csv").string()};
    // The workbook is a temporary that lives to the end of this full expression; Texts copies the
    // strings before it is destroyed.
    EXPECT_EQ(Texts(*CSVReader::ParseCSV("Other", pairs, ',').GetTable("Pairs")),
              (std::vector<std::vector<std::string>>{{"key", "value"}, {"a\tb", "", "1"}}));
}

TEST(CSVReaderTest, TextFormsNameWorkbookTableRowAndCell) {
    TempFolder temp;
    TempFolder::WriteFile(temp / "Levels.csv", "Id\tValue\n#c\n1\t2\n");
    const std::vector<std::string> files = {(temp / "Levels.csv").string()};
    Workbook parsed = CSVReader::ParseCSV("Balance", files, '\t');
    // The tables follow their workbook when it moves.
    Workbook workbook = std::move(parsed);
    const DataTable* table = workbook.GetTable("Levels");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetWorkbook(), &workbook);
    EXPECT_EQ(workbook.ToString(), "Balance workbook");
    EXPECT_EQ(table->ToString(), "Levels table");
    // Position 1 in the table reports 2, because the #c row was number 1 and has been removed.
    EXPECT_EQ(table->GetRow(1)->ToString(), "(Balance:Levels:2)");
    EXPECT_EQ(table->GetRow(1)->GetCell(1)->ToString(), "(Balance:Levels:2:1)");
    // A cell outside a table has no names to show, so those parts stay empty and the index is 0.
    EXPECT_EQ(DataCell("loose").ToString(), "(:::0)");
}

// Passes text through a real file named Sheet, which gives the table name seen in the log lines.
// The strings are copied out before the workbook goes; a parse without tables yields an empty
// list.
std::vector<std::vector<std::string>> ParseText(const std::string& text) {
    TempFolder temp;
    TempFolder::WriteFile(temp / "Sheet.tsv", text);
    const std::vector<std::string> files = {(temp / "Sheet.tsv").string()};
    Workbook parsed = CSVReader::ParseCSV("Balance", files, '\t');
    return parsed.Tables().empty() ? std::vector<std::vector<std::string>>{} : Texts(*parsed.Tables()[0]);
}

TEST(CSVReaderTest, LinesEndInLfCrlfOrCr) {
    // The fourth text mixes endings: "\r\n" is one break and the "\n" after it makes the blank
    // row, whereas "\r\r" in the third is two breaks. A break at the very end adds no row.
    const std::vector<std::vector<std::string>> expected = {{"Key", "Value"}, {"StartSoft", "100"}, {""}, {"MaxLevels", "12"}};
    for (const char* text : {"Key\tValue\nStartSoft\t100\n\nMaxLevels\t12\n",
                             "Key\tValue\r\nStartSoft\t100\r\n\r\nMaxLevels\t12\r\n",
                             "Key\tValue\rStartSoft\t100\r\rMaxLevels\t12\r",
                             "Key\tValue\rStartSoft\t100\r\n\nMaxLevels\t12"}) {
        LogCapture log;
        EXPECT_EQ(ParseText(text), expected) << testing::PrintToString(std::string(text));
        EXPECT_TRUE(log.Entries().empty());
    }
}

// Whatever a designer types into a cell comes back from the downloaded sheet unchanged.
TEST(CSVReaderTest, QuotedCellsRoundTripThroughTheDownloader) {
    // No first cell or header starts with #, as the reader would drop that row or column; "#7
    // inside" stands in a later column, where it is plain text.
    const std::vector<std::vector<std::string>> values = {
        {"Token", "Translations", "En"},
        {"TAB", "a\tb", "\t"},
        {"LINES", "one\ntwo", "three\r\nfour\rfive"},
        {"QUOTES", "say \"hi\"", "\"quoted\""},
        {"MIXED", "\"\t\n\"", ""},
        {"PLAIN", "5\" screen", "#7 inside"},
    };
    LogCapture log;
    EXPECT_EQ(ParseText(SheetCSVDownloader::ValuesToCSV(values)), values);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(CSVReaderTest, QuotedCellsInHandWrittenSheets) {
    // Inside a quoted cell a doubled quote stands for one, so "" is an empty cell and """" is a
    // single quote mark.
    LogCapture log;
    // Text after the closing quote is kept; a quote inside an unquoted cell is plain text.
    EXPECT_EQ(ParseText("\"a\"b\tc\"d\n\"\"\t\"\"\"\"\n"),
              (std::vector<std::vector<std::string>>{{"ab", "c\"d"}, {"", "\""}}));
    EXPECT_TRUE(log.Entries().empty());

    // An unclosed quote does not swallow the rows after it: its cell reads to the end of its line.
    EXPECT_EQ(ParseText("Id\tText\n1\t\"open\ttail\n2\tnext\n"),
              (std::vector<std::vector<std::string>>{{"Id", "Text"}, {"1", "\"open", "tail"}, {"2", "next"}}));
    // An unclosed quote becomes plain text, so the tab after "open" separates cells again. That
    // row ends up with three cells under two headers, and the next row is read normally.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text,
              "Balance (Balance:Sheet:1:1): a quoted cell has no closing quote; read as it stands");
}

TEST(CSVReaderTest, UnreadableFileIsOneLineAndEndsTheParse) {
    TempFolder temp;
    TempFolder::WriteFile(temp / "A.csv", "x\n");
    TempFolder::WriteFile(temp / "C.csv", "y\n");
    const std::string missing = (temp / "B.csv").string();
    // The unreadable file stands between two readable ones: A, read before it, is kept, and C,
    // after it, gets no table.
    const std::vector<std::string> files = {(temp / "A.csv").string(), missing, (temp / "C.csv").string()};

    LogCapture log;
    Workbook parsed = CSVReader::ParseCSV("Balance", files, '\t');
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, missing));
    ASSERT_EQ(parsed.Tables().size(), 1u);
    EXPECT_EQ(parsed.Tables()[0]->Name(), "A");
}

TEST(EntityConverterTest, TryParseFloatReadsTableNumbers) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // The float's limits act differently: 1e-50 is too small and becomes 0, while 1e39 is above
    // the largest float, about 3.4e38, and is refused. Digits may be absent on one side of the
    // point, but a lone sign or point is no number.
    const Case cases[] = {
        {"1,5", true, 1.5f},
        {"1 000", true, 1000.0f},
        {"1\xC2\xA0"
         "000",
         true, 1000.0f},  // no-break space
        {"2.5E+3", true, 2500.0f},
        {"-0,5", true, -0.5f},
        {" 3 ", true, 3.0f},
        {"\t+4\r\n", true, 4.0f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {"1e-50", true, 0.0f},
        {"none", false, 0},
        {"", false, 0},
        {"1e", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"1,000.5", false, 0},  // the comma became a second decimal point
        {"1.5x", false, 0},
        {"--1", false, 0},
        {"0x10", false, 0},
        {"NaN", false, 0},
        {"Infinity", false, 0},
        {"1e39", false, 0},
    };
    for (const Case& c : cases) {
        // 42 is no case's result, so finding it afterwards shows that a refused text did not write
        // to value.
        float value = 42.0f;
        EXPECT_EQ(EntityConverter::TryParseFloat(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(value, c.ok ? c.value : 42.0f) << '"' << c.text << '"';
    }
}

TEST(EntityConverterTest, TryParseWholeIsExactAndRangeChecked) {
    using Result = EntityConverter::WholeResult;
    constexpr int64_t I32_MIN = INT32_MIN, I32_MAX = INT32_MAX;
    struct Case {
        const char* text;
        int64_t low, high;
        Result result;
        int64_t value;
    };
    // The value is judged exactly, not after rounding: 1.5e1 is 15 and 1200e-2 is 12, but 1e-400
    // is NotWhole instead of 0. An exponent too large for an int64_t still gives OutOfRange. Both
    // bounds are inclusive, as the int limits show.
    const Case cases[] = {
        {"123456789", I32_MIN, I32_MAX, Result::Ok, 123456789},  // a float would give 123456792
        {"2147483647", I32_MIN, I32_MAX, Result::Ok, 2147483647},
        {"-2147483648", I32_MIN, I32_MAX, Result::Ok, -2147483648LL},
        {"2147483648", I32_MIN, I32_MAX, Result::OutOfRange, 0},
        {"-2147483649", I32_MIN, I32_MAX, Result::OutOfRange, 0},
        {"1,2E+1", I32_MIN, I32_MAX, Result::Ok, 12},
        {"1 000", I32_MIN, I32_MAX, Result::Ok, 1000},
        {"12.0", I32_MIN, I32_MAX, Result::Ok, 12},
        {"1.5e1", I32_MIN, I32_MAX, Result::Ok, 15},
        {"1200e-2", I32_MIN, I32_MAX, Result::Ok, 12},
        {"-0", I32_MIN, I32_MAX, Result::Ok, 0},
        {"007", I32_MIN, I32_MAX, Result::Ok, 7},
        {"2.5", I32_MIN, I32_MAX, Result::NotWhole, 0},
        {"1e-400", I32_MIN, I32_MAX, Result::NotWhole, 0},
        {"none", I32_MIN, I32_MAX, Result::NotANumber, 0},
        {"", I32_MIN, I32_MAX, Result::NotANumber, 0},
        {"9223372036854775807", INT64_MIN, INT64_MAX, Result::Ok, INT64_MAX},
        {"-9223372036854775808", INT64_MIN, INT64_MAX, Result::Ok, INT64_MIN},
        {"9223372036854775808", INT64_MIN, INT64_MAX, Result::OutOfRange, 0},
        {"1e19", INT64_MIN, INT64_MAX, Result::OutOfRange, 0},
        {"1e999999999999999999999", INT64_MIN, INT64_MAX, Result::OutOfRange, 0},
        {"-1", 0, 255, Result::OutOfRange, 0},
        {"256", 0, 255, Result::OutOfRange, 0},
    };
    for (const Case& c : cases) {
        int64_t value = 42;
        EXPECT_EQ(EntityConverter::TryParseWhole(c.text, c.low, c.high, value), c.result) << '"' << c.text << '"';
        EXPECT_EQ(value, c.result == Result::Ok ? c.value : 42) << '"' << c.text << '"';
    }
}

TEST(EntityConverterTest, TryParseDoubleKeepsDoublePrecision) {
    double value = 0;
    ASSERT_TRUE(EntityConverter::TryParseDouble("123456789,125", value));
    // Exact equality holds because .125 is one eighth: the number needs 30 significant bits, more
    // than a float's 24 and fewer than a double's 53.
    EXPECT_EQ(value, 123456789.125);
    ASSERT_TRUE(EntityConverter::TryParseDouble("1e300", value));
    EXPECT_EQ(value, 1e300);  // beyond float, fine for a double
    EXPECT_FALSE(EntityConverter::TryParseDouble("1e400", value));
}

// Declaring this constructor suppresses the implicit default one, so no default value can be made.
struct NeedsArguments {
    explicit NeedsArguments(int) {}
};

TEST(EntityConverterTest, DefaultValueOrOneErrorLine) {
    LogCapture log;
    EXPECT_EQ(EntityConverter::GetDefaultValue<int>(), 0);
    EXPECT_EQ(EntityConverter::GetDefaultValue<LevelConfig>(), LevelConfig{});
    EXPECT_TRUE(log.Entries().empty());
    // Such a type still compiles as an argument; the failure shows at run time as an empty result
    // and one error line.
    EXPECT_FALSE(EntityConverter::GetDefaultValue<NeedsArguments>().has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace fl
