#include "save/Snapshot.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/io/Json.h"
#include "platform/io/Log.h"

namespace fl {
namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson VectorJson(Vector3 v) {
    return OrderedJson{{"x", JsonFloat(v.x)}, {"y", JsonFloat(v.y)}, {"z", JsonFloat(v.z)}};
}

OrderedJson CameraJson(const CameraData& camera) {
    return OrderedJson{{"Position", VectorJson(camera.Position)}, {"Rotation", VectorJson(camera.Rotation)}};
}

OrderedJson GameJson(const GameData& game) {
    OrderedJson params = OrderedJson::array();
    for (const auto& param : game.Params) {
        params.push_back(OrderedJson{{"Type", static_cast<int>(param.Type)}, {"Value", JsonFloat(param.Value)}});
    }
    return OrderedJson{{"Level", game.Level}, {"Params", std::move(params)}};
}

OrderedJson PointsJson(const PointsData& points) {
    OrderedJson list = OrderedJson::array();
    for (const auto& point : points.Points) {
        list.push_back(OrderedJson{{"Region", point.Region},
                                   {"Id", point.Id},
                                   {"Level", point.Level},
                                   {"Type", static_cast<int>(point.Type)},
                                   {"RemainingMoney", point.RemainingMoney},
                                   {"IsBought", point.IsBought}});
    }
    return OrderedJson{{"Region", points.Region}, {"Points", std::move(list)}};
}

OrderedJson FlagsJson(const FlagData& flags) {
    OrderedJson list = OrderedJson::array();
    for (GameFlag flag : flags.Flags) list.push_back(static_cast<int>(flag));
    return OrderedJson{{"Flags", std::move(list)}};
}

std::string Compact(const OrderedJson& json) { return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

// Reading: every accessor checks its kind and reports the first problem by its path; such a text
// is unreadable. A number of the right kind whose value its member cannot hold (beyond the type's
// range, not finite, not whole where a whole number belongs) is one warning and comes back empty:
// the caller drops what it belonged to and everything else is still read.
class Reader {
public:
    explicit Reader(std::string& error) : _error(error) {}
    bool Failed() const { return !_error.empty(); }

    const nlohmann::json* Member(const nlohmann::json& object, const char* name, const std::string& where) {
        if (Failed()) return nullptr;
        if (!object.is_object()) return Fail(where + ": expected an object");
        auto found = object.find(name);
        if (found == object.end()) return Fail(where + "." + name + ": missing");
        return &*found;
    }
    std::optional<float> Number(const nlohmann::json& object, const char* name, const std::string& where) {
        const nlohmann::json* value = Member(object, name, where);
        if (!value) return std::nullopt;
        if (!value->is_number()) return Fail(where + "." + name + ": expected a number"), std::nullopt;
        const double number = value->get<double>();
        if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
            return Unusable(where + "." + name, "is beyond a float's range");
        return static_cast<float>(number);
    }
    std::optional<int> Integer(const nlohmann::json& item, const std::string& where) {
        if (Failed()) return std::nullopt;
        if (!item.is_number()) return Fail(where + ": expected a whole number"), std::nullopt;
        constexpr auto low = std::numeric_limits<int32_t>::min();
        constexpr auto high = std::numeric_limits<int32_t>::max();
        if (item.is_number_unsigned()) {
            if (item.get<uint64_t>() > static_cast<uint64_t>(high)) return Unusable(where, "is beyond a whole number's range");
            return static_cast<int>(item.get<uint64_t>());
        }
        if (item.is_number_integer()) {
            const int64_t number = item.get<int64_t>();
            if (number < low || number > high) return Unusable(where, "is beyond a whole number's range");
            return static_cast<int>(number);
        }
        // Written as 0.0 or 3.0 by another writer: the value counts, not its form.
        const double number = item.get<double>();
        if (!std::isfinite(number) || number != std::floor(number)) return Unusable(where, "is not a whole number");
        if (number < static_cast<double>(low) || number > static_cast<double>(high))
            return Unusable(where, "is beyond a whole number's range");
        return static_cast<int>(number);
    }
    std::optional<int> Integer(const nlohmann::json& object, const char* name, const std::string& where) {
        const nlohmann::json* value = Member(object, name, where);
        return value ? Integer(*value, where + "." + name) : std::nullopt;
    }
    bool Boolean(const nlohmann::json& object, const char* name, const std::string& where) {
        const nlohmann::json* value = Member(object, name, where);
        if (!value) return false;
        if (!value->is_boolean()) return Fail(where + "." + name + ": expected true or false"), false;
        return value->get<bool>();
    }
    const nlohmann::json* Array(const nlohmann::json& object, const char* name, const std::string& where) {
        const nlohmann::json* value = Member(object, name, where);
        if (value && !value->is_array()) return Fail(where + "." + name + ": expected an array");
        return value;
    }
    // A section stored as JSON text inside a text member.
    std::optional<nlohmann::json> Section(const nlohmann::json& document, const char* name) {
        const nlohmann::json* text = Member(document, name, "snapshot");
        if (!text) return std::nullopt;
        if (!text->is_string()) return Fail(std::string("snapshot.") + name + ": expected a JSON text"), std::nullopt;
        auto parsed = nlohmann::json::parse(text->get<std::string>(), nullptr, false);
        if (parsed.is_discarded()) return Fail(std::string("snapshot.") + name + ": not valid JSON"), std::nullopt;
        return parsed;
    }
    // A pose member the value cannot hold reads as not a number, which no pose check accepts.
    Vector3 Vector(const nlohmann::json& object, const char* name, const std::string& where) {
        const nlohmann::json* value = Member(object, name, where);
        if (!value) return {};
        const std::string at = where + "." + name;
        const float none = std::numeric_limits<float>::quiet_NaN();
        return {Number(*value, "x", at).value_or(none), Number(*value, "y", at).value_or(none),
                Number(*value, "z", at).value_or(none)};
    }

private:
    std::nullptr_t Fail(const std::string& message) {
        if (_error.empty()) _error = message;
        return nullptr;
    }
    std::nullopt_t Unusable(const std::string& where, const char* problem) {
        Log::Warning("Save snapshot: " + where + " " + problem + "; it is not restored");
        return std::nullopt;
    }
    std::string& _error;
};

CameraData ReadCamera(Reader& reader, const nlohmann::json& json, const std::string& where) {
    return {reader.Vector(json, "Position", where), reader.Vector(json, "Rotation", where)};
}

}  // namespace

std::string Snapshot::ToJson() {
    _gameDataStr = Compact(GameJson(GameData));
    _pointsDataStr = Compact(PointsJson(PointsData));
    _flagsDataStr = Compact(FlagsJson(FlagData));
    _cameraDataStr = Compact(CameraJson(CameraData));
    const OrderedJson document{{"CameraData", CameraJson(CameraData)},
                               {"_gameDataStr", _gameDataStr},
                               {"_pointsDataStr", _pointsDataStr},
                               {"_flagsDataStr", _flagsDataStr},
                               {"_cameraDataStr", _cameraDataStr}};
    return Compact(document);
}

std::optional<Snapshot> Snapshot::FromJson(std::string_view text, std::string& error) {
    error.clear();
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "the stored snapshot is not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "snapshot: expected an object";
        return std::nullopt;
    }
    Reader reader(error);
    Snapshot snapshot;
    // GameData.Level and PointsData.Region are written as 0 and never read: they may be missing,
    // and the nested "CameraData" is replaced by the camera text below.
    if (auto game = reader.Section(document, "_gameDataStr")) {
        if (const nlohmann::json* params = reader.Array(*game, "Params", "GameData")) {
            for (size_t i = 0; i < params->size() && !reader.Failed(); ++i) {
                const std::string at = "GameData.Params[" + std::to_string(i) + "]";
                const auto& item = (*params)[i];
                const auto type = reader.Integer(item, "Type", at);
                const auto value = reader.Number(item, "Value", at);
                if (type && value) snapshot.GameData.Params.push_back({static_cast<GameParamType>(*type), *value});
            }
        }
    }
    if (auto points = reader.Section(document, "_pointsDataStr")) {
        if (const nlohmann::json* list = reader.Array(*points, "Points", "PointsData")) {
            for (size_t i = 0; i < list->size() && !reader.Failed(); ++i) {
                const std::string at = "PointsData.Points[" + std::to_string(i) + "]";
                const auto& item = (*list)[i];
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
        if (const nlohmann::json* list = reader.Array(*flags, "Flags", "FlagData")) {
            for (size_t i = 0; i < list->size() && !reader.Failed(); ++i) {
                if (const auto flag = reader.Integer((*list)[i], "FlagData.Flags[" + std::to_string(i) + "]"))
                    snapshot.FlagData.Flags.push_back(static_cast<GameFlag>(*flag));
            }
        }
    }
    if (auto camera = reader.Section(document, "_cameraDataStr")) {
        snapshot.CameraData = ReadCamera(reader, *camera, "CameraData");
    }
    if (reader.Failed()) return std::nullopt;
    snapshot._gameDataStr = document["_gameDataStr"].get<std::string>();
    snapshot._pointsDataStr = document["_pointsDataStr"].get<std::string>();
    snapshot._flagsDataStr = document["_flagsDataStr"].get<std::string>();
    snapshot._cameraDataStr = document["_cameraDataStr"].get<std::string>();
    return snapshot;
}

}  // namespace fl
