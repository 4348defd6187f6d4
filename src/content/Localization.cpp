/*
 * Holds the game's texts and finds them by token for the current language. After a table import,
 * OnParsed normalizes the main table and appends the exp and tutorial tables to it, because Get
 * searches only that one list. Load instead fills a record from a JSON document. An unknown token
 * comes back as it was asked for, so callers can detect a missing text by comparing the result
 * with the token.
 */
#include "content/Localization.h"

#include "content/SharedAsset.h"

#include <algorithm>
#include <unordered_set>

#include "content/ContentFolder.h"
#include "platform/io/Json.h"
#include "platform/io/JsonDocument.h"
#include "platform/io/Log.h"
#include "platform/scene/SceneDocument.h"

namespace fl {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Tokens are ASCII identifiers; other bytes (UTF-8) are compared and kept as they are.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Gives -1 when there is no language besides None, so that adding one yields a count of zero.
int LargestLanguageIndex() {
    int largest = -1;
    for (const auto& entry : EnumNames<Language>::Entries()) {
        if (entry.value != static_cast<int>(Language::None)) largest = std::max(largest, entry.value);
    }
    return largest;
}

}  // namespace

Localization& Localization::Instance() { return SharedAsset<Localization>::Get(); }

fl::TableLayout Localization::TableLayout() {
    fl::TableLayout layout;
    const auto sheet = [&](const char* field, const char* name) {
        layout.FieldOptions.push_back({field, TableSheetName{name}, std::nullopt, std::nullopt, std::nullopt});
    };
    sheet("_localizationData", "Localization");
    sheet("_expData", "Exp");
    sheet("_tutorialData", "Tutorial");
    // Translations are indexed by the Language value, so columns up to and including En take En +
    // 1 places.
    layout.FieldOptions.push_back({"Translations", std::nullopt,
                                   RepetitiveTableValues{static_cast<int>(Language::En) + 1, false}, std::nullopt,
                                   std::nullopt});
    return layout;
}

void Localization::SetInstance(Localization* instance) { SharedAsset<Localization>::Set(instance); }

std::unique_ptr<Localization> Localization::Load(const std::filesystem::path& file) {
    const auto document = ReadJsonDocumentObjectFile(file);
    if (!document) return nullptr;
    auto record = std::make_unique<Localization>();
    ReadRecord(document->Root(), *record, DocumentContext{file.string(), {}}, "Localization");
    return record;
}

std::string Localization::Get(std::string_view token) const {
    const int index = static_cast<int>(_language);
    for (const auto& entry : _localizationData) {
        if (!EqualsIgnoringCase(entry.Token, token)) continue;
        // A language without a column (None, or a short hand-written entry) shows the token
        // rather than reading past the list.
        if (index < 0 || index >= static_cast<int>(entry.Translations.size())) break;
        return entry.Translations[static_cast<size_t>(index)];
    }
    return std::string(token);
}

// Run this once per import: a second call would append the exp and tutorial entries again.
void Localization::OnParsed() {
    const size_t languageCount = static_cast<size_t>(LargestLanguageIndex() + 1);
    std::unordered_set<std::string> seen;
    for (auto& entry : _localizationData) {
        std::transform(entry.Token.begin(), entry.Token.end(), entry.Token.begin(), AsciiLower);
        // A duplicate stays in the list without padding, but Get stops at the first match and so
        // does not reach it.
        if (!seen.insert(entry.Token).second) {
            Log::Warning("\"" + entry.Token + "\" token already exists in localization");
            continue;
        }
        // Only ever lengthens the list. With two languages, token "play" and one text, the added
        // second text is empty and becomes "play" below.
        if (entry.Translations.size() < languageCount) entry.Translations.resize(languageCount);
        if (entry.Token == EMPTY_TOKEN) continue;
        for (auto& text : entry.Translations) {
            if (text.empty()) text = entry.Token;
        }
    }
    // Appended entries come last, so a main-table entry with the same token wins. They are copied
    // as they are, without the lower-casing and padding above; Get copes with either letter case
    // and with short lists.
    _localizationData.insert(_localizationData.end(), _expData.begin(), _expData.end());
    _localizationData.insert(_localizationData.end(), _tutorialData.begin(), _tutorialData.end());
}

}  // namespace fl
