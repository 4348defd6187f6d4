#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "balance/IParsable.h"
#include "balance/Language.h"
#include "balance/TableLayout.h"
#include "content/LocalizationData.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// The game's texts per language. Filled by the table import; shipped as
// content/localization/Localization.json in the form of Fields().
//
// Token letter case: the import stores tokens in lower case while the game asks for upper-case
// tokens ("PRIVACY_TITLE"), so Get matches tokens ignoring ASCII letter case. The import already
// treats tokens that differ only in case as duplicates, so this never makes a lookup ambiguous.
class Localization : public IParsable {
public:
    static constexpr std::string_view RESOURCE_PATH = "localization/Localization.json";
    // Kept empty by OnParsed: a deliberately blank text.
    static constexpr std::string_view EMPTY_TOKEN = "empty";

    // The shared record; loads RESOURCE_PATH from the content folder when none is known yet
    // (an unreadable file leaves an empty record, so every text reads as its token).
    static Localization& Instance();
    // Makes `instance` the shared record (none: forget it, the next Instance() loads again).
    // The caller keeps ownership; records loaded by Instance() live until the program ends, so
    // references handed out earlier stay valid.
    static void SetInstance(Localization* instance);

    // None when the file cannot be read or is not an object (one log line).
    static std::unique_ptr<Localization> Load(const std::filesystem::path& file);

    void Initialize() { _language = Language::En; }
    Language GetLanguage() const { return _language; }
    void SetLanguage(Language language) { _language = language; }

    // The current language's translation of the first entry with that token; the token itself
    // when no entry matches or the entry has no text for the current language.
    std::string Get(std::string_view token) const;

    // After an import: lower-cases tokens, warns about duplicates, pads translations (empty ones
    // fall back to the token), then appends the exp and tutorial tables.
    void OnParsed() override;

    std::vector<LocalizationData>& Data() { return _localizationData; }
    std::vector<LocalizationData>& ExpData() { return _expData; }
    std::vector<LocalizationData>& TutorialData() { return _tutorialData; }

    // Table import: one sheet per text table, translations in the "Translations" column and the
    // one after it (Ru, En).
    static fl::TableLayout TableLayout();

    void Fields(FieldVisitor& v) {
        v("_localizationData", _localizationData);
        v("_expData", _expData);
        v("_tutorialData", _tutorialData);
        v("_language", _language);
    }

private:
    std::vector<LocalizationData> _localizationData;
    std::vector<LocalizationData> _expData;
    std::vector<LocalizationData> _tutorialData;
    Language _language = Language::En;

};

}  // namespace fl
