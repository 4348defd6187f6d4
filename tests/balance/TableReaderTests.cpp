#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "balance/CSVReader.h"
#include "balance/EntityConverter.h"
#include "balance/LevelConfig.h"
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
    auto owned = Table({{"Id", "#note", "Value", "#x"}, {"1", "ignored", "2", "y"}, {"3"}});
    DataTable& table = *owned;
    table.ClearCommentColumns();
    EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{"Id", "Value"}, {"1", "2"}, {"3"}}));
    // Indices still name the file's columns.
    EXPECT_EQ(table.GetRow(1)->GetCell(1)->Index(), 2);
}

TEST(DataTableTest, CommentRowsGoBelowTheHeaderOnly) {
    auto owned = Table({{"#Id", "Value"}, {"1"}, {"#skip", "2"}, {""}, {"#"}, {"4", "#not a row comment"}});
    DataTable& table = *owned;
    table.ClearCommentRows();
    EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{
                                {"#Id", "Value"}, {"1"}, {""}, {"4", "#not a row comment"}}));
    std::vector<int> indices;
    for (const auto& row : table.Rows())
        indices.push_back(row->Index());
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 3, 5}));
}

TEST(DataTableTest, HeaderOnlyTableKeepsEverything) {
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
    row.RemoveCellAt(2);
    row.RemoveCellAt(-1);
    EXPECT_EQ(row.CellsCount(), 2);
    row.RemoveCellAt(0);
    EXPECT_EQ(row.GetCell(0)->RawData(), "b");
}

TEST(DataCellTest, KeepsTextFormsOfValues) {
    EXPECT_EQ(DataCell(2.5f).RawData(), "2.5");
    EXPECT_EQ(DataCell(7).RawData(), "7");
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
    Workbook parsed = CSVReader::ParseCSV("Balance", files, '\t');
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(parsed.Tables().size(), 2u);

    const DataTable* levels = parsed.GetTable("Levels");
    ASSERT_NE(levels, nullptr);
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
    EXPECT_EQ(table->GetRow(1)->ToString(), "(Balance:Levels:2)");
    EXPECT_EQ(table->GetRow(1)->GetCell(1)->ToString(), "(Balance:Levels:2:1)");
    EXPECT_EQ(DataCell("loose").ToString(), "(:::0)");
}

TEST(CSVReaderTest, UnreadableFileIsOneLineAndEndsTheParse) {
    TempFolder temp;
    TempFolder::WriteFile(temp / "A.csv", "x\n");
    TempFolder::WriteFile(temp / "C.csv", "y\n");
    const std::string missing = (temp / "B.csv").string();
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
        float value = 42.0f;
        EXPECT_EQ(EntityConverter::TryParseFloat(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(value, c.ok ? c.value : 42.0f) << '"' << c.text << '"';
    }
}

struct NeedsArguments {
    explicit NeedsArguments(int) {}
};

TEST(EntityConverterTest, DefaultValueOrOneErrorLine) {
    LogCapture log;
    EXPECT_EQ(EntityConverter::GetDefaultValue<int>(), 0);
    EXPECT_EQ(EntityConverter::GetDefaultValue<LevelConfig>(), LevelConfig{});
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(EntityConverter::GetDefaultValue<NeedsArguments>().has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace fl
