#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "platform/io/Format.h"

namespace fl {

class DataRow;

// One cell of a table as read: raw text, never trimmed or unquoted.
class DataCell {
public:
    explicit DataCell(std::string rawData) : _rawData(std::move(rawData)) {}
    explicit DataCell(const char* rawData) : _rawData(rawData ? rawData : "") {}
    // Any other value is stored as its text form.
    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, DataCell>) explicit DataCell(const T& value)
        : _rawData(ToText(value)) {}

    int Index() const { return _index; }
    DataRow* Row() const { return _row; }
    const std::string& RawData() const { return _rawData; }
    const std::string& StringValue() const { return _rawData; }
    bool IsBlank() const { return _rawData.empty(); }
    bool IsComment() const { return _rawData.starts_with('#'); }

    // "(workbook:table:row:cell)", so an import message names the spot in the sheet.
    std::string ToString() const;

private:
    friend class DataRow;

    int _index = 0;
    DataRow* _row = nullptr;
    std::string _rawData;
};

}  // namespace fl
