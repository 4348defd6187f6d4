/*
 * Tests the filling of typed config structs from a workbook of text cells. MakeWorkbook turns
 * tab-separated lines into tables, BalanceWorkbook adds the sheets a test leaves out, and Import
 * fills the target, after which the tests compare fields and, in most cases, log lines. Positions
 * in those lines count from zero with the header as row 0, so moving a row or column in a test's
 * input changes the expected text. The last test brings its own small target to cover layout
 * options and the OnParsed call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "balance/BalanceConfig.h"
#include "balance/DataTable.h"
#include "balance/TableImporter.h"
#include "balance/Workbook.h"
#include "platform/io/LogCapture.h"

namespace fl::test {
namespace {

using Sheets = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Rows of cells, written as tab-separated lines for readability.
Workbook MakeWorkbook(const Sheets& sheets) {
    Workbook workbook("Balance");
    for (const auto& [name, lines] : sheets) {
        auto table = std::make_unique<DataTable>(name);
        for (const auto& line : lines) {
            // Splits at each tab and keeps blank cells: "2\t1\t\tx" becomes 2, 1, blank and x. The
            // tail after the last tab is added before the loop ends, so a trailing tab yields a
            // blank last cell and an empty line yields one blank cell.
            std::vector<DataCell> cells;
            size_t start = 0;
            while (true) {
                const size_t tab = line.find('\t', start);
                cells.emplace_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
                if (tab == std::string::npos) break;
                start = tab + 1;
            }
            table->AddRow(std::make_unique<DataRow>(std::move(cells)));
        }
        workbook.AddTable(std::move(table));
    }
    return workbook;
}

// The given sheets, and every other sheet of the balance, empty.
Workbook BalanceWorkbook(Sheets sheets) {
    // Import logs an error for a missing sheet, so absent names are added without rows; otherwise
    // tests that compare the whole log would see extra lines.
    for (const std::string& name : TableImporter::SheetNamesOf<BalanceConfig>()) {
        if (std::none_of(sheets.begin(), sheets.end(), [&](const auto& sheet) { return sheet.first == name; }))
            sheets.push_back({name, {}});
    }
    return MakeWorkbook(sheets);
}

TEST(TableImporter, ConstantsAndNestedListsSpreadOverRows) {
    // Blank leading cells continue the record above. In Levels the second data row has blank Id
    // and TaskId, so it adds a second train to task 1 of level 1; the third has a blank Id but
    // TaskId 2, so it starts another task in the same level.
    Workbook workbook = BalanceWorkbook({
        {"Constants",
         {"Key\tValue", "StartSoft\t1 000", "MaxLevels\t1,2E+1", "TrainMoveType\tTogetherNavmesh",
          "ChangeCameraPointConfig.Ease\tInOutSine", "ChangeCameraPointConfig.CameraMoveTime\t0,5",
          "BoatSpeed\tnone"}},
        {"Levels",
         {"Id\tTaskConfig.TaskId\tTaskConfig.TrainConfigs.Type\tTaskConfig.TrainConfigs.TrainId\t"
          "TaskConfig.TrainConfigs.PeopleCount\tTaskConfig.TrainConfigs.Color",
          "1\t1\tSetTrain\t1\t3\t#FF0000",
          "\t\tSetTrain\t2\t4\t0;0;1",
          "\t2\tRemoveTrain\t1\t\t",
          "2\t1\t1\t1\t5\t0;1;0;0,5"}},
        {"Points",
         {"Type\tPrices.Level\tPrices.Prices.ParamType\tPrices.Prices.BaseValue\tLevels.Level\tLevels.Params.ParamType\t"
          "Levels.Params.BaseValue",
          "BuyPoint\t1\tSoft\t50\t1\tCapacity\t2",
          "\t2\tSoft\t120\t2\tCapacity\t3"}},
    });
    BalanceConfig balance;
    LogCapture log;
    TableImporter::Import(workbook, balance);
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty log.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;

    // Spaces may group digits and a comma is a decimal point: "1 000" is 1000, and "1,2E+1" is 1.2
    // times ten, thus 12.
    EXPECT_FLOAT_EQ(balance.StartSoft, 1000.f);
    EXPECT_EQ(balance.MaxLevels, 12);
    EXPECT_EQ(balance.TrainMoveType, TrainMoveType::TogetherNavmesh);
    EXPECT_EQ(balance.ChangeCameraPointConfig.Ease, Ease::InOutSine);
    EXPECT_FLOAT_EQ(balance.ChangeCameraPointConfig.CameraMoveTime, 0.5f);
    // The word none is accepted for a number without a log line, unlike other text such as "lots"
    // in the next test.
    EXPECT_FLOAT_EQ(balance.BoatSpeed, 0.f);

    ASSERT_EQ(balance.Levels.size(), 2u);
    const LevelConfig& first = balance.Levels[0];
    EXPECT_EQ(first.Id, 1);
    ASSERT_EQ(first.TaskConfig.size(), 2u);
    ASSERT_EQ(first.TaskConfig[0].TrainConfigs.size(), 2u);
    EXPECT_EQ(first.TaskConfig[0].TrainConfigs[1].TrainId, 2);
    EXPECT_EQ(first.TaskConfig[0].TrainConfigs[1].PeopleCount, 4);
    EXPECT_EQ(first.TaskConfig[0].TrainConfigs[0].Color, Color(1, 0, 0, 1));
    // Three components leave alpha at 1; the colour in level 2 has a fourth, "0,5", which sets it
    // to 0.5.
    EXPECT_EQ(first.TaskConfig[0].TrainConfigs[1].Color, Color(0, 0, 1, 1));
    EXPECT_EQ(first.TaskConfig[1].TaskId, 2);
    ASSERT_EQ(first.TaskConfig[1].TrainConfigs.size(), 1u);
    EXPECT_EQ(first.TaskConfig[1].TrainConfigs[0].Type, TaskType::RemoveTrain);
    EXPECT_EQ(balance.Levels[1].TaskConfig[0].TrainConfigs[0].Type, TaskType::SetTrain);  // by number
    EXPECT_FLOAT_EQ(balance.Levels[1].TaskConfig[0].TrainConfigs[0].Color.a, 0.5f);

    ASSERT_EQ(balance.Points.size(), 1u);
    const BasePointConfig& point = balance.Points[0];
    EXPECT_EQ(point.Type, PointType::BuyPoint);
    ASSERT_EQ(point.Prices.size(), 2u);
    EXPECT_FLOAT_EQ(point.Prices[1].Prices[0].BaseValue, 120.f);
    EXPECT_FLOAT_EQ(point.GetParam(2, GameParamType::Capacity).BaseValue, 3.f);
}

// Each unreadable cell is one line naming workbook, table, row and cell; the rest still imports.
TEST(TableImporter, BadCellsAreOneLineEachAndKeepDefaults) {
    Workbook workbook = BalanceWorkbook({
        {"Constants", {"Key\tValue", "StartSoft\tlots", "MaxLevels\t2.5", "Nope\t1", "TimeToShowLadder\t2"}},
        {"Levels",
         {"Id\tTaskConfig.TaskId\tTaskConfig.TrainConfigs.Type\tTypo",
          "\t\tSetTrain\t",
          "1\t1\tSetTrian\tx",
          "2\t1\tSetTrain\t"}},
    });
    BalanceConfig balance;
    LogCapture log;
    TableImporter::Import(workbook, balance);
    // The order is checked too: Constants before Levels, and the header's unknown column before
    // the rows under it.
    const std::vector<std::string> expected = {
        "Balance (Balance:Constants:1:1) StartSoft: expected a number, got 'lots'",
        "Balance (Balance:Constants:2:1) MaxLevels: expected a whole number, got '2.5'",
        "Balance (Balance:Constants:3:0): no field 'Nope'",
        "Balance Levels: column 'Typo' matches no field; ignored",
        "Balance (Balance:Levels:1:2) TaskConfig.TrainConfigs.Type: the row continues no record above it; ignored",
        "Balance (Balance:Levels:2:2) TaskConfig.TrainConfigs.Type: unknown value 'SetTrian', expected one of "
        "None, SetTrain, RemoveTrain",
    };
    ASSERT_EQ(log.Entries().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(log.Entries()[i].text, expected[i]);
    EXPECT_FLOAT_EQ(balance.StartSoft, 0.f);
    EXPECT_FLOAT_EQ(balance.TimeToShowLadder, 2.f);
    // The orphan row creates no level, and the misspelt type costs just its own field: the record
    // stays, with Type at None.
    ASSERT_EQ(balance.Levels.size(), 2u);
    EXPECT_EQ(balance.Levels[0].TaskConfig[0].TrainConfigs[0].Type, TaskType::None);
    EXPECT_EQ(balance.Levels[1].TaskConfig[0].TrainConfigs[0].Type, TaskType::SetTrain);
}

// A value the import cannot place is never dropped without a line naming where it stands.
TEST(TableImporter, ValuesWithNoPlaceAreReported) {
    // Blank cells without a place are not reported: in the first Levels row the blank at column 3
    // passes in silence while "stray" at column 4 gets a line. The 9 under the repeated Id is
    // covered by the header's line and gets none of its own.
    Workbook workbook = BalanceWorkbook({
        {"Constants", {"Key\tValue", "StartSoft\t100", "MaxLevels\t12\textra", "\t5", "StartSoft\t200"}},
        {"Levels", {"Id\tTaskConfig.TaskId\tId", "1\t1\t9\t\tstray", "2\t1\t\tx"}},
    });
    BalanceConfig balance;
    LogCapture log;
    TableImporter::Import(workbook, balance);
    const std::vector<std::string> expected = {
        "Balance (Balance:Constants:2:2): cell beyond the Key and Value columns; ignored 'extra'",
        "Balance (Balance:Constants:3:1): value without a key; ignored '5'",
        "Balance (Balance:Constants:4:0) StartSoft: key given twice, first at (Balance:Constants:1:0); this one is "
        "ignored",
        "Balance (Balance:Levels:0:2) Id: column given twice, first at (Balance:Levels:0:0); this one is ignored",
        "Balance (Balance:Levels:1:4): cell under no column header; ignored 'stray'",
        "Balance (Balance:Levels:2:3): cell under no column header; ignored 'x'",
    };
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries()) lines.push_back(entry.text);
    EXPECT_EQ(lines, expected);
    // The first of two wins, as lookups in authored lists take the first match.
    EXPECT_FLOAT_EQ(balance.StartSoft, 100.f);
    EXPECT_EQ(balance.MaxLevels, 12);
    ASSERT_EQ(balance.Levels.size(), 2u);
    EXPECT_EQ(balance.Levels[0].Id, 1);
}

TEST(TableImporter, WholeNumbersAreExactInTheirFieldsRange) {
    // A float holds consecutive whole numbers exactly only up to 16777216, so 123456789 would not
    // survive a detour through one. The first two Id values sit at the int limit and one past it.
    Workbook workbook = BalanceWorkbook({
        {"Constants", {"Key\tValue", "MaxLevels\t123456789"}},
        {"Levels", {"Id", "2147483647", "2147483648", "1e3"}},
    });
    BalanceConfig balance;
    LogCapture log;
    TableImporter::Import(workbook, balance);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "Balance (Balance:Levels:2:0) Id: expected a whole number from -2147483648 to "
                                     "2147483647, got '2147483648'");
    EXPECT_EQ(balance.MaxLevels, 123456789);
    ASSERT_EQ(balance.Levels.size(), 3u);
    EXPECT_EQ(balance.Levels[0].Id, 2147483647);
    // An out-of-range Id keeps the field's default, but its row still makes a level, so the count
    // stays at three.
    EXPECT_EQ(balance.Levels[1].Id, 0);
    EXPECT_EQ(balance.Levels[2].Id, 1000);
}

TEST(TableImporter, EverySheetTheImportReadsMustBeThere) {
    EXPECT_EQ(TableImporter::SheetNamesOf<BalanceConfig>(),
              (std::vector<std::string>{"Constants", "Levels", "Units", "Points", "Skills", "Tutorial"}));
    // Points is the one sheet present, leaving five of the six names to be reported.
    Workbook workbook = MakeWorkbook({{"Points", {"Type"}}});
    BalanceConfig balance;
    // A value other than the default shows that a missing Constants sheet leaves the field
    // untouched.
    balance.MaxLevels = 7;
    LogCapture log;
    TableImporter::Import(workbook, balance);
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Balance: no sheet 'Constants'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Balance: no sheet 'Levels'; Levels not imported"));
    EXPECT_EQ(balance.MaxLevels, 7);
}

struct Entry {
    std::string Token;
    std::vector<std::string> Translations;
    // The strings given to the visitor are matched with the column headers, so renaming one breaks
    // the link to the input below.
    void Fields(FieldVisitor& v) {
        v("Token", Token);
        v("Translations", Translations);
    }
};

// Layout options are tied to fields by name: _data is read from the sheet Texts, and Translations
// gathers two neighbouring columns, so its second value comes from the column headed En, which is
// no field here.
struct Texts : IParsable {
    std::vector<Entry> _data;
    int parsed = 0;
    void OnParsed() override { ++parsed; }
    static fl::TableLayout TableLayout() {
        fl::TableLayout layout;
        layout.FieldOptions.push_back({"_data", TableSheetName{"Texts"}, std::nullopt, std::nullopt, std::nullopt});
        layout.FieldOptions.push_back({"Translations", std::nullopt, RepetitiveTableValues{2, false}, std::nullopt,
                                       std::nullopt});
        return layout;
    }
    void Fields(FieldVisitor& v) { v("_data", _data); }
};

TEST(TableImporter, RepeatedColumnsSheetNamesAndOnParsed) {
    Workbook workbook = MakeWorkbook({
        {"Texts", {"Token\tTranslations\tEn", "HELLO\tПривет\tHello", "ONLY_RU\tТолько\t", "BLANK\t\t"}},
    });
    Texts texts;
    TableImporter::Import(workbook, texts);
    ASSERT_EQ(texts._data.size(), 3u);
    EXPECT_EQ(texts._data[0].Translations, (std::vector<std::string>{"Привет", "Hello"}));
    // A blank in the repeated columns adds no element: ONLY_RU gives one translation, and BLANK
    // gives an empty list while its row is kept.
    EXPECT_EQ(texts._data[1].Translations, (std::vector<std::string>{"Только"}));
    EXPECT_TRUE(texts._data[2].Translations.empty());
    // OnParsed runs once for the import, not once per row.
    EXPECT_EQ(texts.parsed, 1);
}

}  // namespace
}  // namespace fl::test
