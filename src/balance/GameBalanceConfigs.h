#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "balance/BalanceConfig.h"
#include "platform/io/Json.h"
#include "platform/io/JsonDocument.h"

namespace fl {

// Holder of the balance: the authored asset (loaded from a JSON document) and the balance in play,
// which stays empty until the loading step calls SetDefaultBalance.
class GameBalanceConfigs {
public:
    // One table the authoring tool imports, and the spreadsheet it lives in.
    struct TableInfo {
        std::string Name;
        std::string SpreadSheetLink;

        void Fields(FieldVisitor& v) {
            v("Name", Name);
            v("SpreadSheetLink", SpreadSheetLink);
        }
        bool operator==(const TableInfo&) const = default;
    };

    GameBalanceConfigs();
    ~GameBalanceConfigs();
    GameBalanceConfigs(const GameBalanceConfigs&) = delete;
    GameBalanceConfigs& operator=(const GameBalanceConfigs&) = delete;

    // The most recently created holder; none before any exists or once that one is destroyed (an
    // older holder does not take over). There is no resource fallback: the installer creates it.
    static GameBalanceConfigs* Instance();

    // The balance in play.
    const BalanceConfig& DefaultBalance() const { return _balance; }
    // Puts the authored asset into play.
    void SetDefaultBalance() { _balance = _defaultBalance; }

    const std::vector<TableInfo>& TableInfos() const { return _tableInfos; }
    void SetTableInfos(std::vector<TableInfo> tableInfos) { _tableInfos = std::move(tableInfos); }

    // Replaces the asset with the document's balance. An unreadable or malformed document is one
    // log line naming the file and place, and the asset is left as it was (false). A value of the
    // wrong kind is one line too; that field keeps its zero default and the rest still loads.
    bool LoadFromFile(const std::filesystem::path& path);
    // Where the balance asset lives under the content folder.
    static constexpr std::string_view RESOURCE_PATH = "balance/Balance.json";
    bool LoadFromDocument(JsonNode document, std::string_view sourceName);
    bool LoadFromJson(const Json& document, std::string_view sourceName);

private:
    static GameBalanceConfigs* _instance;

    BalanceConfig _defaultBalance;
    std::vector<TableInfo> _tableInfos;
    BalanceConfig _balance;
};

}  // namespace fl
