#include "save/Snapshot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/io/FastJsonReader.h"
#include "platform/io/Json.h"
#include "platform/io/JsonDocument.h"
#include "platform/io/Log.h"

namespace fl {
namespace {

// Writing: the compact text the JSON library writes for these values, member for member and digit
// for digit (numbers through the library's own shortest form), built straight into one string.
void AppendInt(std::string& out, long long value) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

void AppendFloat(std::string& out, float value) {
    const double number = JsonFloat(value);
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char digits[64];
    out.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, number));
}

// A string as the library escapes it. The sections are plain ASCII; anything else goes through
// the library, whose treatment of other bytes is then the one used.
void AppendString(std::string& out, const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!plain) {
        out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += HEX[(c >> 4) & 0xF];
                    out += HEX[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void AppendVector(std::string& out, Vector3 v) {
    out += "{\"x\":";
    AppendFloat(out, v.x);
    out += ",\"y\":";
    AppendFloat(out, v.y);
    out += ",\"z\":";
    AppendFloat(out, v.z);
    out += '}';
}

std::string CameraText(const CameraData& camera) {
    std::string out = "{\"Position\":";
    AppendVector(out, camera.Position);
    out += ",\"Rotation\":";
    AppendVector(out, camera.Rotation);
    out += '}';
    return out;
}

std::string GameText(const GameData& game) {
    std::string out = "{\"Level\":";
    AppendInt(out, game.Level);
    out += ",\"Params\":[";
    for (size_t i = 0; i < game.Params.size(); ++i) {
        out += i == 0 ? "{\"Type\":" : ",{\"Type\":";
        AppendInt(out, static_cast<int>(game.Params[i].Type));
        out += ",\"Value\":";
        AppendFloat(out, game.Params[i].Value);
        out += '}';
    }
    out += "]}";
    return out;
}

std::string PointsText(const PointsData& points) {
    std::string out = "{\"Region\":";
    AppendInt(out, points.Region);
    out += ",\"Points\":[";
    for (size_t i = 0; i < points.Points.size(); ++i) {
        const PointData& point = points.Points[i];
        out += i == 0 ? "{\"Region\":" : ",{\"Region\":";
        AppendInt(out, point.Region);
        out += ",\"Id\":";
        AppendInt(out, point.Id);
        out += ",\"Level\":";
        AppendInt(out, point.Level);
        out += ",\"Type\":";
        AppendInt(out, static_cast<int>(point.Type));
        out += ",\"RemainingMoney\":";
        AppendInt(out, point.RemainingMoney);
        out += point.IsBought ? ",\"IsBought\":true}" : ",\"IsBought\":false}";
    }
    out += "]}";
    return out;
}

std::string FlagsText(const FlagData& flags) {
    std::string out = "{\"Flags\":[";
    for (size_t i = 0; i < flags.Flags.size(); ++i) {
        if (i > 0) out += ',';
        AppendInt(out, static_cast<int>(flags.Flags[i]));
    }
    out += "]}";
    return out;
}

// Reading: a stored text reads as the JSON library reads it. The quick reader takes any text an
// ordinary save holds; what it refuses (nesting deeper than it goes, say) is read by the library
// itself, so a text reads the same either way.
std::optional<JsonDocument> ParseStored(std::string_view text) {
    std::string copy(text);
    if (std::optional<JsonDocument> document = FastJsonReader::ReadDocument(copy, MAX_JSON_DEPTH)) return document;
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return JsonDocument::FromJson(parsed);
}

// Every accessor checks its kind and reports the first problem by its path; such a text
// is unreadable. A number of the right kind whose value its member cannot hold (beyond the type's
// range, not finite, not whole where a whole number belongs) is one warning and comes back empty:
// the caller drops what it belonged to and everything else is still read.
class Reader {
public:
    explicit Reader(std::string& error) : _error(error) {}
    bool Failed() const { return !_error.empty(); }

    JsonNode Member(JsonNode object, const char* name, const std::string& where) {
        if (Failed()) return {};
        if (!object.is_object()) return Fail(where + ": expected an object");
        const JsonNode found = object.Member(name);
        if (!found) return Fail(where + "." + name + ": missing");
        return found;
    }
    std::optional<float> Number(JsonNode object, const char* name, const std::string& where) {
        const JsonNode value = Member(object, name, where);
        if (!value) return std::nullopt;
        if (!value.is_number()) return Fail(where + "." + name + ": expected a number"), std::nullopt;
        const double number = value.Number<double>();
        if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
            return Unusable(where + "." + name, "is beyond a float's range");
        return static_cast<float>(number);
    }
    std::optional<int> Integer(JsonNode item, const std::string& where) {
        if (Failed()) return std::nullopt;
        if (!item.is_number()) return Fail(where + ": expected a whole number"), std::nullopt;
        constexpr auto low = std::numeric_limits<int32_t>::min();
        constexpr auto high = std::numeric_limits<int32_t>::max();
        if (item.is_number_unsigned()) {
            if (item.Unsigned() > static_cast<uint64_t>(high)) return Unusable(where, "is beyond a whole number's range");
            return static_cast<int>(item.Unsigned());
        }
        if (item.is_number_integer()) {
            const int64_t number = item.Integer();
            if (number < low || number > high) return Unusable(where, "is beyond a whole number's range");
            return static_cast<int>(number);
        }
        // Written as 0.0 or 3.0 by another writer: the value counts, not its form.
        const double number = item.Float();
        if (!std::isfinite(number) || number != std::floor(number)) return Unusable(where, "is not a whole number");
        if (number < static_cast<double>(low) || number > static_cast<double>(high))
            return Unusable(where, "is beyond a whole number's range");
        return static_cast<int>(number);
    }
    std::optional<int> Integer(JsonNode object, const char* name, const std::string& where) {
        const JsonNode value = Member(object, name, where);
        return value ? Integer(value, where + "." + name) : std::nullopt;
    }
    bool Boolean(JsonNode object, const char* name, const std::string& where) {
        const JsonNode value = Member(object, name, where);
        if (!value) return false;
        if (!value.is_boolean()) return Fail(where + "." + name + ": expected true or false"), false;
        return value.Bool();
    }
    JsonNode Array(JsonNode object, const char* name, const std::string& where) {
        const JsonNode value = Member(object, name, where);
        if (value && !value.is_array()) return Fail(where + "." + name + ": expected an array");
        return value;
    }
    // A section stored as JSON text inside a text member.
    std::optional<JsonDocument> Section(JsonNode document, const char* name) {
        const JsonNode text = Member(document, name, "snapshot");
        if (!text) return std::nullopt;
        if (!text.is_string()) return Fail(std::string("snapshot.") + name + ": expected a JSON text"), std::nullopt;
        std::optional<JsonDocument> parsed = ParseStored(text.String());
        if (!parsed) return Fail(std::string("snapshot.") + name + ": not valid JSON"), std::nullopt;
        return parsed;
    }
    // A pose member the value cannot hold reads as not a number, which no pose check accepts.
    Vector3 Vector(JsonNode object, const char* name, const std::string& where) {
        const JsonNode value = Member(object, name, where);
        if (!value) return {};
        const std::string at = where + "." + name;
        const float none = std::numeric_limits<float>::quiet_NaN();
        return {Number(value, "x", at).value_or(none), Number(value, "y", at).value_or(none),
                Number(value, "z", at).value_or(none)};
    }

private:
    JsonNode Fail(const std::string& message) {
        if (_error.empty()) _error = message;
        return {};
    }
    std::nullopt_t Unusable(const std::string& where, const char* problem) {
        Log::Warning("Save snapshot: " + where + " " + problem + "; it is not restored");
        return std::nullopt;
    }
    std::string& _error;
};

CameraData ReadCamera(Reader& reader, JsonNode json, const std::string& where) {
    return {reader.Vector(json, "Position", where), reader.Vector(json, "Rotation", where)};
}

}  // namespace

std::string Snapshot::ToJson() {
    _gameDataStr = GameText(GameData);
    _pointsDataStr = PointsText(PointsData);
    _flagsDataStr = FlagsText(FlagData);
    _cameraDataStr = CameraText(CameraData);
    std::string out;
    out.reserve(2 * (_gameDataStr.size() + _pointsDataStr.size() + _flagsDataStr.size() + _cameraDataStr.size()) + 128);
    // The nested camera object is the camera section's very text.
    out += "{\"CameraData\":";
    out += _cameraDataStr;
    out += ",\"_gameDataStr\":";
    AppendString(out, _gameDataStr);
    out += ",\"_pointsDataStr\":";
    AppendString(out, _pointsDataStr);
    out += ",\"_flagsDataStr\":";
    AppendString(out, _flagsDataStr);
    out += ",\"_cameraDataStr\":";
    AppendString(out, _cameraDataStr);
    out += '}';
    return out;
}

std::optional<Snapshot> Snapshot::FromJson(std::string_view text, std::string& error) {
    error.clear();
    const std::optional<JsonDocument> parsed = ParseStored(text);
    if (!parsed) {
        error = "the stored snapshot is not valid JSON";
        return std::nullopt;
    }
    const JsonNode document = parsed->Root();
    if (!document.is_object()) {
        error = "snapshot: expected an object";
        return std::nullopt;
    }
    Reader reader(error);
    Snapshot snapshot;
    // GameData.Level and PointsData.Region are written as 0 and never read: they may be missing,
    // and the nested "CameraData" is replaced by the camera text below.
    if (auto game = reader.Section(document, "_gameDataStr")) {
        if (const JsonNode params = reader.Array(game->Root(), "Params", "GameData")) {
            for (size_t i = 0; i < params.size() && !reader.Failed(); ++i) {
                const std::string at = "GameData.Params[" + std::to_string(i) + "]";
                const JsonNode item = params[i];
                const auto type = reader.Integer(item, "Type", at);
                const auto value = reader.Number(item, "Value", at);
                if (type && value) snapshot.GameData.Params.push_back({static_cast<GameParamType>(*type), *value});
            }
        }
    }
    if (auto points = reader.Section(document, "_pointsDataStr")) {
        if (const JsonNode list = reader.Array(points->Root(), "Points", "PointsData")) {
            for (size_t i = 0; i < list.size() && !reader.Failed(); ++i) {
                const std::string at = "PointsData.Points[" + std::to_string(i) + "]";
                const JsonNode item = list[i];
                const auto region = reader.Integer(item, "Region", at);
                const auto id = reader.Integer(item, "Id", at);
                const auto level = reader.Integer(item, "Level", at);
                const auto type = reader.Integer(item, "Type", at);
                const auto remaining = reader.Integer(item, "RemainingMoney", at);
                const bool bought = reader.Boolean(item, "IsBought", at);
                // A point with a member it cannot hold is not restored at all: a wrong id or
                // region would restore another point.
                if (!region || !id || !level || !type || !remaining) continue;
                snapshot.PointsData.Points.push_back(
                    {*region, *id, *level, static_cast<PointType>(*type), *remaining, bought});
            }
        }
    }
    if (auto flags = reader.Section(document, "_flagsDataStr")) {
        if (const JsonNode list = reader.Array(flags->Root(), "Flags", "FlagData")) {
            for (size_t i = 0; i < list.size() && !reader.Failed(); ++i) {
                if (const auto flag = reader.Integer(list[i], "FlagData.Flags[" + std::to_string(i) + "]"))
                    snapshot.FlagData.Flags.push_back(static_cast<GameFlag>(*flag));
            }
        }
    }
    if (auto camera = reader.Section(document, "_cameraDataStr")) {
        snapshot.CameraData = ReadCamera(reader, camera->Root(), "CameraData");
    }
    if (reader.Failed()) return std::nullopt;
    snapshot._gameDataStr = document.Member("_gameDataStr").String();
    snapshot._pointsDataStr = document.Member("_pointsDataStr").String();
    snapshot._flagsDataStr = document.Member("_flagsDataStr").String();
    snapshot._cameraDataStr = document.Member("_cameraDataStr").String();
    return snapshot;
}

}  // namespace fl
